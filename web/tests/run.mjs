// The browser tests of the web edition: node run.mjs <test> [--browser
// chromium|firefox] [--nginx <address>] --site <dir> --golden <tests/golden>
// --samples <pewscramble_tune_samples> --keys <pewscramble_script_keys>;
// node run.mjs --list prints the tests' names, one a line.
// Each test loads the page in the headless browser (Chromium unless named),
// plays as a player does (keys typed into the terminal, buttons clicked) and
// waits on the text shown. The site is served by serve.mjs or, with
// --nginx, by nginx with the configuration docs/hosting.md ships, at that
// address ('/' or a folder such as /games/pewscramble/).
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer, request as httpRequest } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, launchWindowed, screenText, serve, startDisplay, waitForText, zoomTo } from './browser.mjs';
import { serveNginx } from './nginx.mjs';

const [name, ...rest] = process.argv.slice(2);
const option = (key) => rest[rest.indexOf(key) + 1];
const site = option('--site');
const goldenDir = option('--golden');
const samplesTool = option('--samples');
const keysTool = option('--keys');
const browserName = rest.includes('--browser') ? option('--browser') : 'chromium';
const nginxAddress = rest.includes('--nginx') ? option('--nginx') : undefined;
// Serves folder; resolves to { url, stop } (stop resolves once it has stopped).
const serveSite = (folder) => (nginxAddress ? serveNginx(folder, nginxAddress) : serve(folder));
const webDir = join(dirname(fileURLToPath(import.meta.url)), '..');
// Headless Firefox here has no audio device: its page plays, and so records,
// no sound; the sounds' samples are compared in Chromium.
const soundsPlay = browserName !== 'firefox';
// Firefox is driven over WebDriver BiDi, Chromium over CDP as well.
const cdpDriven = browserName !== 'firefox';

// The time limit's range as the game names it, which the page must take.
const timeLimitHeader = readFileSync(join(webDir, '..', 'src', 'game', 'TimeLimit.h'), 'utf8');
const timeLimitMinutes = (bound) => Number(timeLimitHeader.match(new RegExp(`${bound}TimeLimitMinutes = (\\d+);`))[1]);
const timeLimitRange = { min: timeLimitMinutes('min'), max: timeLimitMinutes('max') };

const welcomePauseMs = 1200; // pause(3) at the short pause length: 600 steps of 2 ms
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

// What a golden script types: keys and lines in order, as the script reader
// of the native tests reads it (its route included).
function typedText(script) {
    return execFileSync(keysTool, [join(goldenDir, `${script}.script`)], { encoding: 'utf8' });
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
function recorder({ refuseAudio, holdAudio, neverResume, settings, stretchTimers, quickenIntervals, shiftSteadyClock }) {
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

// The accessibility tree as Chromium builds it: the screen a region named
// for the game, the log without a name (which a reader says before each
// burst), each of the room's rows in the tree only within the log, and its
// separator row not at all.
async function checkAccessibilityTree(page) {
    const cdp = await page.context().newCDPSession(page);
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const named = (role, name) => nodes.find((node) => !node.ignored && node.role?.value === role &&
                                              name.test(node.name?.value ?? ''));
    check(named('region', /PEWSCRAMBLE/), 'the screen has no role and name');
    const logNode = nodes.find((node) => !node.ignored && node.role?.value === 'log');
    check(logNode, 'no log in the accessibility tree');
    check(!logNode.name?.value, `the log is named ${JSON.stringify(logNode.name?.value)}`);
    const inLog = (node) => {
        for (let at = node; at; at = byId.get(at.parentId)) {
            if (at === logNode) {
                return true;
            }
        }
        return false;
    };
    const hallway = nodes.filter((node) => !node.ignored && node.role?.value === 'StaticText' &&
                                           /ENTRANCE HALLWAY/.test(node.name?.value ?? ''));
    check(hallway.length > 0 && hallway.every(inLog),
          `the room's rows are in the tree ${hallway.length} times, ${hallway.filter(inLog).length} in the log`);
    const stars = nodes.filter((node) => !node.ignored && /\*\*\*/.test(node.name?.value ?? ''));
    check(stars.length === 0, `rows of stars in the tree: ${stars.length}`);
}

// The same facts from the DOM: the roles, names and live state, neither hidden
// from assistive technology (aria-hidden, display: none, hidden), each text
// holding the room's name that is not hidden lies within the log, and no row
// of stars is exposed.
async function checkAccessibleDom(page) {
    const facts = await page.evaluate(() => {
        const exposed = (node) => {
            for (let at = node instanceof Element ? node : node.parentElement; at; at = at.parentElement) {
                if (at.hidden || at.getAttribute('aria-hidden') === 'true' || getComputedStyle(at).display === 'none') {
                    return false;
                }
            }
            return true;
        };
        const screen = document.querySelector('[role="region"]');
        const log = document.querySelector('[role="log"]');
        const texts = [];
        let stars = 0;
        const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
            if (/ENTRANCE HALLWAY/.test(node.textContent) && exposed(node)) {
                texts.push(log?.contains(node) ?? false);
            }
            stars += /\*\*\*/.test(node.textContent) && exposed(node) ? 1 : 0;
        }
        return {
            screen: screen && exposed(screen) ? screen.getAttribute('aria-label') : null,
            log: log && exposed(log) ? log.getAttribute('aria-label') ?? '' : null,
            stars,
            live: log?.getAttribute('aria-live'),
            hallway: texts.length,
            inLog: texts.filter(Boolean).length,
        };
    });
    check(/PEWSCRAMBLE/.test(facts.screen ?? ''), `the screen has no role and name: ${JSON.stringify(facts)}`);
    check(facts.log === '' && ['polite', 'assertive'].includes(facts.live),
          `no log without a name read out as it changes: ${JSON.stringify(facts)}`);
    check(facts.hallway > 0 && facts.hallway === facts.inLog,
          `the room's rows are exposed ${facts.hallway} times, ${facts.inLog} in the log`);
    check(facts.stars === 0, `rows of stars exposed: ${facts.stars}`);
}

// The welcome pause, from the game's write before it to the write after it:
// at least its length by the page's clock, and no wait asked of the timers
// meanwhile longer than it (how long past its length it ends is the
// machine's doing: a figure of bench/web.sh).
async function checkWelcomePause(page, what) {
    const { writes, written, timerWaits } = await page.evaluate(() => window.recorded);
    const before = writes[written.findIndex((text) => text.includes("'PEWSCRAMBLE'"))];
    const after = writes[written.findIndex((text) => text.includes('(Edition 1A)'))];
    const asked = timerWaits.filter(({ at }) => at >= before && at <= after).map(({ ms }) => ms);
    check(after - before >= welcomePauseMs - timingToleranceMs && asked.length > 0 && Math.max(...asked) <= welcomePauseMs,
          `${what} of ${welcomePauseMs} ms lasted ${after - before} ms, its timers asked for ${JSON.stringify(asked)} ms`);
}

async function transcriptRows(page) {
    return comparableRows((await page.evaluate(() => window.pewscramble.transcript())).replace(/\n$/, ""));
}

// Plays a golden script by typing all of it ahead (the game keeps keys typed
// ahead) and compares the transcript and the sounds with the native game's.
// The scripts type as the terminal takes keys by default: capitals off.
async function playGolden(context, url, script, { refuseAudio = false } = {}) {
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

// The clears of a golden transcript that come after a row (the saved
// transcript marks no clear of a screen that showed nothing).
function clearsAfterRows(script) {
    let clears = 0;
    let shown = false;
    for (const row of readFileSync(join(goldenDir, `${script}.transcript`), 'utf8').trimEnd().split('\n')) {
        if (row.startsWith('[CLEAR]')) {
            clears += shown ? 1 : 0;
            shown = false;
        } else {
            shown ||= !/^\[(TUNE .*|TONE .*|END)\]\|?$/.test(row);
        }
    }
    return clears;
}

const clearLine = '----- the screen is cleared -----';
const startLine = /^----- the program starts, .*\d{4}.* -----$/;

// Whether reloading the page asks the player first (the beforeunload question).
async function asksBeforeLeaving(page) {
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

// Waits until the rows the screen shows now match pattern (a RegExp).
async function waitForScreen(page, pattern, timeoutMs = gameTimeoutMs) {
    for (const until = Date.now() + timeoutMs; !pattern.test(await screenText(page));) {
        check(Date.now() < until, `the screen never showed ${pattern}`);
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
}

async function savedTranscript(page) {
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
    return readFileSync(await download.path(), 'utf8');
}

// What the live region receives: the rows of each element added, in order,
// as a reader gets them (a line break between rows, nothing hidden from it).
async function watchLog(page) {
    await page.evaluate(() => {
        window.announced = [];
        window.bursts = [];
        const spoken = (node) => {
            if (node.nodeType === Node.TEXT_NODE) {
                return node.textContent;
            }
            if (node.getAttribute('aria-hidden') === 'true') {
                return '';
            }
            return node.tagName === 'BR' ? '\n' : [...node.childNodes].map(spoken).join('');
        };
        window.announce = (node) => {
            const text = spoken(node);
            window.bursts.push(text);
            window.announced.push(...text.split('\n').map((row) => row.trim()).filter(Boolean));
        };
        new MutationObserver((changes) => {
            for (const change of changes) {
                change.addedNodes.forEach(window.announce);
            }
        }).observe(document.querySelector('[role="log"]'), { childList: true, subtree: true, characterData: true });
    });
    // The rows received since the last call (window.lastBursts their elements).
    return async () => page.evaluate(() => {
        window.lastBursts = window.bursts.splice(0);
        return window.announced.splice(0);
    });
}

// A row as a reader is to hear it: a row of one repeated symbol not at all,
// a row in a box without the box's edges.
function spokenRow(row) {
    if (/^([^\p{L}\p{N}\s])(\s*\1)+$/u.test(row)) {
        return null;
    }
    return /^([^\p{L}\p{N}\s])\s+(.*\S)\s+\1$/u.exec(row)?.[2] ?? row;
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
async function accessibilityChecks(context, url, phone) {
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
function shownText(page) {
    return page.evaluate(() => {
        const reading = document.body.classList.contains('reading');
        const px = reading ? parseFloat(getComputedStyle(document.querySelector('#log.reading p')).fontSize)
            : window.pewscramble.terminal.options.fontSize;
        return { reading, px, zoom: window.devicePixelRatio };
    });
}

// Width and height from a PNG's header.
function pngSize(bytes) {
    const signature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
    check(signature.every((byte, i) => bytes[i] === byte) && bytes.toString('latin1', 12, 16) === 'IHDR',
          'not a PNG');
    return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
}

// Loads the page, then again: the second load is the service worker's.
async function openControlled(context, url, options) {
    const page = await openPage(context, url, options);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await waitForText(page, /PRESS <SPACE BAR> TO BEGIN\./);
    check(await page.evaluate(() => navigator.serviceWorker.controller !== null),
          'the service worker does not control the page after a reload');
    return page;
}

const cacheNames = (page) => page.evaluate(() => caches.keys());
const firstRoom = /YOU ARE IN THE ENTRANCE HALLWAY\.[^]*WHAT DO YOU WANT TO DO *\n\? *\n$/;

// A new build of the site in folder: the page marked with its name, the
// service worker stamped again over the same files, their compressed copies
// made again.
function rebuildSite(folder, name) {
    const page = join(folder, 'index.html');
    writeFileSync(page, readFileSync(page, 'utf8').replace(/<head>(\n<meta name="build"[^>]*>)?/,
                                                           `<head>\n<meta name="build" content="${name}">`));
    const worker = join(folder, 'sw.js');
    const files = JSON.parse(readFileSync(worker, 'utf8').match(/^const files = (\[.*\]);$/m)[1]);
    execFileSync(process.execPath, [join(webDir, 'tools', 'stamp-worker.mjs'), join(webDir, 'page', 'sw.js'), folder, worker, ...files]);
    execFileSync(process.execPath, [join(webDir, 'tools', 'compress.mjs'), page, worker]);
}

// Stops the site's service worker, which starts again at the next request:
// Chromium's, through CDP (Firefox's driver cannot).
async function restartWorkers(page) {
    if (cdpDriven) {
        const cdp = await page.context().newCDPSession(page);
        await cdp.send('ServiceWorker.enable');
        await cdp.send('ServiceWorker.stopAllWorkers');
        await cdp.detach();
    }
}

// The site of url served again, its page's module app.js held back until
// release() is called; resolves to { url, release, stop }.
async function serveHoldingTheGame(url) {
    let release;
    const released = new Promise((resolve) => {
        release = resolve;
    });
    const server = createServer(async (asked, answer) => {
        if (new URL(asked.url, url).pathname.endsWith('/app.js')) {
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

// In the page, as the game's first screen shown before the game runs is
// removed: its rows and box, and the terminal's rows and grid then
// (window.firstScreen).
function watchFirstScreen() {
    const remove = Element.prototype.remove;
    Element.prototype.remove = function (...args) {
        if (this.id === 'snapshot') {
            const { terminal } = window.pewscramble;
            const buffer = terminal.buffer.active;
            const rows = [];
            for (let row = buffer.baseY; row < buffer.baseY + terminal.rows; ++row) {
                rows.push(buffer.getLine(row).translateToString(true));
            }
            const box = (element) => {
                const { x, y, width, height } = element.getBoundingClientRect();
                return { x, y, width, height };
            };
            window.firstScreen = {
                rows: [...this.children].map((row) => row.textContent),
                box: box(this),
                terminalRows: rows,
                grid: box(document.querySelector('#screen .xterm-screen')),
            };
        }
        return remove.apply(this, args);
    };
}

const tests = {
    async first_screen_before_the_game(context, url) {
        // The game's first screen shows from the page's first frame until the
        // game has drawn it on the terminal: the same rows in the same cells.
        const watched = async (settings) => {
            const page = await context.newPage();
            lastPage = page;
            await page.addInitScript(recorder, { settings });
            await page.addInitScript(watchFirstScreen);
            return page;
        };
        const firstScreenGone = async (page, what) => {
            const shown = await page.evaluate(() => window.firstScreen);
            check(shown && await page.evaluate(() => document.getElementById('snapshot') === null),
                  `${what}: the first screen shown before the game stayed`);
            const apart = Math.max(...['x', 'y', 'width', 'height'].map((side) => Math.abs(shown.box[side] - shown.grid[side])));
            check(apart < 1, `${what}: the first screen's box ${JSON.stringify(shown.box)} is not the terminal's ` +
                             JSON.stringify(shown.grid));
            return shown;
        };
        const page = await watched();
        await page.goto(url);
        await waitForText(page, /PRESS <SPACE BAR> TO BEGIN\./);
        const shown = await firstScreenGone(page, 'the first visit');
        const padded = [...shown.rows, ...Array(shown.terminalRows.length - shown.rows.length).fill('')];
        checkRows(padded.map((row) => row.trimEnd()), shown.terminalRows, 'the first screen shown before the game');

        // Before the page's modules have run: the player's theme and text
        // size, and the keys pressed then play the game once it runs, in
        // order: the space bar at the notice, N at the instructions question.
        const held = await serveHoldingTheGame(url);
        try {
            // A window too narrow for the 80 columns: nothing scrolls sideways
            // (the reading view takes over once the game runs).
            const narrow = await context.newPage();
            lastPage = narrow;
            await narrow.setViewportSize({ width: 320, height: 256 });
            narrow.goto(held.url).catch(() => {}); // closed before it has loaded
            await narrow.waitForFunction(() => document.getElementById('snapshot')?.textContent.includes('TO BEGIN'));
            const narrowShown = await narrow.evaluate(() => ({
                gameRuns: 'pewscramble' in window,
                sideways: document.documentElement.scrollWidth > document.documentElement.clientWidth,
            }));
            check(!narrowShown.gameRuns && !narrowShown.sideways, `in a 320 px window the page shows ${JSON.stringify(narrowShown)}`);
            await narrow.close();

            const early = await watched({ theme: 'light', textSize: 20 });
            const loaded = early.goto(held.url);
            await early.waitForFunction(() => document.getElementById('snapshot')?.textContent.includes('TO BEGIN'));
            const before = await early.evaluate(() => {
                const first = document.getElementById('snapshot');
                const style = getComputedStyle(first);
                return { gameRuns: 'pewscramble' in window, theme: document.documentElement.dataset.theme,
                         px: style.fontSize, background: style.backgroundColor,
                         visible: first.checkVisibility() && first.getBoundingClientRect().height > 0 };
            });
            check(!before.gameRuns && before.visible && before.theme === 'light' && before.px === '20px' &&
                  before.background === 'rgb(251, 250, 243)', `before the game runs the page shows ${JSON.stringify(before)}`);
            await early.keyboard.press('Space');
            await early.keyboard.type('N');
            check(!(await early.evaluate(() => 'pewscramble' in window)), 'the game ran before the keys were pressed');
            held.release();
            await loaded;
            await waitForText(early, firstRoom);
            const golden = goldenRows('walkthrough');
            const firstPrompt = golden.findIndex((row) => /^WHAT DO YOU WANT TO DO/.test(row));
            checkRows((await transcriptRows(early)).slice(0, firstPrompt + 2), [...golden.slice(0, firstPrompt + 1), '?'],
                      'the game played by the keys pressed before it ran');
            await firstScreenGone(early, 'at 20 px');

        } finally {
            held.stop();
        }
    },

    async installable(context, url) {
        const requested = [];
        context.on('request', (request) => requested.push(request.url()));
        const page = await openPage(context, url);
        const manifestUrl = await page.evaluate(() => document.querySelector('link[rel="manifest"]')?.href);
        check(manifestUrl, 'the page links no manifest');
        const manifest = await (await fetch(manifestUrl)).json();
        check(manifest.name === 'PEWSCRAMBLE' && manifest.short_name && manifest.display === 'standalone' &&
              new URL(manifest.start_url, manifestUrl).href === url && manifest.theme_color && manifest.background_color,
              `the manifest is ${JSON.stringify(manifest)}`);
        // The app's identity, which the browser resolves against the site's origin.
        const origin = new URL(url).origin;
        check(typeof manifest.id === 'string' && new URL(manifest.id, origin).origin === origin,
              `the manifest's id is ${JSON.stringify(manifest.id)}`);
        if (cdpDriven) {
            const { appId } = await (await page.context().newCDPSession(page)).send('Page.getAppId');
            check(appId === new URL(manifest.id, origin).href, `Chromium takes the app for ${appId}`);
        }
        const icons = await Promise.all(manifest.icons.map(async (icon) => {
            const bytes = Buffer.from(await (await fetch(new URL(icon.src, manifestUrl))).arrayBuffer());
            check(pngSize(bytes) === icon.sizes, `${icon.src} is ${pngSize(bytes)}, not ${icon.sizes}`);
            return `${icon.sizes} ${icon.purpose ?? 'any'}`;
        }));
        for (const wanted of ['192x192 any', '512x512 any', '512x512 maskable']) {
            check(icons.includes(wanted), `no ${wanted} icon among ${JSON.stringify(icons)}`);
        }
        await page.evaluate(() => navigator.serviceWorker.ready);
        const foreign = requested.filter((address) => new URL(address).origin !== new URL(url).origin &&
                                                      !address.startsWith('data:') && !address.startsWith('blob:'));
        check(foreign.length === 0, `the page loaded from other hosts: ${foreign.join(', ')}`);
    },

    async offline_play(context, url, server) {
        const page = await openControlled(context, url);
        await server.stop();
        const reached = await page.evaluate((address) => fetch(address, { cache: 'no-store' }).then(() => true, () => false),
                                            `${url}nothing-cached`);
        check(!reached, 'the server still answers');
        await page.reload();
        await waitForText(page, /PRESS <SPACE BAR> TO BEGIN\./);
        await page.keyboard.type(' N');
        await waitForText(page, firstRoom);
    },

    async update_between_games(context) {
        const folder = mkdtempSync(join(tmpdir(), 'pewscramble-site-'));
        cpSync(site, folder, { recursive: true });
        const server = await serveSite(folder);
        try {
            const page = await openControlled(context, server.url);
            await page.keyboard.type(' N');
            await waitForText(page, firstRoom);
            check((await cacheNames(page)).length === 1, 'the first build left more than one cache');
            // A new build served and found mid-game; the page says it is ready.
            const serveBuild = async (name) => {
                rebuildSite(folder, name);
                await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
                await page.waitForSelector('#update', { state: 'visible' });
            };
            const buildShown = (name) => page.waitForFunction(
                (wanted) => document.querySelector('meta[name="build"]')?.content === wanted, name);

            // The second build takes over mid-game and is kept beside the
            // first, whose files the page is still served.
            await serveBuild('second');
            check((await cacheNames(page)).length === 2, 'the new build is not kept beside the old one');
            await page.keyboard.type('LOOK\r');
            await waitForText(page, /\? LOOK\n[^]*WHAT DO YOU WANT TO DO *\n\? *\n$/);
            const ownBuild = () => page.evaluate(async () => ({
                shown: document.querySelector('meta[name="build"]') !== null,
                served: (await (await fetch('index.html')).text()).includes('content="second"'),
                running: window.pewscramble.running,
            }));
            let taken = await ownBuild();
            check(!taken.shown && !taken.served && taken.running, `mid-game the new build was taken: ${JSON.stringify(taken)}`);
            // The worker stopped and started again still knows the page's build.
            await restartWorkers(page);
            taken = await ownBuild();
            check(!taken.served, 'once the worker had restarted, the page was served the new build');

            // "Play again" starts the next game with it, and the old cache goes.
            const quit = async () => {
                await page.keyboard.type('QUIT\r');
                await page.waitForSelector('#again', { state: 'visible', timeout: gameTimeoutMs });
            };
            await quit();
            await page.click('#again');
            await buildShown('second');
            await waitForText(page, /PRESS <SPACE BAR> TO BEGIN\./);
            check(await page.evaluate(() => document.getElementById('update').hidden), 'the new build still says an update is ready');
            await page.waitForFunction(async () => (await caches.keys()).length === 1);

            // A third build, found during that game: a reload mid-game starts
            // with it at once. (Chromium stalled here while the third build
            // waited for the second's worker, which the reloaded page's icon
            // request had started again.)
            await page.keyboard.type(' N');
            await waitForText(page, firstRoom);
            await serveBuild('third');
            const leave = (dialog) => dialog.accept(); // the game under way
            page.on('dialog', leave);
            await page.reload();
            page.off('dialog', leave);
            await buildShown('third');
            await waitForText(page, /PRESS <SPACE BAR> TO BEGIN\./);
            await page.keyboard.type(' N');
            await waitForText(page, firstRoom);
            await page.waitForFunction(async () => (await caches.keys()).length === 1);
        } finally {
            await server.stop();
            rmSync(folder, { recursive: true, force: true });
        }
    },

    async update_noticed_while_shown(context) {
        // A new build served while the tab stays shown mid-game: the page
        // finds it by itself (its looks every minute come a hundred times as
        // often here) and says so, and the game goes on with the old build.
        const folder = mkdtempSync(join(tmpdir(), 'pewscramble-site-'));
        cpSync(site, folder, { recursive: true });
        const server = await serveSite(folder);
        try {
            const page = await openControlled(context, server.url, { quickenIntervals: 100 });
            await page.keyboard.type(' N');
            await waitForText(page, firstRoom);
            rebuildSite(folder, 'second');
            const checks = await page.evaluate(() => window.recorded.updateChecks);
            await page.waitForFunction((before) => window.recorded.updateChecks >= before + 2, checks, { timeout: 20000 })
                .catch(() => check(false, 'the page shown does not look for a new build'));
            await page.waitForSelector('#update', { state: 'visible', timeout: 60000 });
            const kept = await page.evaluate(async () => ({
                served: (await (await fetch('index.html')).text()).includes('content="second"'),
                playing: window.pewscramble.playing,
            }));
            check(!kept.served && kept.playing, `mid-game the new build was taken: ${JSON.stringify(kept)}`);
            await page.keyboard.type('LOOK\r');
            await waitForText(page, /\? LOOK\n[^]*WHAT DO YOU WANT TO DO *\n\? *\n$/);
        } finally {
            await server.stop();
            rmSync(folder, { recursive: true, force: true });
        }
    },

    async deep_links(context, url, server) {
        // An address the site lacks gets a page that says so and links to
        // the game: the server's at first, then through the service worker,
        // and the worker's own once the server has gone. A file the page asks
        // for that the site lacks stays an error, never the game's page.
        const deep = `${url}a/deep/link?from=elsewhere`;
        const page = await context.newPage();
        lastPage = page;
        for (const when of ['online', 'kept', 'offline']) {
            if (when === 'offline') {
                await server.stop();
            }
            const answer = await page.goto(deep);
            check(answer?.status() === 404, `${when}: a deep link was answered with ${answer?.status()}`);
            check(await page.evaluate(() => navigator.serviceWorker.controller !== null) === (when !== 'online'),
                  `${when}: the service worker ${when === 'online' ? 'already' : 'does not'} control the deep link's page`);
            await page.waitForFunction((game) => document.getElementById('game')?.href === game, url, { timeout: 5000 })
                .catch(() => check(false, `${when}: the deep link's page has no link to the game`));
            await page.click('#game');
            await waitForText(page, /PRESS <SPACE BAR> TO BEGIN\./);
            const missing = await page.evaluate(() => Promise.all(['missing.js', 'pewscramble-missing.wasm', 'a/deep/link']
                .map((name) => fetch(name).then(async (got) => `${got.status} ${(await got.text()).includes('<script')}`,
                                                () => 'an error'))));
            check(missing.every((got) => got === '404 false' || (when === 'offline' && got === 'an error')),
                  `${when}: files the site lacks were answered with ${JSON.stringify(missing)}`);
            if (when === 'online') {
                await page.evaluate(() => navigator.serviceWorker.ready);
            }
        }
    },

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
        if (soundsPlay) {
            await page.waitForFunction(() => window.recorded.audioRan, null, { timeout: 5000 })
                .catch(() => check(false, 'the first key press left the audio suspended'));
        }
        await checkWelcomePause(page, 'the welcome pause');
        const welcome = golden.slice(screens[0].length, golden.indexOf('                     DO YOU NEED INSTRUCTIONS ? (Y/N)') + 1);
        checkRows((await rowsShown()).slice(0, welcome.length), welcome, 'welcome screen');

        // Capitals are on by default: off, a letter typed stays small.
        check(await page.isChecked('#caps'), 'the capitals switch is off by default');
        await page.uncheck('#caps');
        await page.keyboard.type('y');
        await waitForText(page, /PLEASE USE ALL CAPS/);
        await page.check('#caps');
        await page.keyboard.type('n');
        await waitForText(page, /YOU ARE IN THE ENTRANCE HALLWAY\.[^]*WHAT DO YOU WANT TO DO *\n\? *\n$/);
        await page.keyboard.type('look\r');
        await waitForText(page, /\? LOOK\n/);

        // The screen at the browser's default font size where its 80 x 25
        // fit the window, else the reading view: never a sideways scroll.
        for (const [width, height, reading] of [[844, 390, true], [1600, 1000, false]]) {
            await page.setViewportSize({ width, height });
            await page.waitForFunction(([w, h, r]) => document.documentElement.scrollWidth <= w &&
                                                      document.documentElement.scrollHeight <= h &&
                                                      document.body.classList.contains('reading') === r &&
                                                      window.pewscramble.terminal.options.fontSize === 16,
                                       [width, height, reading], { timeout: 5000 })
                .catch(() => check(false, `a ${width} x ${height} window does not show the ${reading ? 'reading view' : 'screen'}`));
        }
    },

    async golden_walkthrough(context, url) {
        const page = await playGolden(context, url, 'walkthrough');
        // The end: the page says so and focus is on "Play again".
        await page.waitForSelector('#ended', { state: 'visible' });
        check(await page.evaluate(() => document.activeElement?.id) === 'again', 'focus is not on "Play again" at the end');
        // The saved file: a heading with the date, the program's start with
        // its time, every row, a line at each clear of a screen that showed any.
        const saved = await savedTranscript(page);
        const [title, date, blank, start, ...rows] = saved.split('\n');
        check(title === 'PEWSCRAMBLE transcript' && /\d{4}/.test(date) && blank === '' && startLine.test(start),
              `the saved transcript starts ${JSON.stringify([title, date, blank, start])}`);
        check(rows.filter((row) => row === clearLine).length === clearsAfterRows('walkthrough') && rows[0] !== clearLine,
              'the saved transcript does not mark each clear once');
        check(rows.filter((row) => row !== clearLine).join('\n') === await page.evaluate(() => window.pewscramble.transcript()),
              'the saved transcript differs');
        // Play again by the keyboard: the program starts again in the same
        // page (no reload), keeping the page's settings.
        await page.evaluate(() => {
            window.notReloaded = true;
        });
        await page.focus('#again');
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => !window.pewscramble.ended && /PRESS <SPACE BAR> TO BEGIN\./.test(window.pewscramble.transcript()));
        check(await page.evaluate(() => window.notReloaded), 'play again reloaded the page');
        check(!(await page.isChecked('#caps')), 'play again forgot the capitals switch');
        check(!(await page.evaluate(() => window.pewscramble.transcript())).includes('YOU WIN'), 'play again kept the old screen');
        await page.keyboard.type(' N');
        await waitForText(page, firstRoom);
        check(await asksBeforeLeaving(page), 'leaving the game played again asks nothing');
    },

    async golden_endings_in_the_house(context, url) {
        const page = await playGolden(context, url, 'endings_in_the_house');
        if (!soundsPlay) {
            return;
        }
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

    async screen_reader(context, url) {
        const page = await openPage(context, url);
        const announced = await watchLog(page);
        await page.keyboard.press('Space');
        await waitForText(page, /DO YOU NEED INSTRUCTIONS/);
        await page.waitForFunction(() => window.announced.some((row) => row.includes('DO YOU NEED')));
        const welcome = await announced();
        check(welcome[0] === 'New screen.' && welcome.some((row) => row.includes("'PEWSCRAMBLE'")),
              `the clear and the welcome were announced as ${JSON.stringify(welcome)}`);
        await page.keyboard.type('N');
        await waitForText(page, /WHAT DO YOU WANT TO DO *\n\? *\n$/);
        await page.waitForFunction(() => window.announced.at(-1) === '?');
        await announced();

        // A command: each row of the answer announced once, in order; the
        // command typed is not announced again.
        const before = (await page.evaluate(() => window.pewscramble.transcript())).split('\n').length - 1;
        await page.keyboard.type('LOOK\r');
        await waitForText(page, /\? LOOK\n[^]*WHAT DO YOU WANT TO DO *\n\? *\n$/);
        await page.waitForFunction(() => window.announced.at(-1) === '?');
        const rows = (await page.evaluate(() => window.pewscramble.transcript())).split('\n').slice(before - 1, -1)
            .map((row) => row.trim()).filter(Boolean);
        const heard = await announced();
        // LOOK describes the room on a new screen, in one burst.
        const bursts = await page.evaluate(() => window.lastBursts);
        check(JSON.stringify(heard) === JSON.stringify(['New screen.', ...rows.slice(1).map(spokenRow).filter(Boolean)]) &&
              bursts.length === 1,
              `for the rows ${JSON.stringify(rows)} the live region received ${JSON.stringify(bursts)}`);
        check(!heard.some((row) => row.includes('LOOK')), 'the typed command was announced again');
        // A line that wraps onto more rows, and one the console refuses: the
        // game's answer is heard, the typing is not.
        for (const [line, answer] of [['X'.repeat(170), '---WHAT?---'], ['LOOK,NOW', 'Redo from start']]) {
            await page.keyboard.type(`${line}\r`);
            await page.waitForFunction(() => window.announced.at(-1) === '?');
            const answered = await announced();
            check(answered[0] === answer && !answered.some((row) => row.includes(line.slice(0, 4))),
                  `for ${line.slice(0, 20)} the live region received ${JSON.stringify(answered)}`);
        }

        // Up recalls the last line: said once in the status, not in the log.
        await page.keyboard.press('ArrowUp');
        await page.waitForFunction(() => document.getElementById('heard').textContent.trim() === 'LOOK,NOW');
        await waitForText(page, /\? LOOK,NOW *\n$/);
        check((await announced()).length === 0, 'the recalled line went to the log');

        // The accessibility tree: the screen has a role and name, the log
        // holds the game's text, and no row is there a second time.
        if (cdpDriven) {
            await checkAccessibilityTree(page);
        } else {
            await checkAccessibleDom(page);
        }

        // The whole walkthrough to the winning screen, typed ahead: every row
        // once, in order, each clear as a new screen, each prompt without the
        // command.
        const walk = await openPage(context, url, { settings: { capitals: false } });
        await watchLog(walk);
        await walk.evaluate(() => document.querySelectorAll('#log > p').forEach(window.announce));
        await walk.keyboard.type(typedText('walkthrough'));
        await walk.waitForFunction(() => window.pewscramble.ended, null, { timeout: gameTimeoutMs });
        const expected = [];
        for (const row of readFileSync(join(goldenDir, 'walkthrough.transcript'), 'utf8').split('\n')) {
            const text = row.replace(/\|$/, '');
            if (text === '[CLEAR]') {
                expected.push('New screen.');
            } else if (!/^\[(TUNE .*|TONE .*|END)\]$/.test(text) && spokenRow(text.trim())) {
                expected.push(text.startsWith('? ') ? '?' : spokenRow(text.trim()));
            }
        }
        const masked = (rows) => rows.map((row) => row.replace(/\d+\.\d\d/g, '#.##'));
        checkRows(masked(await walk.evaluate(() => window.announced)), masked(expected), 'the walkthrough as announced');
        // No burst the same as the one before it, which a reader would take
        // for a repeat; the end said in the status, focus on Play again.
        const walked = await walk.evaluate(() => window.bursts);
        const repeat = walked.findIndex((text, i) => i > 0 && text === walked[i - 1]);
        check(repeat < 0, `burst ${repeat} is the same as the one before: ${JSON.stringify(walked[repeat])}`);
        await walk.waitForFunction(() => document.getElementById('heard').textContent.trim() === 'The program has ended.');
        check(await walk.evaluate(() => document.activeElement.id) === 'again', 'focus is not on Play again at the end');
    },

    async keyboard_alone(context, url) {
        const page = await openPage(context, url);
        const focused = () => page.evaluate(() => {
            const element = document.activeElement;
            const style = getComputedStyle(element.closest('#screen') ?? element);
            return { id: element.id || element.className || element.tagName, inScreen: !!element.closest('#screen'),
                     outline: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2 };
        });
        const start = await focused();
        check(start.inScreen && start.outline, `at the start focus is on ${JSON.stringify(start)}`);
        // Tab leaves the terminal for the controls, each outlined; Shift-Tab returns.
        await page.keyboard.press('Tab');
        const next = await focused();
        check(!next.inScreen && next.outline, `Tab went to ${JSON.stringify(next)}`);
        await page.keyboard.press('Tab');
        check((await focused()).outline, 'the second control has no focus outline');
        await page.keyboard.press('Shift+Tab');
        await page.keyboard.press('Shift+Tab');
        const back = await focused();
        check(back.inScreen && back.outline, `Shift-Tab went to ${JSON.stringify(back)}`);
        // The game read no Tab: the space bar still begins.
        await page.keyboard.press('Space');
        await waitForText(page, /DO YOU NEED INSTRUCTIONS/);
        check(!(await page.evaluate(() => window.pewscramble.transcript())).includes('\t'), 'a Tab reached the game');
        // Space at the capitals switch turns it off and on, focus staying there.
        await page.focus('#caps');
        for (const on of [false, true]) {
            await page.keyboard.press('Space');
            const at = await page.evaluate(() => ({ focused: document.activeElement.id, on: document.getElementById('caps').checked }));
            check(at.focused === 'caps' && at.on === on, `Space at the capitals switch left ${JSON.stringify(at)}`);
        }
    },

    async input_the_screen_cannot_show(context, url) {
        const page = await openPage(context, url);
        // Each bell the page gives: a beep started, a flash of the screen's frame.
        await page.evaluate(() => {
            Object.assign(window.recorded, { beeps: 0, flashes: 0 });
            const start = OscillatorNode.prototype.start;
            OscillatorNode.prototype.start = function (...args) {
                window.recorded.beeps += 1;
                return start.apply(this, args);
            };
            const screen = document.getElementById('screen');
            new MutationObserver(() => {
                window.recorded.flashes += screen.classList.contains('bell') ? 1 : 0;
            }).observe(screen, { attributes: true, attributeFilter: ['class'] });
        });
        await page.keyboard.type(' N');
        await waitForText(page, /WHAT DO YOU WANT TO DO *\n\? *\n$/);
        // A Tab inside a pasted line is a blank: LOOK MIRROR, not LOOKMIRROR.
        await page.evaluate(() => window.pewscramble.terminal.paste('LOOK\tMIRROR\r'));
        await waitForText(page, /\? LOOK MIRROR\n[^]*WHAT DO YOU WANT TO DO *\n\? *\n$/);
        // A character the screen cannot show is refused with the bell, and
        // the rest of the line stays as typed.
        await page.keyboard.type('P\u00e9');
        await page.waitForFunction(() => window.recorded.flashes === 1);
        if (soundsPlay) {
            await page.waitForFunction(() => window.recorded.beeps === 1);
        }
        await page.keyboard.type('RAY\r');
        await waitForText(page, /\? PRAY\n'LET PATIENCE[^]*JAMES 1:4\n/);
        const { flashes, beeps } = await page.evaluate(() => window.recorded);
        check(flashes === 1 && beeps === (soundsPlay ? 1 : 0), `${flashes} flashes and ${beeps} beeps for one bell`);
    },

    async function_key_buttons(context, url) {
        const page = await openPage(context, url);
        const pressed = (key) => page.getAttribute(`#keys button[data-key="${key}"]`, 'aria-pressed');
        check(await page.isDisabled('#keys button[data-key="1"]'), 'F1 looks ready before the game has set it up');
        await page.keyboard.type(' N');
        await waitForText(page, /WHAT DO YOU WANT TO DO *\n\? *\n$/);
        check(await pressed(1) === 'true' && await pressed(2) === 'false', 'F1 and F2 do not start as the game does');
        const hint = await page.evaluate(() => document.getElementById(
            document.querySelector('#keys button[data-key="3"]').getAttribute('aria-describedby'))?.textContent ?? '');
        check(/next Enter/.test(hint), `F3 does not say when the status comes: ${JSON.stringify(hint)}`);
        // At the prompt a key applies with Enter: the buttons follow the game.
        await page.click('#keys button[data-key="1"]');
        await page.click('#keys button[data-key="2"]');
        check(await pressed(1) === 'true', 'F1 showed off before the game applied it');
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => document.querySelector('#keys button[data-key="1"]').ariaPressed === 'false' &&
                                         document.querySelector('#keys button[data-key="2"]').ariaPressed === 'true');
        await page.keyboard.press('F1');
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => document.querySelector('#keys button[data-key="1"]').ariaPressed === 'true');
        const words = await page.$$eval('#keys .state', (states) => states.map((state) => state.textContent));
        check(JSON.stringify(words) === '["on","on"]', `the buttons say ${JSON.stringify(words)}`);
        // Once the program has ended, the F-keys do nothing again.
        await page.keyboard.type('QUIT\r');
        await page.waitForFunction(() => window.pewscramble.ended, null, { timeout: gameTimeoutMs });
        const ready = await page.$$eval('#keys button', (buttons) => buttons.filter((button) => !button.disabled).length);
        check(ready === 0, `${ready} F-key buttons look ready after the end`);
    },

    async leaving_and_a_long_paste(context, url) {
        const page = await openPage(context, url);
        // Before the instructions question is answered no game has started:
        // leaving asks nothing.
        for (const [keys, shown] of [['', 'the opening notice'], [' ', 'the instructions question']]) {
            await page.keyboard.type(keys);
            await waitForText(page, shown === 'the opening notice' ? /PRESS <SPACE BAR> TO BEGIN\./ : /DO YOU NEED INSTRUCTIONS/);
            check(!(await asksBeforeLeaving(page)), `leaving at ${shown} asks first`);
            await waitForText(page, /PRESS <SPACE BAR> TO BEGIN\./);
        }
        await page.keyboard.type(' N');
        await waitForText(page, /WHAT DO YOU WANT TO DO *\n\? *\n$/);
        check(await asksBeforeLeaving(page), 'leaving mid-game asks nothing');
        // The transcript can be saved mid-game.
        check((await savedTranscript(page)).includes('ENTRANCE HALLWAY'), 'the transcript saved mid-game lacks the room');
        await page.click('#screen'); // back to the game
        // A paste far longer than a line, taken whole and in order: the
        // console keeps the line to its limit and the next line follows it.
        const errors = page.errors.length;
        await page.evaluate((text) => window.pewscramble.terminal.paste(text), `${'X'.repeat(200000)}\rLOOK\r`);
        await waitForText(page, /\? X{50}[^]*\? LOOK\n[^]*WHAT DO YOU WANT TO DO *\n\? *\n$/, gameTimeoutMs);
        check(page.errors.length === errors, `the paste failed: ${page.errors.slice(errors).join('; ')}`);
        // Once the program has ended, leaving asks nothing.
        await page.keyboard.type('N\rSIT COUCH\r'); // the couch in the room to the north
        await waitForText(page, /PLAY AGAIN \? \(Y\/N\)/, gameTimeoutMs);
        await page.keyboard.type('N');
        await page.waitForFunction(() => window.pewscramble.ended, null, { timeout: gameTimeoutMs });
        check(!(await asksBeforeLeaving(page)), 'leaving the ended program asks first');
    },

    async transcript_kept_whole(context, url) {
        // Thousands of rows between two clears, more than the screen's
        // scrollback: every one kept, in order, in the page's transcript and
        // the saved file, before the next clear and after it.
        const page = await openPage(context, url);
        await page.keyboard.type(' N');
        await waitForText(page, firstRoom);
        const commands = 2000;
        const inventory = ['? INV', 'YOU ARE NOT CARRYING ANYTHING', 'WHAT DO YOU WANT TO DO'];
        await page.evaluate((text) => window.pewscramble.terminal.paste(text), `${'INV\r'.repeat(commands)}XYZZY\r`);
        await waitForScreen(page, /\? XYZZY\n +---WHAT\?---\n/);
        const checkKept = (text, what) => {
            const rows = text.split('\n').map((row) => row.trimEnd());
            const from = rows.indexOf('? INV');
            const answers = rows.slice(from, rows.indexOf('? XYZZY'));
            const wrong = answers.findIndex((row, i) => row !== inventory[i % inventory.length]);
            check(rows.slice(0, from).some((row) => row.includes('PRESS <SPACE BAR> TO BEGIN.')) &&
                  rows.slice(0, from).some((row) => row.includes('ENTRANCE HALLWAY')),
                  `${what} lacks the rows before the inventories`);
            check(answers.length === commands * inventory.length && wrong < 0,
                  `${what} holds ${answers.length} rows of ${commands} inventories, row ${wrong} ${JSON.stringify(answers[wrong])}`);
            return rows;
        };
        const transcript = () => page.evaluate(() => window.pewscramble.transcript());
        checkKept(await transcript(), 'the transcript');
        checkKept(await savedTranscript(page), 'the saved transcript');
        await page.click('#screen');
        await page.keyboard.type('LOOK\r'); // on a new screen
        await waitForText(page, /\? LOOK\n[^]*WHAT DO YOU WANT TO DO *\n\? *\n$/);
        checkKept(await transcript(), 'the transcript after a clear');
        const first = checkKept(await savedTranscript(page), 'the saved transcript after a clear');
        check(first[first.indexOf('? LOOK') + 1] === clearLine, 'the saved transcript does not mark the clear after LOOK');
        await page.click('#screen');

        // Three starts of the program, each in the saved file after a line
        // with its time: the first right after the file's heading, none
        // beginning with a clear.
        for (let start = 2; start <= 3; ++start) {
            await page.keyboard.type('QUIT\r');
            await page.waitForFunction(() => window.pewscramble.ended, null, { timeout: gameTimeoutMs });
            await page.click('#again');
            await waitForText(page, /PRESS <SPACE BAR> TO BEGIN\./);
            await page.keyboard.type(` N${'INV\r'.repeat(start)}`);
            await waitForText(page, new RegExp(`(\\? INV\\n[^?]*){${start}}\\? *\\n$`));
        }
        const rows = (await savedTranscript(page)).split('\n');
        const starts = rows.flatMap((row, i) => (startLine.test(row) ? [i] : []));
        check(starts.length === 3 && starts[0] === 3 && starts.every((at) => rows[at + 1] !== clearLine),
              `the program's starts are on rows ${JSON.stringify(starts)} of the saved transcript`);
        checkKept(rows.slice(0, starts[1]).join('\n'), 'the first program in the saved transcript');
        for (const [part, inventories] of [[1, 2], [2, 3]]) {
            const partRows = rows.slice(starts[part], starts[part + 1]);
            check(partRows.filter((row) => row === '? INV').length === inventories &&
                  partRows.some((row) => row.includes('PRESS <SPACE BAR> TO BEGIN.')) && partRows.includes('? QUIT') === (part < 2),
                  `start ${part + 1} of the program in the saved transcript: ${JSON.stringify(partRows.slice(-8))}`);
        }
        check(!(await transcript()).includes('? QUIT'), 'the page\'s transcript holds an earlier program');
    },

    async zoom_text_size_and_theme(context, url) {
        const page = await openPage(context, url);
        await page.keyboard.type(' N');
        await waitForText(page, /WHAT DO YOU WANT TO DO *\n\? *\n$/);
        // Playwright sets a device scale factor only at launch: in Chromium through CDP.
        const cdp = cdpDriven ? await page.context().newCDPSession(page) : null;
        const emulate = (width, height, deviceScaleFactor) => (cdp
            ? cdp.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor, mobile: false })
            : page.setDeviceMetrics({ width, height, deviceScaleFactor }));
        const devicePx = async (width, height, scale) => {
            await emulate(width, height, scale);
            await page.waitForFunction(([w, s]) => window.innerWidth === w && window.devicePixelRatio === s, [width, scale]);
            await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
            const { px, zoom } = await shownText(page);
            return px * zoom;
        };
        // 200 % zoom: half the window in CSS pixels, each two device pixels
        // (the real zoom of a browser: zoom_and_reflow).
        const plain = await devicePx(1280, 800, 1);
        const zoomed = await devicePx(640, 400, 2);
        console.log(`font at 100 % zoom ${plain} device px, at 200 % ${zoomed} (${(zoomed / plain).toFixed(2)} times)`);
        check(zoomed >= 1.8 * plain, `at 200 % zoom the font is ${zoomed} device px, at 100 % ${plain}`);
        await emulate(1280, 800, 1);
        await page.waitForFunction((px) => window.pewscramble.terminal.options.fontSize === px, plain);

        // A+ and A- step the text whichever view shows it: in a window where
        // the screen fits at 16 px and not at 18, the reading view takes over
        // as the text grows and the screen comes back as it shrinks.
        await emulate(900, 700, 1);
        await page.waitForFunction(() => window.innerWidth === 900);
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
        const steps = [await shownText(page)];
        for (const button of ['larger', 'larger', 'smaller', 'smaller', 'smaller', 'smaller']) {
            await page.click(`#${button}`);
            const now = await shownText(page);
            const last = steps.at(-1);
            check(button === 'larger' ? now.px > last.px : now.px < last.px,
                  `${button} went from ${JSON.stringify(last)} to ${JSON.stringify(now)}`);
            steps.push(now);
        }
        check(!steps[0].reading && steps[1].reading && !steps.at(-1).reading,
              `the views as the text size stepped: ${JSON.stringify(steps)}`);
        await page.click('#default-size');
        check((await shownText(page)).px === plain, 'Reset does not give the browser\'s size back');
        await emulate(1280, 800, 1);

        // The theme follows the system's wishes until the player chooses one
        // (not in Firefox: puppeteer emulates media features over CDP alone).
        const wishes = cdpDriven ? [[{ colorScheme: 'dark' }, 'green'], [{ colorScheme: 'light' }, 'light'],
                                    [{ colorScheme: 'dark', contrast: 'more' }, 'contrast']] : [];
        for (const [wish, theme] of wishes) {
            await page.emulateMedia(wish);
            await page.waitForFunction((t) => document.documentElement.dataset.theme === t, theme, { timeout: 5000 })
                .catch(() => check(false, `with ${JSON.stringify(wish)} the theme is not ${theme}`));
        }

        // Larger text and the light theme, remembered after a reload.
        await page.click('#larger');
        await page.click('#larger');
        await page.selectOption('#theme', 'light');
        const chosen = await page.evaluate(() => window.pewscramble.terminal.options.fontSize);
        check(chosen === plain + 4, `two steps larger gave ${chosen} px from ${plain}`);
        await page.reload();
        await waitForText(page, /PRESS <SPACE BAR> TO BEGIN\./);
        const kept = await page.evaluate(() => ({ px: window.pewscramble.terminal.options.fontSize,
                                                  theme: document.documentElement.dataset.theme }));
        check(kept.px === chosen && kept.theme === 'light', `after a reload: ${JSON.stringify(kept)}`);

        // Every control stands out 3:1 from the page, in every theme.
        for (const theme of ['green', 'light', 'contrast']) {
            await page.selectOption('#theme', theme);
            const low = await page.evaluate(() => {
                const rgb = (text) => text.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number);
                const luminance = (text) => {
                    const [r, g, b] = rgb(text).map((c) => {
                        const v = c / 255;
                        return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
                    });
                    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
                };
                const ratio = (a, b) => {
                    const [l1, l2] = [luminance(a), luminance(b)].sort((x, y) => y - x);
                    return (l1 + 0.05) / (l2 + 0.05);
                };
                const page = getComputedStyle(document.body).backgroundColor;
                return [...document.querySelectorAll('button, select, input')].filter((control) => control.offsetWidth > 0)
                    .map((control) => ({ control: control.id || control.textContent.trim(),
                                         ratio: ratio(getComputedStyle(control).borderTopColor, page) }))
                    .filter(({ ratio }) => ratio < 3);
            });
            check(low.length === 0, `in the ${theme} theme these controls are faint: ${JSON.stringify(low)}`);
        }
    },

    async background_pace(context, url) {
        // The welcome pause with the page's own timers held back a
        // thousandfold, as a hidden tab's are throttled (by a third, or to
        // once a minute): its waits are timed on the timers' worker, so it
        // ends as in a shown tab. Timed by the page's timers it would last
        // twenty minutes. Its pace shown and hidden is a figure of bench/web.sh.
        const page = await openPage(context, url, { stretchTimers: 1000 });
        await page.keyboard.press('Space');
        await waitForText(page, /\(Edition 1A\)/)
            .catch(() => check(false, "with the page's timers held back the welcome pause did not end"));
        await checkWelcomePause(page, "with the page's timers held back the welcome pause");
    },

    async phone(context, url) {
        // Upright on a touch phone: the rows readable, typed through the
        // input line as a soft keyboard commits text.
        const page = await openPage(context, url);
        const view = await page.evaluate(() => {
            const field = document.getElementById('line-input');
            const box = field.getBoundingClientRect();
            return { width: box.width, height: box.height, caps: field.autocapitalize, spell: field.spellcheck,
                     correct: field.getAttribute('autocorrect') };
        });
        check(view.width >= 120 && view.height >= 20 && view.caps === 'characters' && !view.spell && view.correct === 'off',
              `the input line is ${JSON.stringify(view)}`);
        await page.tap('#log');
        check(await page.evaluate(() => document.activeElement.id) === 'line-input', 'a tap on the game did not focus the input line');
        await page.keyboard.insertText(' ');
        await waitForText(page, /DO YOU NEED INSTRUCTIONS/);
        await page.keyboard.insertText('n');
        await waitForText(page, /YOU ARE IN THE ENTRANCE HALLWAY\.[^]*WHAT DO YOU WANT TO DO *\n\? *\n$/);
        await page.keyboard.insertText('look');
        await page.tap('#line button');
        await waitForText(page, /\? LOOK\n[^]*WHAT DO YOU WANT TO DO *\n\? *\n$/);
        const last = await page.evaluate(() => document.querySelector('#log').lastElementChild.getBoundingClientRect().bottom <=
                                                window.visualViewport.height);
        check(last, 'the prompt is out of view');
        const labels = await page.$$eval('#keys button', (buttons) => buttons.map((button) => button.textContent.trim()));
        check(labels.every((label) => /Sound|pauses|Status/.test(label)), `the F-key buttons say ${JSON.stringify(labels)}`);
        // The rest of the walkthrough, a line and a tap on Enter each, to the winning screen.
        const lines = typedText('walkthrough').split('\r').slice(0, -1);
        lines[0] = lines[0].slice(' N'.length);
        for (const line of lines) {
            await page.keyboard.insertText(line);
            await page.tap('#line button');
        }
        await page.waitForFunction(() => window.pewscramble.ended, null, { timeout: gameTimeoutMs });
        check(/CONGRATULATIONS[^]*TOTAL TIME/.test(await page.evaluate(() => window.pewscramble.transcript())),
              'the phone did not reach the winning screen');

        // Upright and sideways: the rows wrapped at the browser's default
        // size, nothing scrolling sideways, the input line's font 16 px or
        // more (a phone zooms the page to a smaller one as it takes focus),
        // every touch target 44 x 44 px or more. (Firefox reloads the page
        // to turn it: the ended program asks nothing before.)
        for (const [width, height] of [[390, 844], [844, 390]]) {
            await page.setViewportSize({ width, height });
            await waitForText(page, /PRESS <SPACE BAR> TO BEGIN\.|TOTAL TIME/);
            await page.waitForFunction((w) => window.innerWidth === w && document.body.classList.contains('reading'), width)
                .catch(() => check(false, `a ${width} x ${height} phone does not show the reading view`));
            const shown = await page.evaluate(() => ({
                rowPx: parseFloat(getComputedStyle(document.querySelector('#log.reading p')).fontSize),
                fieldPx: parseFloat(getComputedStyle(document.getElementById('line-input')).fontSize),
                sideways: document.documentElement.scrollWidth > window.innerWidth,
                small: [...document.querySelectorAll('button, select, input:not([type="checkbox"]), #settings label')]
                    .map((target) => ({ target: target.id || target.textContent.trim(), box: target.getBoundingClientRect() }))
                    .filter(({ box }) => box.width > 0 && (box.width < 44 || box.height < 44))
                    .map(({ target, box }) => `${target} ${box.width}x${box.height}`),
            }));
            console.log(`phone ${width} x ${height}: the rows at ${shown.rowPx} CSS px, the input line at ${shown.fieldPx}`);
            check(shown.rowPx >= 16 && shown.fieldPx >= 16 && !shown.sideways && shown.small.length === 0,
                  `a ${width} x ${height} phone shows ${JSON.stringify(shown)}`);
        }
        // A+ makes the rows larger in the reading view, A- smaller.
        const rowPx = () => page.evaluate(() => parseFloat(getComputedStyle(document.querySelector('#log.reading p')).fontSize));
        const before = await rowPx();
        await page.tap('#larger');
        const larger = await rowPx();
        await page.tap('#smaller');
        await page.tap('#smaller');
        const smaller = await rowPx();
        check(larger > before && smaller < before, `A+ and A- made the rows of ${before} px ${larger} and ${smaller} px`);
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

    accessibility_checks: (context, url) => accessibilityChecks(context, url, false),
    accessibility_checks_phone: (context, url) => accessibilityChecks(context, url, true),

    async zoom_and_reflow(context, url) {
        // A player's own browser in a window (Xvfb): zoomed with Ctrl-+ on a
        // page of the site before the game's first visit, or with a default
        // font size of 32 px, or in a window of 320 x 256 CSS px. The game's
        // text grows with either setting, and wherever the 80 columns at that
        // size do not fit, the reading view wraps them: never a sideways scroll.
        const cases = [
            { name: '100 %', percent: 100 }, { name: '200 %', percent: 200 }, { name: '400 %', percent: 400 },
            { name: 'a default font of 32 px', percent: 100, defaultFontPx: 32 },
            { name: '320 x 256', percent: 100, size: { width: 320, height: 256 } },
        ];
        const { display, stop } = await startDisplay();
        try {
            for (const shown of cases) {
                const windowed = await launchWindowed(browserName, display, shown);
                try {
                    const { page } = windowed;
                    lastPage = page;
                    await page.goto(`${url}before-the-game`);
                    await zoomTo(page, display, shown.percent);
                    if (shown.size) {
                        await page.setViewportSize(shown.size);
                    }
                    await page.goto(url);
                    await waitForText(page, /PRESS <SPACE BAR> TO BEGIN\./);
                    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
                    Object.assign(shown, await shownText(page), await page.evaluate(() => {
                        const grid = document.querySelector('.xterm-screen').getBoundingClientRect();
                        const log = document.getElementById('log');
                        return {
                            // The part of the 80 columns in sight: all of them, wrapped, in the reading view.
                            columns: document.body.classList.contains('reading')
                                ? Math.min(1, log.clientWidth / log.scrollWidth)
                                : Math.max(0, Math.min(grid.right, window.innerWidth) - Math.max(grid.left, 0)) / grid.width,
                            sideways: document.documentElement.scrollWidth > document.documentElement.clientWidth,
                        };
                    }));
                    shown.devicePx = shown.px * shown.zoom;
                    console.log(`${shown.name}: zoom ${shown.zoom}, the game's text ${shown.devicePx} device px ` +
                                `(${shown.px} CSS px) in the ${shown.reading ? 'reading view' : 'screen'}, ` +
                                `${Math.round(shown.columns * 100)} % of the 80 columns in sight`);
                    check(shown.zoom === shown.percent / 100, `${shown.name}: the zoom is ${shown.zoom}`);
                    check(!shown.sideways && shown.columns === 1 && shown.reading === (shown !== cases[0]),
                          `${shown.name}: ${JSON.stringify(shown)}`);
                    if (shown.percent === 400) {
                        // The keyboard plays in the reading view (the screen is hidden).
                        await page.keyboard.type(' N');
                        await waitForText(page, firstRoom);
                        await page.keyboard.type('LOOK\r');
                        await waitForText(page, /\? LOOK\n[^]*WHAT DO YOU WANT TO DO *\n\? *\n$/);
                    }
                } finally {
                    await windowed.stop();
                }
            }
        } finally {
            stop();
        }
        const plain = cases[0].devicePx;
        for (const [shown, times] of [[cases[1], 1.8], [cases[2], 3.6], [cases[3], 1.8]]) {
            check(shown.devicePx >= times * plain, `at ${shown.name} the text is ${shown.devicePx} device px, ${plain} at 100 %`);
        }
    },

    async captions(context, url) {
        // While a tune plays, a status line outside the screen names it, and
        // it is gone before the text after the tune; with the sound off the
        // tune takes no time, and its name stays up until the next key. Told
        // by the order of what happens, not by how long it takes.
        const page = await openPage(context, url);
        const caption = await page.evaluate(() => {
            const line = document.querySelector('#caption');
            // The caption as each write to the terminal came (by the write's
            // place in recorded.written); each new caption with the writes
            // made before it and whether it shows below the game's rows.
            window.captions = { atWrite: [], shown: [] };
            const { terminal } = window.pewscramble;
            const write = terminal.write.bind(terminal);
            terminal.write = (data, callback) => {
                window.captions.atWrite[window.recorded.written.length] = line.textContent;
                write(data, callback);
            };
            const underTheRows = () => {
                const text = document.createRange();
                text.selectNodeContents(line);
                const box = text.getBoundingClientRect();
                const rows = document.querySelector('#screen .xterm-screen').getBoundingClientRect();
                return box.height > 0 && box.top >= rows.bottom - 1 && box.bottom <= window.innerHeight &&
                       getComputedStyle(line).visibility === 'visible';
            };
            new MutationObserver(() => line.textContent && window.captions.shown.push({
                text: line.textContent, written: window.recorded.written.join(''), underTheRows: underTheRows(),
            })).observe(line, { childList: true, characterData: true, subtree: true });
            return { role: line.getAttribute('role'), inScreen: document.querySelector('#screen').contains(line),
                     hidden: line.closest('[hidden], [aria-hidden="true"]') !== null };
        });
        check(caption.role === 'status' && !caption.inScreen && !caption.hidden,
              `the caption line is ${JSON.stringify(caption)}`);
        const named = "♪ The monster's tune";
        const toTheMonster = 'N\rW\rW\rW\rEXAMINE MIRROR\r';
        const captions = () => page.evaluate(() => window.captions);
        // The caption up as the last write holding the question came.
        const atQuestion = () => page.evaluate(() => window.captions.atWrite[
            window.recorded.written.findLastIndex((data) => data.includes('PLAY AGAIN'))]);

        await page.keyboard.type(` N${toTheMonster}`);
        await waitForText(page, /PLAY AGAIN \? \(Y\/N\)/);
        const heard = await captions();
        check(heard.shown.length === 1 && heard.shown[0].text === named && heard.shown[0].underTheRows,
              `while the sound was on the captions were ${JSON.stringify(heard.shown.map(({ written, ...shown }) => shown))}`);
        check(/YOU LOSE\.\r?\n$/.test(heard.shown[0].written),
              `the caption came after ${JSON.stringify(heard.shown[0].written.slice(-40))}, not right after YOU LOSE.`);
        const heardAtQuestion = await atQuestion();
        check(heardAtQuestion === '', `the question came with the caption "${heardAtQuestion}" up`);

        // The sound off (F1, with the next Enter): the caption at the question, gone with the answer.
        await page.keyboard.type('Y');
        await waitForText(page, /YOU ARE IN THE ENTRANCE HALLWAY\.[^]*WHAT DO YOU WANT TO DO *\n\? *\n$/);
        await page.keyboard.press('F1');
        await page.keyboard.type(toTheMonster);
        await page.waitForFunction(() => window.pewscramble.transcript().split('PLAY AGAIN').length === 3);
        const skipped = await captions();
        check(skipped.shown.length === 2 && skipped.shown[1].text === named,
              `with the sound off the captions were ${JSON.stringify(skipped.shown.map(({ text }) => text))}`);
        const skippedAtQuestion = await atQuestion();
        check(skippedAtQuestion === named, `with the sound off the question came with the caption "${skippedAtQuestion}"`);
        await page.keyboard.type('N');
        await page.waitForFunction(() => window.pewscramble.ended);
        check(await page.evaluate(() => document.querySelector('#caption').textContent) === '',
              'the caption stayed up after the answer');
        check(page.errors.length === 0, `page errors: ${page.errors.join('; ')}`);
    },

    async time_limit(context, url) {
        // The page's time limit goes to the game: the last instruction page
        // states it and the game runs out of time by it.
        const prompts = async (page) => ((await page.evaluate(() => window.pewscramble.transcript()))
            .match(/WHAT DO YOU WANT TO DO/g) ?? []).length;
        // Past the limit's first minute at the first prompt, then a command.
        const playAMinuteAndASecond = async (page) => {
            await waitForText(page, /WHAT DO YOU WANT TO DO *\n\? *\n$/);
            await page.evaluate(() => {
                window.steadyShiftMs += 61000;
            });
            await page.keyboard.type('LOOK\r');
        };

        const page = await openPage(context, url, { settings: { minutes: 1 }, shiftSteadyClock: true });
        check(await page.inputValue('#minutes') === '1', 'the stored time limit is not shown');
        await page.keyboard.type(' YCCCCCC');
        await waitForText(page, / {28}1 MINUTE\. {6}AND/);
        await page.keyboard.type('S');
        await playAMinuteAndASecond(page);
        await waitForText(page, /THE TIME HAS JUST RUN OUT\./);
        await page.waitForFunction(() => window.pewscramble.ended);

        // Minutes typed and left with Tab: a whole number in the game's range
        // is saved as the game takes it, anything else is not, and a message
        // beside the field says why (a good value first, each time).
        const typeMinutes = async (text) => {
            await page.focus('#minutes');
            await page.evaluate(() => document.getElementById('minutes').select());
            await page.keyboard.press('Backspace');
            await page.keyboard.type(text);
            await page.keyboard.press('Tab');
        };
        const minutesShown = () => page.evaluate(() => {
            const field = document.getElementById('minutes').getBoundingClientRect();
            const message = document.getElementById('minutes-message');
            const box = message.getBoundingClientRect();
            return {
                value: document.getElementById('minutes').value,
                saved: JSON.parse(localStorage.getItem('pewscramble.settings')).minutes,
                invalid: document.getElementById('minutes').getAttribute('aria-invalid'),
                message: message.checkVisibility() && box.width > 0 ? message.textContent : '',
                beside: box.top < field.bottom && box.bottom > field.top,
                sideways: document.documentElement.scrollWidth > document.documentElement.clientWidth,
            };
        });
        const { min, max } = timeLimitRange;
        const field = await page.evaluate(() => {
            const { min, max } = document.getElementById('minutes');
            return { min, max };
        });
        check(field.min === String(min) && field.max === String(max),
              `the field's range ${JSON.stringify(field)} is not the game's, ${min} to ${max}`);
        const goodMinutes = 7;
        for (const [typed, taken] of [[min - 1], [max + 1], ['-5'], ['2.5'], ['abc'], [''], ['1e2', 100], [max, max], [min, min]]) {
            await typeMinutes(String(goodMinutes));
            await typeMinutes(String(typed));
            const shown = await minutesShown();
            const expected = taken ? { value: String(taken), saved: taken, invalid: 'false', message: '' }
                : { saved: goodMinutes, invalid: 'true', beside: true, sideways: false };
            check(Object.entries(expected).every(([key, value]) => shown[key] === value) &&
                  (taken || new RegExp(`\\b${min}\\b.*\\b${max}\\b`).test(shown.message)),
                  `minutes typed ${JSON.stringify(typed)} show ${JSON.stringify(shown)}`);
        }
        // The message in a small window, and the note that a change waits
        // for the next start, in sight.
        await typeMinutes('0');
        await page.setViewportSize({ width: 320, height: 256 });
        await page.waitForFunction(() => window.innerWidth === 320 && document.body.classList.contains('reading'));
        const small = await minutesShown();
        check(small.message && !small.sideways, `in a 320 x 256 window the message shows ${JSON.stringify(small)}`);
        await page.setViewportSize({ width: 1280, height: 720 });
        const note = await page.evaluate(() => {
            const hint = document.getElementById('minutes-hint');
            return hint.checkVisibility() && hint.getBoundingClientRect().width > 100 ? hint.textContent : '';
        });
        check(/next start/.test(note), `the note on when a time limit applies shows ${JSON.stringify(note)}`);

        // Two minutes chosen before the next start: the same wait leaves time.
        await page.fill('#minutes', '2');
        await page.dispatchEvent('#minutes', 'change');
        await page.click('#again');
        await waitForText(page, /PRESS <SPACE BAR> TO BEGIN\./);
        await page.keyboard.type(' N');
        await playAMinuteAndASecond(page);
        await waitForText(page, /\? LOOK\n[^]*WHAT DO YOU WANT TO DO *\n\? *\n$/);
        check(await prompts(page) === 2 && !(await page.evaluate(() => window.pewscramble.ended)),
              'a two-minute game ran out of time after a minute');
        check(JSON.parse(await page.evaluate(() => localStorage.getItem('pewscramble.settings'))).minutes === 2,
              'the chosen time limit is not remembered');
    },
};

if (name === '--list') {
    console.log(Object.keys(tests).join('\n'));
    process.exit(0);
}
check(tests[name], `no such test: ${name}`);
// The browser each test needs beyond a desktop's.
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const contextOptions = { phone, accessibility_checks_phone: phone };
const server = await serveSite(site);
const browser = await launchBrowser(browserName, contextOptions[name]);
try {
    await tests[name](browser.context, server.url, server);
    console.log(`PASS ${name} in ${browserName}`);
} catch (error) {
    console.log(`FAIL ${name} in ${browserName}: ${error.stack}`);
    const shown = await lastPage?.evaluate(() => window.pewscramble.transcript()).catch(() => null);
    if (shown) {
        console.log(`The last rows shown:\n${shown.split('\n').slice(-15).join('\n')}`);
    }
    process.exitCode = 1;
} finally {
    await browser.stop();
    await server.stop();
}
