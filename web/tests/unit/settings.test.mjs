// The page's settings (settings.js), with the time limit's module as the
// build generates it from the game's own numbers: what a player finds set
// from what the browser kept, and what is kept of what they choose.
//   node web/tests/unit/settings.test.mjs [--site build-web/site]
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, beforeEach, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';

const settingsSource = fileURLToPath(new URL('../../page/settings.js', import.meta.url));
const { values: { site } } = parseArgs({
    options: { site: { type: 'string', default: fileURLToPath(new URL('../../../build-web/site', import.meta.url)) } },
});

// settings.js beside the time-limit.js generated into the built site.
const folder = mkdtempSync(join(tmpdir(), 'pewscramble-settings-'));
after(() => rmSync(folder, { recursive: true, force: true }));
// ES modules, as the page's are, for every node (18 does not guess).
writeFileSync(join(folder, 'package.json'), JSON.stringify({ type: 'module' }));
copyFileSync(settingsSource, join(folder, 'settings.js'));
copyFileSync(join(site, 'time-limit.js'), join(folder, 'time-limit.js'));
const { createSettings, textSizeRange } = await import(pathToFileURL(join(folder, 'settings.js')));
const { defaultTimeLimitMinutes, timeLimitRange } = await import(pathToFileURL(join(folder, 'time-limit.js')));

const storageKey = 'pewscramble.settings';
const { min, max } = timeLimitRange;
const defaults = { capitals: true, textSize: null, theme: 'auto', minutes: defaultTimeLimitMinutes };
const names = Object.keys(defaults);

// The browser's localStorage: kept text by key.
function memoryStorage(entries = {}) {
    const kept = new Map(Object.entries(entries));
    return {
        kept,
        getItem: (key) => kept.get(key) ?? null,
        setItem: (key, value) => kept.set(key, String(value)),
    };
}

// Where the browser keeps nothing (a private window, storage turned off).
const refusingStorage = {
    getItem() {
        throw new Error('SecurityError');
    },
    setItem() {
        throw new Error('QuotaExceededError');
    },
};

const all = (settings) => Object.fromEntries(names.map((name) => [name, settings.get(name)]));

beforeEach(() => {
    globalThis.localStorage = memoryStorage();
});

test('the time limit as the page takes it is a range about its default', () => {
    assert.ok(Number.isInteger(min) && Number.isInteger(max) && min <= defaultTimeLimitMinutes && defaultTimeLimitMinutes <= max);
    assert.ok(min > 0, 'a game has some time');
});

const keptCases = [
    { kept: {}, found: {} },
    { kept: { minutes: min }, found: { minutes: min } },
    { kept: { minutes: max }, found: { minutes: max } },
    { kept: { minutes: min - 1 }, found: {} },
    { kept: { minutes: max + 1 }, found: {} },
    { kept: { minutes: min + 0.5 }, found: {} },
    { kept: { minutes: String(max) }, found: {} },
    { kept: { minutes: null }, found: {} },
    { kept: { theme: 'green' }, found: { theme: 'green' } },
    { kept: { theme: 'light' }, found: { theme: 'light' } },
    { kept: { theme: 'contrast' }, found: { theme: 'contrast' } },
    { kept: { theme: 'GREEN' }, found: {} },
    { kept: { theme: 'dark' }, found: {} },
    { kept: { capitals: false }, found: { capitals: false } },
    { kept: { capitals: 'false' }, found: {} },
    { kept: { capitals: 0 }, found: {} },
    { kept: { textSize: 24 }, found: { textSize: 24 } },
    { kept: { textSize: 24.5 }, found: {} },
    { kept: { textSize: '24' }, found: {} },
    { kept: { textSize: 0 }, found: {} },
    { kept: { textSize: textSizeRange.max + 1 }, found: {} },
    { kept: { textSize: textSizeRange.min }, found: { textSize: textSizeRange.min } },
    { kept: { volume: 3 }, found: {} },
    // Each setting on its own: one the page cannot take leaves the others.
    { kept: { capitals: false, theme: 'sepia', minutes: max, textSize: 'big' }, found: { capitals: false, minutes: max } },
];

for (const { kept, found } of keptCases) {
    test(`kept ${JSON.stringify(kept)}: found ${JSON.stringify(found)} and the rest as they start`, () => {
        globalThis.localStorage = memoryStorage({ [storageKey]: JSON.stringify(kept) });
        assert.deepEqual(all(createSettings()), { ...defaults, ...found });
    });
}

test('what the browser kept, unreadable or not an object of settings, leaves every setting as it starts', () => {
    for (const text of ['', 'not json', '{"minutes": 5', 'null', '42', '"text"', '[30, true]']) {
        globalThis.localStorage = memoryStorage({ [storageKey]: text });
        assert.deepEqual(all(createSettings()), defaults, JSON.stringify(text));
    }
});

const choiceCases = [
    { name: 'minutes', value: min, taken: true },
    { name: 'minutes', value: max, taken: true },
    { name: 'minutes', value: defaultTimeLimitMinutes + 1, taken: true },
    { name: 'minutes', value: min - 1, taken: false },
    { name: 'minutes', value: max + 1, taken: false },
    { name: 'minutes', value: -5, taken: false },
    { name: 'minutes', value: min + 0.5, taken: false },
    { name: 'minutes', value: Number.NaN, taken: false },
    { name: 'minutes', value: String(min), taken: false },
    { name: 'theme', value: 'contrast', taken: true },
    { name: 'theme', value: 'auto', taken: true },
    { name: 'theme', value: 'dark', taken: false },
    { name: 'capitals', value: false, taken: true },
    { name: 'capitals', value: 'no', taken: false },
    { name: 'textSize', value: 30, taken: true },
    { name: 'textSize', value: null, taken: true },
    { name: 'textSize', value: 30.5, taken: false },
    { name: 'textSize', value: -16, taken: false },
    { name: 'volume', value: 3, taken: false },
];

for (const { name, value, taken } of choiceCases) {
    const shown = typeof value === 'string' ? JSON.stringify(value) : String(value);
    test(`${name} set to ${shown} is ${taken ? 'taken and kept for the next visit' : 'refused, and nothing changes'}`, () => {
        const storage = memoryStorage({ [storageKey]: JSON.stringify({ theme: 'light', textSize: 20 }) });
        globalThis.localStorage = storage;
        const settings = createSettings();
        const before = all(settings);
        const keptBefore = storage.kept.get(storageKey);
        assert.equal(settings.set(name, value), taken);
        const expected = taken ? { ...before, [name]: value } : before;
        assert.deepEqual(all(settings), expected, 'now');
        assert.deepEqual(all(createSettings()), expected, 'on the next visit');
        if (!taken) {
            assert.equal(storage.kept.get(storageKey), keptBefore, 'the kept text is untouched');
        }
    });
}

test('where the browser keeps nothing, the settings start as they do and a choice holds for the visit', () => {
    for (const storage of [refusingStorage, undefined]) {
        globalThis.localStorage = storage;
        if (storage === undefined) {
            delete globalThis.localStorage; // no localStorage at all
        }
        const settings = createSettings();
        assert.deepEqual(all(settings), defaults);
        assert.equal(settings.set('minutes', max), true);
        assert.equal(settings.get('minutes'), max);
    }
});
