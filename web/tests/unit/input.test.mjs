// The page's input (input.js): which bytes each of the game's reads gets,
// and when, from the keyboard and from the input line; timed waits run on
// the tests' own clock.
//   node web/tests/unit/input.test.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { afterEach, beforeEach, test } from 'node:test';
import { createInput } from '../../page/input.js';
import { installClock } from './fake-clock.mjs';

const browserHeader = new URL('../../../src/web/Browser.h', import.meta.url);

// What the game reads, as the game names it (pewscramble_reading_*).
const reading = Object.fromEntries(
    [...readFileSync(browserHeader, 'utf8').matchAll(/pewscramble_reading_(\w+) = (\d+)/gu)].map(
        ([, name, value]) => [name, Number(value)]));
const noLimit = -1;
const encoder = new TextEncoder();
const decoder = new TextDecoder();

let clock;
let input;
let events; // what the page was told: waits, keys typed, lines recalled
// The game's reads, each with what it got: undefined while it waits, else
// the text of its bytes; `answers` counts how often it was answered.
let reads;

beforeEach(() => {
    clock = installClock();
    events = { waits: 0, typed: 0, recalled: 0 };
    reads = [];
    const timer = {
        after(ms, done) {
            const id = setTimeout(done, ms);
            return () => clearTimeout(id);
        },
    };
    input = createInput({
        timer,
        onType: () => ++events.typed,
        onWait: () => ++events.waits,
        onRecalled: () => ++events.recalled,
    });
});

afterEach(() => clock.uninstall());

test('the game names its three readings', () => {
    assert.deepEqual(Object.keys(reading).sort(), ['key', 'line', 'none']);
});

const read = (capacity, timeoutMs, kind) => () => {
    const entry = { got: undefined, answers: 0 };
    reads.push(entry);
    input.read(capacity, timeoutMs, kind, (bytes) => {
        entry.got = decoder.decode(Uint8Array.from(bytes));
        ++entry.answers;
    });
};
const type = (text) => () => input.type(text);
const tick = (ms) => () => clock.tick(ms);
const reset = () => input.reset();

const cases = [
    {
        name: 'keys typed before the game reads are read at once',
        steps: [type('Y'), read(256, noLimit, reading.key)],
        got: ['Y'],
    },
    {
        name: 'a read takes up to its capacity; the rest is kept for the next reads',
        steps: [type('LOOK\r'), read(2, noLimit, reading.line), read(2, noLimit, reading.line), read(2, noLimit, reading.line)],
        got: ['LO', 'OK', '\r'],
    },
    {
        name: 'a read that waits is answered by the next key',
        steps: [read(256, noLimit, reading.key), type('N')],
        got: ['N'],
    },
    {
        name: 'a key typed during a pause goes at once to the pause, which passes it on to the game',
        steps: [read(256, 500, reading.none), type('E'), read(256, 500, reading.none), type('\r'),
            read(256, noLimit, reading.line)],
        got: ['E', '\r', undefined],
    },
    {
        name: 'a read without a time limit waits on',
        steps: [read(256, noLimit, reading.line), tick(3_600_000)],
        got: [undefined],
    },
    {
        name: 'a timed read waits until its time is up',
        steps: [read(256, 500, reading.none), tick(499)],
        got: [undefined],
    },
    {
        name: 'a timed read gets nothing when its time is up',
        steps: [read(256, 500, reading.none), tick(500)],
        got: [''],
    },
    {
        name: 'a key in time ends a timed read, which its time running out does not answer again',
        steps: [read(256, 500, reading.key), tick(100), type('Y'), tick(1000)],
        got: ['Y'],
    },
    {
        name: 'a key typed after a timed read ran out waits for the next read',
        steps: [read(256, 500, reading.none), tick(500), type('Y'), read(256, noLimit, reading.key)],
        got: ['', 'Y'],
    },
    {
        name: 'a read that does not wait takes what is typed, or nothing, at once',
        steps: [read(256, 0, reading.none), type('X'), read(256, 0, reading.none)],
        got: ['', 'X'],
    },
    {
        name: 'after a reset, the keys typed for the old game are gone',
        steps: [type('OLD'), reset, read(256, 0, reading.none)],
        got: [''],
    },
    {
        name: "after a reset, the old game's read is never answered, not by a key nor by its time",
        steps: [read(256, 500, reading.key), reset, tick(500), type('Y'), read(256, noLimit, reading.key)],
        got: [undefined, 'Y'],
    },
];

for (const { name, steps, got } of cases) {
    test(name, () => {
        for (const step of steps) {
            step();
        }
        assert.deepEqual(reads.map((entry) => entry.got), got);
        for (const { answers } of reads) {
            assert.ok(answers <= 1, 'each read is answered once at most');
        }
    });
}

test('a paste loses no byte and keeps its order, and no read gets more than it has room for', () => {
    const paste = Array.from({ length: 300 }, (_, i) => `ÉTAGE ${i} € `).join('');
    const capacity = 256;
    const taken = [];
    const done = (bytes) => {
        assert.ok(bytes.length <= capacity, `${bytes.length} bytes for ${capacity}`);
        taken.push(...bytes);
    };
    input.read(capacity, noLimit, reading.line, done); // waiting as the paste comes
    input.type(paste);
    while (taken.length < encoder.encode(paste).length) {
        const before = taken.length;
        input.read(capacity, 0, reading.line, done);
        assert.ok(taken.length > before, 'each read takes some of what is left');
    }
    assert.equal(decoder.decode(Uint8Array.from(taken)), paste);
});

test('the page hears of each wait, where the log is read out, and not of a read that does not wait', () => {
    read(256, 500, reading.none)();
    read(256, noLimit, reading.key)();
    read(256, 0, reading.none)();
    assert.equal(events.waits, 2);
    type('Y')();
    assert.equal(events.typed, 1);
});

test('a recall key typed at a line is heard of once the game waits again, having drawn the line', () => {
    const recallCases = [
        { key: '\x1b[A', kind: reading.line, recalled: 1 },
        { key: '\x1b[B', kind: reading.line, recalled: 1 },
        { key: '\x1bOA', kind: reading.line, recalled: 1 },
        { key: '\x1bOB', kind: reading.line, recalled: 1 },
        { key: '\x1b[C', kind: reading.line, recalled: 0 },
        { key: 'A', kind: reading.line, recalled: 0 },
        { key: '\x1b[A', kind: reading.key, recalled: 0 },
        { key: '\x1b[A', kind: reading.none, recalled: 0 },
    ];
    for (const { key, kind, recalled } of recallCases) {
        const what = `${JSON.stringify(key)} at reading ${kind}`;
        input.reset();
        events.recalled = 0;
        input.read(256, noLimit, kind, () => {});
        input.type(key);
        input.read(256, 0, kind, () => {}); // a look, not a wait
        assert.equal(events.recalled, 0, `${what}: not before the game waits`);
        input.read(256, noLimit, kind, () => {});
        input.read(256, noLimit, kind, () => {});
        assert.equal(events.recalled, recalled, what);
    }
});

// The input line: a form with a text field, as the page has them.
function inputLine() {
    const listeners = {};
    const on = (name, listener) => {
        listeners[name] = listener;
    };
    const field = { value: '', focused: 0, addEventListener: on, focus: () => ++field.focused };
    const form = { addEventListener: on };
    const entered = [];
    input.attachLine(form, field, (line) => entered.push(line));
    return {
        field,
        entered,
        typeIn(text) {
            field.value += text;
            listeners.input?.();
        },
        enter() {
            let prevented = false;
            listeners.submit({ preventDefault: () => (prevented = true) });
            return prevented;
        },
    };
}

test('on the input line, a one-key question takes the first character typed at once', () => {
    const lineCases = [
        { typed: 'yes', answer: 'y' },
        { typed: 'N', answer: 'N' },
        { typed: '😀!', answer: '😀' },
        { typed: 'é', answer: 'é' },
    ];
    for (const { typed, answer } of lineCases) {
        input.reset();
        reads = [];
        const line = inputLine();
        read(256, noLimit, reading.key)();
        line.typeIn(typed);
        assert.deepEqual(reads.map((entry) => entry.got), [answer], typed);
        assert.equal(line.field.value, '', `${typed}: the line is emptied`);
    }
});

test('on the input line, what was typed before a one-key question answers it as it begins', () => {
    const line = inputLine();
    line.typeIn('n'); // nothing reads yet
    read(256, noLimit, reading.key)();
    assert.deepEqual(reads.map((entry) => entry.got), ['n']);
});

test('on the input line, a line is read when Enter ends it, and the line is ready for the next', () => {
    const line = inputLine();
    read(256, noLimit, reading.line)();
    line.typeIn('read monitor');
    assert.deepEqual(reads.map((entry) => entry.got), [undefined], 'not before Enter');
    assert.ok(line.enter(), 'the form is not sent to the server');
    assert.deepEqual(reads.map((entry) => entry.got), ['read monitor\r']);
    assert.deepEqual(line.entered, ['read monitor']);
    assert.equal(line.field.value, '');
    assert.equal(line.field.focused, 1);
});
