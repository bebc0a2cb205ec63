// The browser edition's figures, in headless Chromium (medians; the machine
// may be busy, so read them with their spread):
//   node web/bench/web.mjs [site folder, default build-web/site] [pewscramble_script_keys,
//   default build/tests/pewscramble_script_keys]
// - the site's size, total and gzipped, and the wasm's;
// - the start (start-up.mjs): the opening notice shown on a later visit from
//   the service worker, offline, and on a first visit over an emulated slow
//   network, against a static page holding the notice's rows (and the page
//   writing them into xterm.js), each with its target; and where the game's
//   time goes, stage by stage;
// - CPU of all of Chromium's processes waiting for a key, at the prompt, and
//   during the welcome pause;
// - the welcome pause's length, in a shown tab and with a hidden tab's timers
//   (a third late), and the winning tunes' against their samples.
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, rmSync } from 'node:fs';
import { loadavg } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { launch, serve, site as defaultSite, waitForText } from '../tests/browser.mjs';
import { noticeRows, staticSite, terminalSite } from './baselines.mjs';
import { median } from './median.mjs';
import { browserProcesses } from './processes.mjs';
import { recorder } from './recorder.mjs';
import { startFigures } from './start-up.mjs';

const site = process.argv[2] ?? defaultSite;
// What a golden script types, as the browser tests read it.
const keysTool = process.argv[3] ?? 'build/tests/pewscramble_script_keys';
const golden = fileURLToPath(new URL('../../tests/golden/', import.meta.url));
const loads = 9;
const firstVisits = 5;
// A slow mobile network: 1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip.
const slowNetwork = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
// The most the game's notice may take against the static page's: a later
// visit, an offline start, and a first visit over the slow network less
// the time the game's extra bytes take over it.
const startTargets = { later: 2, offline: 2, first: 1.5 };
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

const range = (values) => `${Math.min(...values).toFixed(1)}..${Math.max(...values).toFixed(1)}`;
const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
const loadAverage = () => loadavg().map((load) => load.toFixed(1)).join(' ');
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Site sizes
function siteSizes() {
    let total = 0;
    let gzipped = 0;
    const sizes = {};
    // The files themselves, not the precompressed copies beside them.
    for (const name of readdirSync(site).filter((file) => !/\.(gz|br)$/.test(file))) {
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

// CPU seconds used so far by Chromium, by process type (browser, renderer,
// gpu-process, utility...): the processes started with this profile and all
// their descendants.
function chromiumCpuSeconds(profile) {
    const processes = browserProcesses(profile, (pid, fields) => ({ ticks: Number(fields[11]) + Number(fields[12]) }))
        .map((p) => ({ ...p, type: p.cmdline.match(/--type=([\w-]+)/)?.[1] ?? 'browser' }));
    const seconds = { all: 0, byPid: new Map() };
    for (const p of processes) {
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

console.log(`load average ${loadAverage()} at the start`);
siteSizes();

const rows = noticeRows();
const staticFolder = staticSite(rows);
const terminalFolder = terminalSite(site, rows);
const gameServer = await serve(site);
const staticServer = await serve(staticFolder);
const terminalServer = await serve(terminalFolder);
let browser;
try {
    await startFigures({ game: gameServer.url, static: staticServer.url, terminal: terminalServer.url },
                       { rounds: loads, firstRounds: firstVisits, network: slowNetwork,
                         networkName: '1.6 Mbit/s and 150 ms', targets: startTargets });
    console.log(`load average ${loadAverage()} after the start's figures`);

    browser = await launch();
    const { context, profile } = browser;
    const terminalPage = await open(context, terminalServer.url);
    const terminalShare = await cpuShare(profile, keyWaitSeconds);
    await terminalPage.close();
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
                `the xterm.js page ${shares(terminalShare)} (${keyWaitSeconds} s)`);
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
    await browser?.stop();
    gameServer.stop();
    staticServer.stop();
    terminalServer.stop();
    rmSync(staticFolder, { recursive: true, force: true });
    rmSync(terminalFolder, { recursive: true, force: true });
}
console.log(`load average ${loadAverage()} at the end`);
