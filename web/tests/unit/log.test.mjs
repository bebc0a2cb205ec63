// The page's accessible log (log.js) over a fake document: what each burst
// of the live region shows and what a screen reader says of it, as the game
// writes, waits, clears the screen and reads lines.
//   node web/tests/unit/log.test.mjs
import assert from 'node:assert/strict';
import { afterEach, beforeEach, test } from 'node:test';
import { createLog } from '../../page/log.js';
import { FakeElement, frameMs, installDocument, shownLines, spokenLines } from './fake-document.mjs';
import { installClock } from './fake-clock.mjs';

const encoder = new TextEncoder();
const longestBurstMs = 1000; // a burst is read a second after its first row at the latest

let clock;
let element;
let log;
let uninstall;

beforeEach(() => {
    clock = installClock();
    uninstall = installDocument();
    element = new FakeElement('div');
    log = createLog(element);
});

afterEach(() => {
    clock.uninstall();
    uninstall();
});

// What the game does, as steps (the game writes with "\n" for a row's end,
// which the terminal shows as a new row).
const write = (text) => () => log.written(encoder.encode(text));
const writeBytes = (bytes) => () => log.written(Uint8Array.from(bytes));
const wait = () => log.waiting();
const clear = () => log.cleared();
const lineBegins = (prompt) => () => log.lineBegins(encoder.encode(prompt));
const lineRead = () => log.lineRead();
const reset = () => log.reset();

const said = () => element.children.map(spokenLines);
const shown = () => element.children.map(shownLines);

// É, its two bytes split between two writes.
const [eAcute1, eAcute2] = encoder.encode('É');

const cases = [
    {
        name: 'the rows written until the game waits are one burst, in order',
        steps: [write('YOU ARE IN THE OFFICE AREA.\nPOSSIBLE DIRECTIONS :\nEAST WEST \n'), wait],
        said: [['YOU ARE IN THE OFFICE AREA.', 'POSSIBLE DIRECTIONS :', 'EAST WEST']],
    },
    {
        name: 'each wait ends a burst; a wait with nothing new adds none',
        steps: [write('FIRST\n'), wait, wait, write('SECOND\n'), wait],
        said: [['FIRST'], ['SECOND']],
    },
    {
        name: 'the row not yet ended is read when the game waits',
        steps: [write('DO YOU NEED INSTRUCTIONS ? (Y/N)'), wait],
        said: [['DO YOU NEED INSTRUCTIONS ? (Y/N)']],
    },
    {
        name: 'rows of spaces say nothing, and the spaces around a row neither',
        steps: [write('\n     \n                        PRESS <SPACE BAR> TO BEGIN.   \n\n'), wait],
        said: [['PRESS <SPACE BAR> TO BEGIN.']],
    },
    {
        name: 'cursor motions and erasures are not text',
        steps: [write('\x1b[?25l\x1b[5;30HWELCOME\x1b[K\n\x1b[1;1H\x1b[2JTO\x1b[0m\n'), wait],
        said: [['WELCOME', 'TO']],
    },
    {
        name: 'an escape split across writes is still an escape',
        steps: [write('\x1b'), write('[1'), write('0;3'), write('0HWELCOME\n'), wait],
        said: [['WELCOME']],
    },
    {
        name: 'a character split across writes is read whole',
        steps: [writeBytes([...encoder.encode('CAF'), eAcute1]), writeBytes([eAcute2, ...encoder.encode('\n')]), wait],
        said: [['CAFÉ']],
    },
    {
        name: 'a row of one symbol is shown, not said, and leaves no blank line',
        steps: [write('NORTH EAST \n*****************\nWHAT DO YOU WANT TO DO  \n'), wait],
        said: [['NORTH EAST', 'WHAT DO YOU WANT TO DO']],
        shown: [['NORTH EAST', '*****************', 'WHAT DO YOU WANT TO DO']],
    },
    {
        name: "a box's edges are shown, not said; the text framed in it is said without its frame",
        steps: [write('* * * * * *\n*         *\n*  FREE TO SHARE  *\n* * * * * *\nTHE END\n'), wait],
        said: [['FREE TO SHARE', 'THE END']],
        shown: [['* * * * * *', '*         *', '*  FREE TO SHARE  *', '* * * * * *', 'THE END']],
    },
    {
        name: 'rows of mixed symbols, one symbol, or two symbols around text are said',
        steps: [write('*-*-*\n*\n*  ODD  #\n-- NOTE --\n'), wait],
        said: [['*-*-*', '*', '*  ODD  #', '-- NOTE --']],
    },
    {
        name: 'a clear is said as a new screen, the first line of the next burst',
        steps: [write('PRESS <SPACE BAR> TO BEGIN.'), clear, write('WELCOME\n'), wait],
        said: [['PRESS <SPACE BAR> TO BEGIN.'], ['New screen.', 'WELCOME']],
    },
    {
        name: 'each clear is said, the first one too',
        steps: [clear, clear, write('YOU ARE IN THE ENTRANCE HALLWAY.\n'), wait],
        said: [['New screen.'], ['New screen.', 'YOU ARE IN THE ENTRANCE HALLWAY.']],
    },
    {
        name: "the prompt is said, the player's typing echoed after it is not",
        steps: [lineBegins('? '), write('WHAT DO YOU WANT TO DO  \n? '), wait,
            write('L'), wait, write('O'), wait, write('OK'), wait, write('\n'), lineRead,
            write('YOU ARE IN THE OFFICE AREA.\n'), wait],
        said: [['WHAT DO YOU WANT TO DO', '?'], ['YOU ARE IN THE OFFICE AREA.']],
    },
    {
        name: 'a typed line that wraps onto the next row is still typing',
        steps: [lineBegins('? '), write('? '), wait, write(`${'PUT '.repeat(19)}\nTHE BOX`), wait, write('\n'), lineRead,
            write('DONE.\n'), wait],
        said: [['?'], ['DONE.']],
    },
    {
        name: 'a line refused is answered, and the prompt written again is said again',
        steps: [lineBegins('? '), write('? '), wait, write('X'), wait, write('\n\nRedo from start\n? '), wait,
            write('E'), wait, write('\n'), lineRead, write('YOU ARE IN THE OFFICE AREA.\n'), wait],
        said: [['?'], ['Redo from start', '?'], ['YOU ARE IN THE OFFICE AREA.']],
    },
    {
        name: 'a row that starts like the prompt is said whole when no line is read',
        steps: [lineBegins('? '), write('? '), wait, write('\n'), lineRead, write('? WHAT\n'), wait],
        said: [['?'], ['? WHAT']],
    },
    {
        name: 'after a reset, the half-written row, burst and escape are forgotten',
        steps: [write('THE OLD GAME\nHALF A RO'), reset, write('\x1b['), reset, write('HELLO\n'), wait],
        said: [['HELLO']],
    },
    {
        name: 'after a reset, the prompt of the old game is not taken for typing',
        steps: [lineBegins('? '), write('? '), reset, write('? YES\n'), wait],
        said: [['? YES']],
    },
];

for (const { name, steps, said: expected, shown: expectedShown = expected } of cases) {
    test(name, () => {
        for (const step of steps) {
            step();
        }
        clock.tick(longestBurstMs); // nothing left unread
        assert.deepEqual(said(), expected);
        assert.deepEqual(shown(), expectedShown);
    });
}

test('a burst is read a second after its first row when the game does not wait, and the next begins', () => {
    write('A LONG TEXT\n')();
    clock.tick(longestBurstMs / 2);
    write('GOES ON\n')();
    clock.tick(longestBurstMs / 2 - 1);
    assert.deepEqual(said(), []);
    clock.tick(1);
    assert.deepEqual(said(), [['A LONG TEXT', 'GOES ON']]);
    write('AND ON\n')();
    wait();
    assert.deepEqual(said(), [['A LONG TEXT', 'GOES ON'], ['AND ON']]);
});

test("a wait ends the burst's second: the next burst has its own", () => {
    write('FIRST\n')();
    clock.tick(longestBurstMs / 2);
    wait();
    write('SECOND\n')();
    clock.tick(longestBurstMs / 2);
    assert.deepEqual(said(), [['FIRST']]);
    clock.tick(longestBurstMs / 2);
    assert.deepEqual(said(), [['FIRST'], ['SECOND']]);
});

test('a burst like the one before differs in its text, as every other one ends in an unspoken no-break space', () => {
    for (let i = 0; i < 4; ++i) {
        write('YOU ARE IN THE OFFICE AREA.\n')();
        wait();
    }
    const texts = element.children.map((burst) => burst.textContent);
    for (let i = 1; i < texts.length; ++i) {
        assert.notEqual(texts[i], texts[i - 1]);
    }
    assert.deepEqual(said(), Array(4).fill(['YOU ARE IN THE OFFICE AREA.']));
});

test('the log keeps the newest 200 bursts, in order', () => {
    const written = 250;
    for (let i = 1; i <= written; ++i) {
        write(`COMMAND ${i}\n`)();
        wait();
    }
    assert.deepEqual(said(), Array.from({ length: 200 }, (_, i) => [`COMMAND ${written - 200 + 1 + i}`]));
});

test('the line entered on the input line is shown after its prompt, not said', () => {
    lineBegins('? ')();
    write('WHAT DO YOU WANT TO DO  \n? ')();
    wait();
    log.entered('READ MONITOR');
    log.entered('READ MONITOR'); // once
    assert.deepEqual(shown(), [['WHAT DO YOU WANT TO DO', '? READ MONITOR']]);
    assert.deepEqual(said(), [['WHAT DO YOU WANT TO DO', '?']]);
});

test('the typing in a row of the screen is what follows the prompt, while a line is read', () => {
    const typedIn = [
        { when: 'before a line is read', steps: [], row: '? GO NORTH', typed: null },
        { when: 'while a line is read', steps: [lineBegins('? ')], row: '? GO NORTH  ', typed: 'GO NORTH' },
        { when: 'in a row without the prompt', steps: [lineBegins('? ')], row: 'WHAT DO YOU WANT TO DO', typed: null },
        { when: 'once the line is read', steps: [lineBegins('? '), lineRead], row: '? GO NORTH', typed: null },
    ];
    for (const { when, steps, row, typed } of typedIn) {
        log.reset();
        for (const step of steps) {
            step();
        }
        assert.equal(log.typedIn(row), typed, when);
    }
});

test('the reading view follows the newest row once a frame, and only while shown', () => {
    element.scrollHeight = 500;
    write('HIDDEN\n')();
    wait();
    clock.tick(frameMs);
    assert.equal(element.scrollTop, 0, 'hidden, the record is not scrolled');
    log.show(true);
    clock.tick(frameMs);
    assert.equal(element.scrollTop, 500, 'shown, it starts at the newest row');
    element.scrollHeight = 900;
    write('SHOWN\n')();
    wait();
    assert.equal(element.scrollTop, 500, 'not before the frame');
    clock.tick(frameMs);
    assert.equal(element.scrollTop, 900);
    log.show(false);
    element.scrollHeight = 1300;
    write('HIDDEN AGAIN\n')();
    wait();
    clock.tick(frameMs);
    assert.equal(element.scrollTop, 900);
});
