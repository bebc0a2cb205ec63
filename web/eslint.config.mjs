// ESLint's rules for every JavaScript file of the project; ./build.sh eslint
// runs them from the top folder. Files are told apart by pattern, not by
// name, so that a file keeps its rules wherever it moves: the service worker
// by its name, what node runs by its folder or by the .mjs of its modules,
// the Emscripten library by its folder, and every other .js is a module of
// the page.
import js from '@eslint/js';
import globals from 'globals';

const node = ['**/*.mjs', '**/tests/**', '**/bench/**', '**/tools/**', '**/server/**'];
const serviceWorker = ['**/sw.js'];
const emscriptenLibrary = ['**/src/web/*.js'];

export default [
    { ignores: ['**/node_modules/', '**/build*/'] },
    js.configs.recommended,
    {
        linterOptions: { reportUnusedDisableDirectives: 'error' },
        // Beyond the recommended ones, rules that catch faults: a loose
        // comparison, a name hiding another, a let or var that should be a
        // const, a use before its declaration in the same scope, ...
        rules: {
            // Leaving a property out of a copy by destructuring is no fault.
            'no-unused-vars': ['error', { ignoreRestSiblings: true }],
            eqeqeq: 'error',
            'prefer-const': 'error',
            'no-var': 'error',
            'no-shadow': 'error',
            'no-throw-literal': 'error',
            'no-self-compare': 'error',
            'no-unmodified-loop-condition': 'error',
            'no-unreachable-loop': 'error',
            'no-constructor-return': 'error',
            'no-template-curly-in-string': 'error',
            'no-use-before-define': ['error', { functions: false, classes: false, variables: false }],
        },
    },
    {
        files: ['**/*.js'],
        ignores: [...node, ...serviceWorker, ...emscriptenLibrary],
        languageOptions: { globals: globals.browser },
    },
    {
        // Registered as a classic worker script, not a module.
        files: serviceWorker,
        languageOptions: { sourceType: 'script', globals: globals.serviceworker },
    },
    {
        files: node,
        languageOptions: { globals: globals.node },
    },
    {
        // The tests and the bench drive a browser and hand it functions to
        // run in the page, which use the page's names.
        files: ['**/tests/**', '**/bench/**'],
        languageOptions: { globals: globals.browser },
    },
    {
        // Linked into the Emscripten glue, which gives it these names.
        files: emscriptenLibrary,
        languageOptions: {
            sourceType: 'script',
            globals: {
                mergeInto: 'readonly',
                LibraryManager: 'readonly',
                Module: 'readonly',
                Asyncify: 'readonly',
                HEAPU8: 'readonly',
                HEAP16: 'readonly',
            },
        },
    },
];
