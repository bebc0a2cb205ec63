// The browser tests of the web edition: node run.mjs <test> --site <dir>
// --golden <tests/golden> --samples <pewscramble_tune_samples>. Each test
// loads the page in headless Chromium, plays as a player does (keys typed
// into the terminal, buttons clicked) and waits on the text shown.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { launch, screenText, serve, waitForText } from './browser.mjs';

const [name, ...rest] = process.argv.slice(2);
const option = (key) => rest[rest.indexOf(key) + 1];
const site = option('--site');
const goldenDir = option('--golden');
const samplesTool = option('--samples');

const welcomePauseMs = 1200; // busyWait(3) at the fast pace: 600 steps of 2 ms
const timingToleranceMs = 30;
const gameTimeoutMs = 240000;

function check(condition, message) {
    if (!condition) {
        throw new Error(message);
    }
}

// Rows to compare: trailing blanks dropped (on a screen they are blank cells
// like any other), the clock's figures masked. A golden transcript's rows
// also lose their entries for clears, sounds and the end, which the page's
// transcript has not.
function comparableRows(text) {
    return text.split('\n').map((row) => row.replace(/\|$/, '').trimEnd().replace(/\d+\.\d\d/g, '#.##'));
}
function goldenRows(script) {
    const rows = readFileSync(join(goldenDir, `${script}.transcript`), 'utf8').trimEnd();
    return comparableRows(rows).filter((row) => !/^\[(CLEAR|TUNE .*|TONE .*|END)\]$/.test(row));
}

function checkRows(actual, expected, what) {
    for (let i = 0; i < Math.max(actual.length, expected.length); ++i) {
        check(actual[i] === expected[i],
              `${what}: row ${i + 1} differs\n  expected: ${JSON.stringify(expected[i])}\n` +
              `  shown:    ${JSON.stringify(actual[i])}`);
    }
}

// What a golden script types: keys and lines in order (clock steps and the
// clock's start have no keys).
function typedText(script) {
    const named = { SPACE: ' ', ENTER: '\r' };
    let text = '';
    for (const event of readFileSync(join(goldenDir, `${script}.script`), 'utf8').split('\n')) {
        const [, kind, argument = ''] = event.match(/^(\w+) ?(.*)$/) ?? [];
        if (kind === 'key') {
            text += named[argument] ?? argument;
        } else if (kind === 'keys') {
            text += argument;
        } else if (kind === 'line') {
            text += `${argument}\r`;
        } else {
            check(!kind || ['clock', 'start'].includes(kind), `cannot type "${event}"`);
        }
    }
    return text;
}

// The native synthesizer's sounds for a golden transcript: { hash, count } each.
function nativeSounds(script) {
    const lines = execFileSync(samplesTool, [join(goldenDir, `${script}.transcript`)], { encoding: 'utf8' });
    return lines.trim().split('\n').filter(Boolean).map((line) => {
        const [hash, count] = line.split(' ');
        return { hash, count: Number(count) };
    });
}

// Records in the page every sound played (its samples' hash and count, when
// it started) and the time of every write to the terminal. With refuseAudio
// the page's AudioContext cannot be made; with holdAudio it starts suspended,
// as a browser that waits for a key holds it (kept as recorded.audio).
// With neverResume too, the held context's resume never answers, as a
// browser that keeps holding it.
function recorder({ refuseAudio, holdAudio, neverResume }) {
    window.recorded = { sounds: [], writes: [], written: [], firstSamples: null, audio: null, audioRan: false };
    window.addEventListener('keydown', () => {
        window.recorded.keyPressed = true;
    }, { capture: true });
    if (refuseAudio) {
        window.AudioContext = function () {
            throw new DOMException('audio refused', 'NotAllowedError');
        };
        return;
    }
    if (holdAudio) {
        const Running = window.AudioContext;
        window.AudioContext = class extends Running {
            constructor(...args) {
                super(...args);
                window.recorded.audio = this;
                this.suspend();
                if (neverResume) {
                    this.resume = () => new Promise(() => {});
                }
                this.addEventListener('statechange', () => {
                    window.recorded.audioRan ||= this.state === 'running' && window.recorded.keyPressed;
                });
            }
        };
    }
    const copyToChannel = AudioBuffer.prototype.copyToChannel;
    AudioBuffer.prototype.copyToChannel = function (floats, ...more) {
        let hash = 2166136261;
        for (const f of floats) {
            const bits = Math.round(f * 32768) & 0xffff;
            hash = Math.imul(hash ^ (bits & 0xff), 16777619);
            hash = Math.imul(hash ^ (bits >> 8), 16777619);
        }
        window.recorded.sounds.push({ hash: (hash >>> 0).toString(16).padStart(8, '0'), count: floats.length });
        window.recorded.firstSamples ??= Array.from(floats);
        return copyToChannel.call(this, floats, ...more);
    };
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
        window.recorded.sounds.at(-1).startedMs = performance.now();
        return start.apply(this, args);
    };
}

let lastPage = null; // the page of the test running, for what it shows when it fails

async function openPage(context, url, options = {}) {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.addInitScript(recorder, options);
    await page.goto(url);
    await waitForText(page, /PRESS <SPACE BAR> TO BEGIN\./);
    await page.evaluate(() => {
        const { terminal } = window.pewscramble;
        const write = terminal.write.bind(terminal);
        terminal.write = (data, callback) => {
            window.recorded.writes.push(performance.now());
            window.recorded.written.push(typeof data === 'string' ? data : new TextDecoder().decode(data));
            write(data, callback);
        };
    });
    page.errors = errors;
    lastPage = page;
    return page;
}

async function transcriptRows(page) {
    return comparableRows((await page.evaluate(() => window.pewscramble.transcript())).replace(/\n$/, ""));
}

// Plays a golden script by typing all of it ahead (the game keeps keys typed
// ahead) and compares the transcript and the sounds with the native game's.
async function playGolden(context, url, script, { refuseAudio = false } = {}) {
    const page = await openPage(context, url, { refuseAudio });
    await page.keyboard.type(typedText(script));
    await page.waitForFunction(() => window.pewscramble.ended, null, { timeout: gameTimeoutMs });
    checkRows(await transcriptRows(page), goldenRows(script), `${script} transcript`);
    check(page.errors.length === 0, `page errors: ${page.errors.join('; ')}`);

    const expected = nativeSounds(script);
    const { sounds, writes } = await page.evaluate(() => window.recorded);
    const lengthMs = (sound) => (sound.count / 48000) * 1000;
    if (refuseAudio) {
        // Silent but paced: the game lasts at least as long as its sounds,
        // and the longest of them holds it up for its length.
        const total = expected.reduce((sum, sound) => sum + lengthMs(sound), 0);
        const longest = Math.max(...expected.map(lengthMs));
        const gaps = writes.slice(1).map((time, i) => time - writes[i]);
        check(writes.at(-1) - writes[0] >= total - timingToleranceMs,
              `with audio refused the game took ${writes.at(-1) - writes[0]} ms, its sounds ${total} ms`);
        check(Math.max(...gaps) >= longest - timingToleranceMs,
              `with audio refused no wait lasted the ${longest} ms of the longest sound`);
        return page;
    }
    check(JSON.stringify(sounds.map(({ hash, count }) => ({ hash, count }))) === JSON.stringify(expected),
          `sounds differ from the native synthesizer's:\n  native: ${JSON.stringify(expected)}\n` +
          `  page:   ${JSON.stringify(sounds)}`);
    for (const sound of sounds) {
        // The game shows nothing more until the sound has sounded.
        const next = writes.find((time) => time > sound.startedMs);
        check(next === undefined || next - sound.startedMs >= lengthMs(sound) - timingToleranceMs,
              `the game went on ${next - sound.startedMs} ms into a sound of ${lengthMs(sound)} ms`);
    }
    return page;
}

const tests = {
    async opening_and_welcome(context, url) {
        // The server answers a path outside the site or a malformed one with
        // 404 and goes on serving.
        for (const path of ['..%2F..%2F..%2Fetc%2Fpasswd', '%zz']) {
            const status = (await fetch(url + path)).status;
            check(status === 404, `${path} was answered with ${status}, not 404`);
        }
        const page = await openPage(context, url, { holdAudio: true });
        const golden = goldenRows('walkthrough');
        const screens = [golden.slice(0, golden.indexOf('                        PRESS <SPACE BAR> TO BEGIN.') + 1)];
        const rowsShown = async () => (await screenText(page)).split('\n');
        checkRows((await rowsShown()).slice(0, screens[0].length), screens[0], 'opening notice');

        // The audio is held until the first key press.
        await page.waitForFunction(() => window.recorded.audio?.state === 'suspended', null, { timeout: 5000 });
        await page.keyboard.press('Space');
        await waitForText(page, /\(Edition 1A\)/);
        // The pause from the game's write before it to the write after it.
        const { writes, written } = await page.evaluate(() => window.recorded);
        const before = writes[written.findIndex((text) => text.includes("'PEWSCRAMBLE'"))];
        const after = writes[written.findIndex((text) => text.includes('(Edition 1A)'))];
        await page.waitForFunction(() => window.recorded.audioRan, null, { timeout: 5000 })
            .catch(() => check(false, 'the first key press left the audio suspended'));
        check(after - before >= welcomePauseMs - timingToleranceMs && after - before < 5 * welcomePauseMs,
              `the welcome pause lasted ${after - before} ms, not ${welcomePauseMs}`);
        const welcome = golden.slice(screens[0].length, golden.indexOf('                     DO YOU NEED INSTRUCTIONS ? (Y/N)') + 1);
        checkRows((await rowsShown()).slice(0, welcome.length), welcome, 'welcome screen');

        await page.keyboard.type('y');
        await waitForText(page, /PLEASE USE ALL CAPS/);
        await page.check('#caps'); // typed letters become capitals
        await page.keyboard.type('n');
        await waitForText(page, /YOU ARE IN THE ENTRANCE HALLWAY\.[^]*WHAT DO YOU WANT TO DO *\n\? *\n$/);
        await page.keyboard.type('look\r');
        await waitForText(page, /\? LOOK\n/);

        // The terminal is scaled to fill the window without scrolling, a
        // phone held sideways included.
        for (const [width, height] of [[844, 390], [1600, 1000]]) {
            await page.setViewportSize({ width, height });
            await page.waitForFunction(([w, h]) => {
                const screen = document.getElementById('screen');
                return document.documentElement.scrollWidth <= w && document.documentElement.scrollHeight <= h &&
                       Math.max(screen.offsetWidth / w, screen.offsetHeight / h) >= 0.7;
            }, [width, height], { timeout: 5000 })
                .catch(() => check(false, `the terminal does not fill a ${width} x ${height} window`));
        }
    },

    async golden_walkthrough(context, url) {
        const page = await playGolden(context, url, 'walkthrough');
        // The end: the page says so and offers the transcript and another game.
        await page.waitForSelector('#ended', { state: 'visible' });
        const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
        const saved = readFileSync(await download.path(), 'utf8');
        check(saved === await page.evaluate(() => window.pewscramble.transcript()), 'the saved transcript differs');
        await page.click('#again');
        await waitForText(page, /PRESS <SPACE BAR> TO BEGIN\./);
        check(!(await page.evaluate(() => window.pewscramble.ended)), 'play again kept the end');
    },

    async golden_endings_in_the_house(context, url) {
        const page = await playGolden(context, url, 'endings_in_the_house');
        // One sound as the audio hardware would render it: a square wave, not silence.
        const crossings = await page.evaluate(async () => {
            const samples = Float32Array.from(window.recorded.firstSamples);
            const offline = new OfflineAudioContext(1, samples.length, 48000);
            const buffer = offline.createBuffer(1, samples.length, 48000);
            buffer.copyToChannel(samples, 0);
            const source = offline.createBufferSource();
            source.buffer = buffer;
            source.connect(offline.destination);
            source.start();
            const rendered = (await offline.startRendering()).getChannelData(0);
            let count = 0;
            for (let i = 1; i < rendered.length; ++i) {
                count += (rendered[i - 1] < 0) !== (rendered[i] < 0) && Math.abs(rendered[i]) > 0.01 ? 1 : 0;
            }
            return count;
        });
        check(crossings > 100, `the rendered tune crosses zero ${crossings} times: silent`);
    },

    async golden_instructions_and_quit(context, url) {
        await playGolden(context, url, 'instructions_and_quit');
    },

    async audio_never_resumes(context, url) {
        // A browser holds the audio and never lets it run: the sound of an
        // ending is silent, yet it holds the game for its length.
        const page = await openPage(context, url, { holdAudio: true, neverResume: true });
        await page.keyboard.type(' NN\rSIT COUCH\r');
        await waitForText(page, /PLAY AGAIN \? \(Y\/N\)/, gameTimeoutMs);
        const { writes, written } = await page.evaluate(() => window.recorded);
        const lost = writes[written.findIndex((text) => text.includes('YOU LOSE'))];
        const sound = nativeSounds('endings_in_the_house')[0];
        check(writes.at(-1) - lost >= (sound.count / 48000) * 1000 - timingToleranceMs,
              `the game went on ${writes.at(-1) - lost} ms after the couch's ending, before its sound`);
    },

    async golden_endings_audio_refused(context, url) {
        await playGolden(context, url, 'endings_in_the_house', { refuseAudio: true });
    },

    async function_keys(context, url) {
        const page = await openPage(context, url);
        await page.keyboard.type(' N');
        await waitForText(page, /WHAT DO YOU WANT TO DO *\n\? *\n$/);
        const count = async (text) => (await page.evaluate(() => window.pewscramble.transcript())).split(text).length - 1;
        const status = async (sound, loops, shown) => {
            await waitForText(page, new RegExp(`F1 = SOUND ${sound}\\nF2 = ${loops} LOOPS[^\\n]*\\nTIME \\(MINUTES\\) = +\\d+\\.\\d\\d\\n\\nWHAT DO YOU WANT TO DO *\\n\\? *\\n$`));
            check(await count('TIME (MINUTES)') === shown, `the status was shown ${await count('TIME (MINUTES)')} times, not ${shown}`);
        };
        await page.keyboard.press('F3');
        await page.keyboard.press('Enter');
        await status('ON', 'FAST', 1);
        // F1 and F2 by their keys, F3 by its button: each waits for Enter.
        await page.keyboard.press('F1');
        await page.keyboard.press('F2');
        await page.click('button[data-key="3"]');
        await page.keyboard.press('Enter');
        await status('OFF', 'SLOW', 2);
        await page.click('button[data-key="1"]');
        await page.click('button[data-key="2"]');
        await page.keyboard.press('F3');
        await page.keyboard.press('Enter');
        await status('ON', 'FAST', 3);
    },
};

check(tests[name], `no such test: ${name}`);
const server = await serve(site);
const browser = await launch();
try {
    await tests[name](browser.context, server.url);
    console.log(`PASS ${name}`);
} catch (error) {
    console.log(`FAIL ${name}: ${error.stack}`);
    const shown = await lastPage?.evaluate(() => window.pewscramble.transcript()).catch(() => null);
    if (shown) {
        console.log(`The last rows shown:\n${shown.split('\n').slice(-15).join('\n')}`);
    }
    process.exitCode = 1;
} finally {
    await browser.stop();
    server.stop();
}
