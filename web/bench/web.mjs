// The browser edition's figures, in headless Chromium (medians; the machine
// may be busy, so read them with their spread):
//   node web/bench/web.mjs [site folder, default build-web/site] [pewscramble_script_keys,
//   default build/tests/pewscramble_script_keys]
// - the site's size, total and gzipped, and the wasm's;
// - navigation to the opening notice written, against the same page writing
//   the notice's rows as static text (the floor: HTML, CSS and xterm.js);
// - over an emulated slow network, a first visit to the notice (with and
//   without the compressed copies) and a later one from the service worker,
//   each against the floor served the same way;
// - CPU of all of Chromium's processes waiting for a key, at the prompt, and
//   during the welcome pause;
// - the welcome pause's length, in a shown tab and with a hidden tab's timers
//   (a third late), and the winning tunes' against their samples.
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { launch, serve, site as defaultSite, waitForText } from '../tests/browser.mjs';

const site = process.argv[2] ?? defaultSite;
// What a golden script types, as the browser tests read it.
const keysTool = process.argv[3] ?? 'build/tests/pewscramble_script_keys';
const golden = fileURLToPath(new URL('../../tests/golden/', import.meta.url));
const webDir = fileURLToPath(new URL('..', import.meta.url));
const loads = 9;
const firstVisits = 5;
// A slow mobile network: 1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip.
const slowNetwork = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const pauseRuns = 8;
const pauseMeasureFromMs = 200;
const pauseMeasureMs = 800;
const walkthroughRuns = 2;
const keyWaitSeconds = 30;
const promptWaitSeconds = 60;
const welcomePauseMs = 1200;
const hiddenTabTimerStretch = 1.3; // a hidden tab's timers fire about a third late
const sampleRateHz = 48000;
const clockTicksPerSecond = 100; // USER_HZ, the unit of /proc/<pid>/stat times
const audioRestMs = 3000; // how long the page's audio runs after a sound or the first key

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const range = (values) => `${Math.min(...values).toFixed(1)}..${Math.max(...values).toFixed(1)}`;
const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Site sizes
function siteSizes() {
    let total = 0;
    let gzipped = 0;
    const sizes = {};
    // The files themselves, not the precompressed copies beside them.
    for (const name of readdirSync(site).filter((name) => !/\.(gz|br)$/.test(name))) {
        const bytes = readFileSync(join(site, name));
        const packed = gzipSync(bytes, { level: 9 }).length;
        sizes[name] = { bytes: bytes.length, packed };
        total += bytes.length;
        gzipped += packed;
    }
    console.log(`site: ${kib(total)} in ${Object.keys(sizes).length} files, ${kib(gzipped)} gzipped (-9)`);
    const wasm = sizes['pewscramble.wasm'];
    console.log(`  pewscramble.wasm ${kib(wasm.bytes)}, ${kib(wasm.packed)} gzipped`);
    for (const [name, { bytes, packed }] of Object.entries(sizes)) {
        if (name !== 'pewscramble.wasm') {
            console.log(`  ${name} ${kib(bytes)}, ${kib(packed)} gzipped`);
        }
    }
}

// The floor: the same page, whose script writes the notice's rows at once.
function floorSite() {
    const folder = mkdtempSync(join(tmpdir(), 'pewscramble-floor-'));
    // Without the copies of the page it rewrites.
    cpSync(site, folder, { recursive: true, filter: (path) => !/(index\.html|sw\.js)\.(gz|br)$/.test(path) });
    const transcript = readFileSync(join(golden, 'walkthrough.transcript'), 'utf8').split('\n');
    const notice = transcript.slice(0, transcript.findIndex((row) => row.includes('TO BEGIN')) + 1)
        .filter((row) => row !== '[CLEAR]|').map((row) => row.replace(/\|$/, ''));
    writeFileSync(join(folder, 'index.html'), readFileSync(join(site, 'index.html'), 'utf8')
        .replace('src="app.js"', 'src="floor.js"'));
    writeFileSync(join(folder, 'floor.js'), `import { Terminal } from './xterm.mjs';
const terminal = new Terminal({ cols: 80, rows: 25, convertEol: true, fontSize: 16,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", ui-monospace, monospace' });
terminal.open(document.getElementById('screen'));
window.pewscramble = { terminal, transcript: () => '', ended: false };
terminal.focus();
terminal.write(${JSON.stringify(notice.join('\n') + '\n')});
navigator.serviceWorker.register('sw.js');
`);
    // Its service worker keeps its own files, compressed as the game's are.
    const worker = join(folder, 'sw.js');
    const files = JSON.parse(readFileSync(worker, 'utf8').match(/^const files = (\[.*\]);$/m)[1]);
    execFileSync(process.execPath, [join(webDir, 'stamp-worker.mjs'), join(webDir, 'sw.js'), folder, worker,
                                    ...files, 'floor.js']);
    execFileSync(process.execPath, [join(webDir, 'compress.mjs'), ...['index.html', 'floor.js', 'sw.js']
        .map((name) => join(folder, name))]);
    return folder;
}

// A copy of a site without its compressed copies.
function uncompressed(folder) {
    const copy = mkdtempSync(join(tmpdir(), 'pewscramble-plain-'));
    cpSync(folder, copy, { recursive: true, filter: (path) => !/\.(gz|br)$/.test(path) });
    return copy;
}

// Records in the page how often it asks to be woken up, when each write to the terminal came (and the notice
// was written), and when each sound started and how many samples it had.
// With stretchTimers the page's own timers fire that many times late, as a
// hidden tab's do.
function recorder({ stretchTimers = 1 } = {}) {
    window.recorded = { writes: [], sounds: [], noticeMs: null, wakeUps: 0 };
    // Timers and animation frames asked for: how often the page wakes up.
    for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame']) {
        const original = window[name];
        window[name] = (...args) => {
            window.recorded.wakeUps += 1;
            if (name === 'setTimeout') {
                args[1] = (args[1] ?? 0) * stretchTimers;
            }
            return original(...args);
        };
    }
    const decoder = new TextDecoder();
    Object.defineProperty(window, 'pewscramble', {
        configurable: true,
        set(hook) {
            Object.defineProperty(window, 'pewscramble', { value: hook, writable: true, configurable: true });
            const { terminal } = hook;
            const write = terminal.write.bind(terminal);
            terminal.write = (data, callback) => {
                const text = typeof data === 'string' ? data : decoder.decode(data);
                window.recorded.writes.push({ at: performance.now(), text });
                write(data, () => {
                    if (window.recorded.noticeMs === null && text.includes('TO BEGIN')) {
                        window.recorded.noticeMs = performance.now();
                    }
                    callback?.();
                });
            };
        },
    });
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
        window.recorded.sounds.push({ at: performance.now(), count: this.buffer.length });
        return start.apply(this, args);
    };
}

// In the page: the welcome pause, from the game's write before it to the one after it.
function welcomePauseLength() {
    const { writes } = window.recorded;
    const after = writes.findIndex((write) => write.text.includes('(Edition 1A)'));
    return writes[after].at - writes[after - 1].at;
}

async function open(context, url, options = {}) {
    const page = await context.newPage();
    await page.addInitScript(recorder, options);
    await page.goto(url);
    await page.waitForFunction(() => window.recorded.noticeMs !== null, null, { timeout: 30000 });
    return page;
}

// One visit over the slow network: the time to the notice written, and the
// bytes that came over the network meanwhile.
async function slowVisit(context, url) {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    let bytes = 0;
    cdp.on('Network.loadingFinished', ({ encodedDataLength }) => {
        bytes += encodedDataLength;
    });
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', slowNetwork);
    await page.addInitScript(recorder);
    await page.goto(url);
    await page.waitForFunction(() => window.recorded.noticeMs !== null, null, { timeout: 60000, polling: 'raf' });
    const noticeMs = await page.evaluate(() => window.recorded.noticeMs);
    const controlled = await page.evaluate(() => navigator.serviceWorker.controller !== null);
    return { page, noticeMs, bytes, controlled };
}

// First visits, each in a browser of its own: { ms, bytes } medians.
async function firstVisitFigures(url) {
    const times = [];
    const sizes = [];
    for (let i = 0; i < firstVisits; ++i) {
        const fresh = await launch();
        try {
            const visit = await slowVisit(fresh.context, url);
            times.push(visit.noticeMs);
            sizes.push(visit.bytes);
        } finally {
            await fresh.stop();
        }
    }
    return { ms: median(times), bytes: median(sizes), times };
}

// Later visits: the site kept by its service worker after a first one.
async function laterVisitTimes(url) {
    const browser = await launch();
    try {
        const first = await slowVisit(browser.context, url);
        await first.page.evaluate(() => navigator.serviceWorker.ready);
        await first.page.close();
        const times = [];
        for (let i = 0; i < loads; ++i) {
            const visit = await slowVisit(browser.context, url);
            if (!visit.controlled) {
                throw new Error(`${url} was not loaded from its service worker`);
            }
            times.push(visit.noticeMs);
            await visit.page.close();
        }
        return times;
    } finally {
        await browser.stop();
    }
}

// The first and later visits of the game and of the floor over the slow network.
async function slowNetworkFigures(gameUrl, floorUrl, plainGameUrl, plainFloorUrl) {
    const transferMs = (bytes) => (bytes / slowNetwork.downloadThroughput) * 1000;
    for (const [what, game, floor] of [['compressed', gameUrl, floorUrl], ['uncompressed', plainGameUrl, plainFloorUrl]]) {
        const ours = await firstVisitFigures(game);
        const still = await firstVisitFigures(floor);
        // The aim: 1.5 times the static page, plus the time the game's
        // bytes beyond the static page's take at the network's rate.
        const extraMs = transferMs(ours.bytes - still.bytes);
        console.log(`first visit, ${what}, over 1.6 Mbit/s and 150 ms: the notice at ${ours.ms.toFixed(0)} ms ` +
                    `(${range(ours.times)}, ${kib(ours.bytes)}), static page ${still.ms.toFixed(0)} ms ` +
                    `(${range(still.times)}, ${kib(still.bytes)}); the ${kib(ours.bytes - still.bytes)} more take ` +
                    `${extraMs.toFixed(0)} ms: (game - that) / static ${((ours.ms - extraMs) / still.ms).toFixed(2)} ` +
                    `(aim at most 1.5; ${firstVisits} visits each, a fresh browser each)`);
    }
    const ours = await laterVisitTimes(gameUrl);
    const still = await laterVisitTimes(floorUrl);
    console.log(`later visit from the service worker over the same network: the notice at ${median(ours).toFixed(1)} ms ` +
                `(${range(ours)}), static page ${median(still).toFixed(1)} ms (${range(still)}), ` +
                `ratio ${(median(ours) / median(still)).toFixed(2)} (aim at most 1.2; ${loads} loads each)`);
}

async function noticeTimes(context, url) {
    const times = [];
    for (let i = 0; i < loads; ++i) {
        const page = await open(context, url);
        times.push(await page.evaluate(() => window.recorded.noticeMs));
        await page.close();
    }
    return times;
}

// CPU seconds used so far by Chromium, by process type (browser, renderer,
// gpu-process, utility...): the processes started with this profile and all
// their descendants.
function chromiumCpuSeconds(profile) {
    const processes = [];
    for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
        try {
            const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
            const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
            const cmdline = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
            processes.push({ pid, parent: fields[1], ticks: Number(fields[11]) + Number(fields[12]),
                             ours: cmdline.includes(profile),
                             type: cmdline.match(/--type=([\w-]+)/)?.[1] ?? 'browser' });
        } catch {
            // gone meanwhile
        }
    }
    const ours = new Set(processes.filter((p) => p.ours).map((p) => p.pid));
    for (let grown = true; grown;) {
        grown = false;
        for (const p of processes) {
            if (!ours.has(p.pid) && ours.has(p.parent)) {
                ours.add(p.pid);
                grown = true;
            }
        }
    }
    const seconds = { all: 0, byPid: new Map() };
    for (const p of processes.filter((q) => ours.has(q.pid))) {
        seconds[p.type] = (seconds[p.type] ?? 0) + p.ticks / clockTicksPerSecond;
        seconds.all += p.ticks / clockTicksPerSecond;
        seconds.byPid.set(p.pid, p.ticks / clockTicksPerSecond);
    }
    return seconds;
}

// The CPU seconds used between two readings by the processes of the second
// (one that has ended meanwhile, as a service worker's may, takes its
// seconds with it and is left out).
function cpuSecondsBetween(before, after) {
    let used = 0;
    for (const [pid, seconds] of after.byPid) {
        used += seconds - (before.byPid.get(pid) ?? 0);
    }
    return used;
}

// The share of a core each type of process used over the next seconds.
async function cpuShare(profile, seconds) {
    const before = chromiumCpuSeconds(profile);
    await sleep(seconds * 1000);
    const after = chromiumCpuSeconds(profile);
    return Object.fromEntries(Object.keys(after).filter((type) => type !== 'byPid').map((type) =>
        [type, ((after[type] - (before[type] ?? 0)) / seconds) * 100]));
}

const shares = (share) => `${share.all.toFixed(2)} % (renderer ${(share.renderer ?? 0).toFixed(2)})`;

siteSizes();

const floor = floorSite();
const plainSite = uncompressed(site);
const plainFloor = uncompressed(floor);
const gameServer = await serve(site);
const floorServer = await serve(floor);
const plainGameServer = await serve(plainSite);
const plainFloorServer = await serve(plainFloor);
try {
    await slowNetworkFigures(gameServer.url, floorServer.url, plainGameServer.url, plainFloorServer.url);
} finally {
    plainGameServer.stop();
    plainFloorServer.stop();
    rmSync(plainSite, { recursive: true, force: true });
    rmSync(plainFloor, { recursive: true, force: true });
}
const browser = await launch();
try {
    const { context, profile } = browser;
    await noticeTimes(context, gameServer.url); // one round to warm up
    const game = await noticeTimes(context, gameServer.url);
    const still = await noticeTimes(context, floorServer.url);
    console.log(`navigation to the notice written: ${median(game).toFixed(1)} ms (${range(game)}), ` +
                `static page ${median(still).toFixed(1)} ms (${range(still)}), ` +
                `ratio ${(median(game) / median(still)).toFixed(2)} (${loads} loads each)`);

    const floorPage = await open(context, floorServer.url);
    const floorShare = await cpuShare(profile, keyWaitSeconds);
    await floorPage.close();
    const page = await open(context, gameServer.url);
    await sleep(audioRestMs + 1000); // a context that ran by itself rests
    const wakeUps = () => page.evaluate(() => window.recorded.wakeUps);
    const beforeKey = await wakeUps();
    const keyShare = await cpuShare(profile, keyWaitSeconds);
    const keyWakeUps = (await wakeUps()) - beforeKey;
    await page.keyboard.type(' N');
    await waitForText(page, /WHAT DO YOU WANT TO DO *\n\? *\n$/);
    await sleep(audioRestMs + 1000); // the audio, asked to run by the first key, rests
    const beforePrompt = await wakeUps();
    const promptShare = await cpuShare(profile, promptWaitSeconds);
    const promptWakeUps = (await wakeUps()) - beforePrompt;
    await page.close();
    console.log(`CPU of all Chromium's processes, % of a core: waiting for a key ${shares(keyShare)} ` +
                `(${keyWaitSeconds} s), at the prompt ${shares(promptShare)} (${promptWaitSeconds} s); ` +
                `the static page ${shares(floorShare)} (${keyWaitSeconds} s)`);
    console.log(`timers and animation frames the page asked for meanwhile: ${keyWakeUps} waiting for a key, ` +
                `${promptWakeUps} at the prompt`);

    // The welcome pause's CPU from 200 ms after Space (the welcome screen
    // drawn) to 200 ms before its end, added up over the runs.
    const pauses = [];
    let pauseCpu = 0;
    for (let i = 0; i < pauseRuns; ++i) {
        const welcome = await open(context, gameServer.url);
        await sleep(500);
        await welcome.keyboard.press('Space');
        await sleep(pauseMeasureFromMs);
        const before = chromiumCpuSeconds(profile);
        await sleep(pauseMeasureMs);
        pauseCpu += cpuSecondsBetween(before, chromiumCpuSeconds(profile));
        await waitForText(welcome, /\(Edition 1A\)/);
        pauses.push(await welcome.evaluate(welcomePauseLength));
        await welcome.close();
    }
    const pauseShare = (pauseCpu / ((pauseRuns * pauseMeasureMs) / 1000)) * 100;
    console.log(`CPU of all Chromium's processes during the welcome pause: ${pauseShare.toFixed(1)} % ` +
                `of a core (${pauseRuns} runs of ${pauseMeasureMs} ms)`);
    // The same pause with a hidden tab's timers: the page times it on a worker's.
    const hiddenPauses = [];
    for (let i = 0; i < pauseRuns; ++i) {
        const welcome = await open(context, gameServer.url, { stretchTimers: hiddenTabTimerStretch });
        await welcome.keyboard.press('Space');
        await waitForText(welcome, /\(Edition 1A\)/);
        hiddenPauses.push(await welcome.evaluate(welcomePauseLength));
        await welcome.close();
    }
    const over = (lengths) => `${(((median(lengths) - welcomePauseMs) / welcomePauseMs) * 100).toFixed(2)} %`;
    console.log(`welcome pause: ${median(pauses).toFixed(1)} ms (${range(pauses)}) for ${welcomePauseMs} ms, ` +
                `${over(pauses)}; with a hidden tab's timers (${hiddenTabTimerStretch} times as long) ` +
                `${median(hiddenPauses).toFixed(1)} ms (${range(hiddenPauses)}), ${over(hiddenPauses)}`);

    // The four winning tunes of the walkthrough, typed ahead: each holds the
    // game from the write before it to the next.
    const typed = execFileSync(keysTool, [join(golden, 'walkthrough.script')], { encoding: 'utf8' });
    const tunes = [];
    for (let i = 0; i < walkthroughRuns; ++i) {
        const walk = await open(context, gameServer.url);
        await walk.keyboard.type(typed);
        await walk.waitForFunction(() => window.pewscramble.ended, null, { timeout: 120000 });
        const { writes, sounds } = await walk.evaluate(() => window.recorded);
        // From the game's last write before the sound (it writes what it
        // has before it waits) to its next one.
        for (const sound of sounds) {
            const next = writes.findIndex((write) => write.at > sound.at);
            tunes.push({ lengthMs: (sound.count / sampleRateHz) * 1000, heldMs: writes[next].at - writes[next - 1].at });
        }
        await walk.close();
    }
    const overs = tunes.map((tune) => tune.heldMs - tune.lengthMs);
    console.log(`tunes: held the game ${median(tunes.map((t) => t.heldMs)).toFixed(1)} ms for ` +
                `${median(tunes.map((t) => t.lengthMs)).toFixed(1)} ms of samples; over by ` +
                `${median(overs).toFixed(1)} ms (${range(overs)}, ${tunes.length} tunes)`);
} finally {
    await browser.stop();
    gameServer.stop();
    floorServer.stop();
    rmSync(floor, { recursive: true, force: true });
}
