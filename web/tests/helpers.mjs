// What the browser tests' scenarios share: the run's options as run.mjs was
// given them, the page opened with the recorder, golden transcripts played
// and compared, and the checks and waits several scenarios make.
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { createServer, request as httpRequest } from 'node:http';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, waitForText } from './browser.mjs';
import { serveNginx } from './nginx.mjs';

// The arguments after the test's name.
const rest = process.argv.slice(3);
const option = (key) => rest[rest.indexOf(key) + 1];
export const site = option('--site');
export const goldenDir = option('--golden');
const samplesTool = option('--samples');
const keysTool = option('--keys');
export const browserName = rest.includes('--browser') ? option('--browser') : 'chromium';
const nginxAddress = rest.includes('--nginx') ? option('--nginx') : undefined;
// Serves folder; resolves to { url, stop } (stop resolves once it has stopped).
export const serveSite = (folder) => (nginxAddress ? serveNginx(folder, nginxAddress) : serve(folder));
const webDir = join(dirname(fileURLToPath(import.meta.url)), '..');
// Headless Firefox here has no audio device: its page plays, and so records,
// no sound; the sounds' samples are compared in Chromium.
export const soundsPlay = browserName !== 'firefox';
// Firefox is driven over WebDriver BiDi, Chromium over CDP as well.
export const cdpDriven = browserName !== 'firefox';

// The time limit's range as the game names it, which the page must take.
const timeLimitHeader = readFileSync(join(webDir, '..', 'src', 'game', 'TimeLimit.h'), 'utf8');
const timeLimitMinutes = (bound) => Number(timeLimitHeader.match(new RegExp(`${bound}TimeLimitMinutes = (\\d+);`))[1]);
export const timeLimitRange = { min: timeLimitMinutes('min'), max: timeLimitMinutes('max') };

const welcomePauseMs = 1200; // pause(3) at the short pause length: 600 steps of 2 ms
export const timingToleranceMs = 30;
export const gameTimeoutMs = 240000;

export function check(condition, message) {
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
export function goldenRows(script) {
    const rows = readFileSync(join(goldenDir, `${script}.transcript`), 'utf8').trimEnd();
    return comparableRows(rows).filter((row) => !/^\[(CLEAR|TUNE .*|TONE .*|END)\]$/.test(row));
}

export function checkRows(actual, expected, what) {
    for (let i = 0; i < Math.max(actual.length, expected.length); ++i) {
        check(actual[i] === expected[i],
              `${what}: row ${i + 1} differs\n  expected: ${JSON.stringify(expected[i])}\n` +
              `  shown:    ${JSON.stringify(actual[i])}`);
    }
}

// What a golden script types: keys and lines in order, as the script reader
// of the native tests reads it (its route included).
export function typedText(script) {
    return execFileSync(keysTool, [join(goldenDir, `${script}.script`)], { encoding: 'utf8' });
}

// The native synthesizer's sounds for a golden transcript: { hash, count } each.
export function nativeSounds(script) {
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
export function recorder({ refuseAudio, holdAudio, neverResume, settings, stretchTimers, quickenIntervals, shiftSteadyClock }) {
    if (shiftSteadyClock) {
        // The clock a game is timed by runs ahead by window.steadyShiftMs.
        const now = performance.now.bind(performance);
        window.steadyShiftMs = 0;
        performance.now = () => now() + window.steadyShiftMs;
    }
    if (stretchTimers) {
        // The page's own timers fire late, as a hidden tab's do.
        const setTimeoutAsGiven = window.setTimeout;
        window.setTimeout = (callback, ms = 0, ...args) => setTimeoutAsGiven(callback, ms * stretchTimers, ...args);
    }
    if (quickenIntervals) {
        // The page's repeating timers fire that many times as often.
        const setIntervalAsGiven = window.setInterval;
        window.setInterval = (callback, ms = 0, ...args) => setIntervalAsGiven(callback, ms / quickenIntervals, ...args);
    }
    if (settings && !sessionStorage.getItem('settingsGiven')) {
        // Settings stored before the page first loads, as a returning player's.
        localStorage.setItem('pewscramble.settings', JSON.stringify(settings));
        sessionStorage.setItem('settingsGiven', 'yes');
    }
    window.recorded = { sounds: [], writes: [], written: [], timerWaits: [], firstSamples: null, audio: null,
                        audioRan: false, updateChecks: 0 };
    // Each look the page takes for a new build of the site.
    if (window.ServiceWorkerRegistration) {
        const update = ServiceWorkerRegistration.prototype.update;
        ServiceWorkerRegistration.prototype.update = function (...args) {
            ++window.recorded.updateChecks;
            return update.apply(this, args);
        };
    }
    // Each wait asked of the timers' worker (web/page/timer.js): when, and how long.
    const postToWorker = Worker.prototype.postMessage;
    Worker.prototype.postMessage = function (message, ...more) {
        if (message?.ms !== undefined) {
            window.recorded.timerWaits.push({ at: performance.now(), ms: message.ms });
        }
        return postToWorker.call(this, message, ...more);
    };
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
    // When each sound ended, noted before the page's own handler runs.
    const onended = Object.getOwnPropertyDescriptor(AudioScheduledSourceNode.prototype, 'onended');
    Object.defineProperty(AudioScheduledSourceNode.prototype, 'onended', { ...onended, set(handler) {
        const sound = window.recorded.sounds.at(-1);
        onended.set.call(this, handler && function (event) {
            sound.endedMs = performance.now();
            return handler.call(this, event);
        });
    } });
}

// The site of url served again, its file named held back until release() is
// called; resolves to { url, release, stop }.
export async function serveHolding(url, name) {
    let release;
    const released = new Promise((resolve) => {
        release = resolve;
    });
    const server = createServer(async (asked, answer) => {
        if (new URL(asked.url, url).pathname.endsWith(`/${name}`)) {
            await released;
        }
        const upstream = httpRequest(new URL(asked.url.slice(1), url), { method: asked.method, headers: asked.headers },
                                     (reply) => {
                                         answer.writeHead(reply.statusCode, reply.headers);
                                         reply.pipe(answer);
                                     });
        upstream.on('error', () => answer.destroy()); // the page has gone
        asked.pipe(upstream);
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {
        url: `http://127.0.0.1:${server.address().port}/`, release,
        stop: () => {
            server.closeAllConnections();
            server.close();
        },
    };
}

let lastPage = null; // the page of the test running, for what it shows when it fails

// Makes page the one whose rows a failure prints; returns it.
export function showOnFailure(page) {
    lastPage = page;
    return page;
}
export const pageShownOnFailure = () => lastPage;

export async function openPage(context, url, options = {}) {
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

// The welcome pause, from the game's write before it to the write after it:
// at least its length by the page's clock, and no wait asked of the timers
// meanwhile longer than it (how long past its length it ends is the
// machine's doing: a figure of bench/web.sh).
export async function checkWelcomePause(page, what) {
    const { writes, written, timerWaits } = await page.evaluate(() => window.recorded);
    const before = writes[written.findIndex((text) => text.includes("'PEWSCRAMBLE'"))];
    const after = writes[written.findIndex((text) => text.includes('(Edition 1A)'))];
    const asked = timerWaits.filter(({ at }) => at >= before && at <= after).map(({ ms }) => ms);
    check(after - before >= welcomePauseMs - timingToleranceMs && asked.length > 0 && Math.max(...asked) <= welcomePauseMs,
          `${what} of ${welcomePauseMs} ms lasted ${after - before} ms, its timers asked for ${JSON.stringify(asked)} ms`);
}

export async function transcriptRows(page) {
    return comparableRows((await page.evaluate(() => window.pewscramble.transcript())).replace(/\n$/, ""));
}

// Plays a golden script by typing all of it ahead (the game keeps keys typed
// ahead) and compares the transcript and the sounds with the native game's.
// The scripts type as the terminal takes keys by default: capitals off.
export async function playGolden(context, url, script, { refuseAudio = false } = {}) {
    const page = await openPage(context, url, { refuseAudio, settings: { capitals: false } });
    await page.keyboard.type(typedText(script));
    await page.waitForFunction(() => window.pewscramble.ended, null, { timeout: gameTimeoutMs });
    checkRows(await transcriptRows(page), goldenRows(script), `${script} transcript`);
    check(page.errors.length === 0, `page errors: ${page.errors.join('; ')}`);

    const expected = nativeSounds(script);
    const { sounds, writes } = await page.evaluate(() => window.recorded);
    const lengthMs = (sound) => (sound.count / 48000) * 1000;
    if (refuseAudio || !soundsPlay) {
        // Silent but paced: the game lasts at least as long as its sounds,
        // and the longest of them holds it up for its length.
        const total = expected.reduce((sum, sound) => sum + lengthMs(sound), 0);
        const longest = Math.max(...expected.map(lengthMs));
        const gaps = writes.slice(1).map((time, i) => time - writes[i]);
        check(writes.at(-1) - writes[0] >= total - timingToleranceMs,
              `with no sound the game took ${writes.at(-1) - writes[0]} ms, its sounds ${total} ms`);
        check(Math.max(...gaps) >= longest - timingToleranceMs,
              `with no sound no wait lasted the ${longest} ms of the longest sound`);
        return page;
    }
    check(JSON.stringify(sounds.map(({ hash, count }) => ({ hash, count }))) === JSON.stringify(expected),
          `sounds differ from the native synthesizer's:\n  native: ${JSON.stringify(expected)}\n` +
          `  page:   ${JSON.stringify(sounds)}`);
    for (const sound of sounds) {
        // The game shows nothing more until the sound has ended (as the audio
        // tells it, whose clock a busy machine may run fast to catch up) or,
        // if the audio never tells, until its length has passed.
        const next = writes.find((time) => time > sound.startedMs);
        check(next === undefined || sound.endedMs <= next || next - sound.startedMs >= lengthMs(sound) - timingToleranceMs,
              `the game went on ${next - sound.startedMs} ms into a sound of ${lengthMs(sound)} ms, before it ended`);
    }
    return page;
}

export const clearLine = '----- the screen is cleared -----';
export const startLine = /^----- the program starts, .*\d{4}.* -----$/;

// Whether reloading the page asks the player first (the beforeunload question).
export async function asksBeforeLeaving(page) {
    let asked = false;
    const answer = async (dialog) => {
        asked = dialog.type() === 'beforeunload';
        await dialog.dismiss(); // stay
    };
    page.on('dialog', answer);
    await page.evaluate(() => {
        window.stayed = true;
    });
    // A reload the player stays from leaves the page as it was.
    await page.reload({ timeout: 3000 }).catch(() => {});
    page.off('dialog', answer);
    const stayed = await page.evaluate(() => window.stayed === true).catch(() => false);
    check(asked === stayed, `the page ${stayed ? 'stayed' : 'left'} ${asked ? 'after' : 'without'} a question`);
    return asked;
}

export async function savedTranscript(page) {
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
    return readFileSync(await download.path(), 'utf8');
}

// axe-core's checks of the page as it is now, in every theme: what it finds
// is printed, and the violations of impact serious or critical returned.
const axeSource = readFileSync(join(webDir, 'node_modules/axe-core/axe.min.js'), 'utf8');
async function axeViolations(page, when) {
    if (!(await page.evaluate(() => 'axe' in window))) {
        await page.evaluate(axeSource);
    }
    const serious = [];
    for (const theme of ['green', 'light', 'contrast']) {
        await page.selectOption('#theme', theme);
        const found = await page.evaluate(async () => (await window.axe.run(document)).violations.map(
            ({ id, impact, nodes }) => ({ id, impact, on: nodes.map((node) => node.target.join(' ')) })));
        console.log(`axe-core at ${when} in the ${theme} theme: ${found.length ? JSON.stringify(found) : 'no violations'}`);
        serious.push(...found.filter(({ impact }) => ['serious', 'critical'].includes(impact))
            .map(({ id, impact, on }) => `${theme}: ${impact} ${id} on ${on.join(', ')}`));
    }
    await page.selectOption('#theme', 'auto');
    return serious;
}

// The opening, a command, the end: axe-core finds nothing serious at each,
// on a desktop or (phone) on a touch phone, where the game is typed into the
// input line and shown in the reading view.
export async function accessibilityChecks(context, url, phone) {
    const page = await openPage(context, url);
    const key = (text) => (phone ? page.keyboard.insertText(text) : page.keyboard.type(text));
    const enter = async (line) => {
        if (phone) {
            await page.keyboard.insertText(line);
            await page.tap('#line button');
        } else {
            await page.keyboard.type(`${line}\r`);
        }
    };
    const backToTheGame = () => (phone ? page.tap('#log') : page.click('#screen'));
    const serious = await axeViolations(page, 'the opening');
    await backToTheGame();
    await key(' ');
    await waitForText(page, /DO YOU NEED INSTRUCTIONS/);
    await key('N');
    await waitForText(page, firstRoom);
    await enter('LOOK');
    await waitForText(page, /\? LOOK\n[^]*WHAT DO YOU WANT TO DO *\n\? *\n$/);
    serious.push(...await axeViolations(page, 'mid-game'));
    await backToTheGame();
    await enter('N');
    await waitForText(page, /WHAT DO YOU WANT TO DO *\n\? *\n$/);
    await enter('SIT COUCH');
    await waitForText(page, /PLAY AGAIN \? \(Y\/N\)/, gameTimeoutMs);
    await key('N');
    await page.waitForFunction(() => window.pewscramble.ended, null, { timeout: gameTimeoutMs });
    serious.push(...await axeViolations(page, 'the end'));
    check(serious.length === 0, `axe-core finds: ${serious.join('; ')}`);
}

// The game's text as the page shows it now: whether in the reading view,
// its size in CSS px, and the zoom (device px to a CSS px).
export function shownText(page) {
    return page.evaluate(() => {
        const reading = document.body.classList.contains('reading');
        const px = reading ? parseFloat(getComputedStyle(document.querySelector('#log.reading p')).fontSize)
            : window.pewscramble.terminal.options.fontSize;
        return { reading, px, zoom: window.devicePixelRatio };
    });
}

// Loads the page, then again: the second load is the service worker's.
export async function openControlled(context, url, options) {
    const page = await openPage(context, url, options);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await waitForText(page, /PRESS <SPACE BAR> TO BEGIN\./);
    check(await page.evaluate(() => navigator.serviceWorker.controller !== null),
          'the service worker does not control the page after a reload');
    return page;
}

export const firstRoom = /YOU ARE IN THE ENTRANCE HALLWAY\.[^]*WHAT DO YOU WANT TO DO *\n\? *\n$/;

// A new build of the site in folder: the page marked with its name, the
// service worker stamped again over the same files, their compressed copies
// made again.
export function rebuildSite(folder, name) {
    const page = join(folder, 'index.html');
    writeFileSync(page, readFileSync(page, 'utf8').replace(/<head>(\n<meta name="build"[^>]*>)?/,
                                                           `<head>\n<meta name="build" content="${name}">`));
    const worker = join(folder, 'sw.js');
    const files = JSON.parse(readFileSync(worker, 'utf8').match(/^const files = (\[.*\]);$/m)[1]);
    execFileSync(process.execPath, [join(webDir, 'tools', 'stamp-worker.mjs'), join(webDir, 'page', 'sw.js'), folder, worker, ...files]);
    execFileSync(process.execPath, [join(webDir, 'tools', 'compress.mjs'), page, worker]);
}

// The browser of a touch phone (its viewport, pixels and touch screen), for
// the scenarios run in one (their contextOptions).
export const phoneContext = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
