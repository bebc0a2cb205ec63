// The start of a page, as web/bench/web.mjs measures it in Chromium: when
// the notice is shown, and the stages of the page's start before it.
//
// The notice counts as shown from the first frame in which a visible
// element (not the accessible log's, nor the words said beside it) holds its
// last row: on every page by the same method, whether the rows are
// xterm.js's or the HTML's own. Each frame is looked at after its
// animation-frame callbacks have run (a ResizeObserver's first report comes
// after them, before the frame is painted), so a page drawing in an
// animation frame is seen in that frame; its time is taken then. (The
// animation-frame time is the frame's start, which on a busy main thread
// comes before tasks that the frame, run later, shows.)
//
// The stages: the page's own marks (pewscramble:<stage>, web/page/app.js), the
// wasm's compile and instantiation as the page's glue asks them of
// WebAssembly, navigation timing, each file's resource timing, first
// paint and first contentful paint.
import { launch } from '../tests/browser.mjs';
import { noticeEnd } from './baselines.mjs';
import { recorder } from './recorder.mjs';
import { median } from './median.mjs';

// Runs in the page before its scripts (an init script): window.started
// gains shownMs and shownIn, and the WebAssembly calls are marked.
export function watchStart({ needle, unseen }) {
    const started = { shownMs: null };
    window.started = started;
    const nextFrame = requestAnimationFrame.bind(window); // the page's own may be wrapped
    for (const name of ['compileStreaming', 'compile', 'instantiateStreaming', 'instantiate']) {
        const original = WebAssembly[name];
        WebAssembly[name] = function (...args) {
            performance.mark(`wasm:${name}`);
            return original.apply(this, args).then((result) => {
                performance.mark(`wasm:${name} done`);
                return result;
            });
        };
    }
    // The text of a node but that of the unseen elements within it.
    const textOf = (node) => (node.nodeType === Node.TEXT_NODE ? node.data
        : node.nodeType !== Node.ELEMENT_NODE || unseen.includes(node.id) ? ''
        : [...node.childNodes].map(textOf).join(''));
    // The innermost elements whose text holds the needle.
    const holders = (element) => {
        const inner = [...element.children].filter((child) => textOf(child).includes(needle));
        return inner.length > 0 ? inner.flatMap(holders) : textOf(element).includes(needle) ? [element] : [];
    };
    const seen = (element) => {
        const box = element.getBoundingClientRect();
        return element.checkVisibility({ opacityProperty: true, visibilityProperty: true }) &&
               box.width > 1 && box.height > 1 && box.right > 0 && box.bottom > 0 &&
               box.left < innerWidth && box.top < innerHeight;
    };
    // The element seen holding it, as "div in #screen".
    const shownIn = () => {
        const holder = document.body?.textContent.includes(needle) && holders(document.body).find(seen);
        const named = holder?.closest('[id]');
        return holder && `${holder.localName}${named === holder ? `#${holder.id}` : named ? ` in #${named.id}` : ''}`;
    };
    const frame = () => {
        if (started.shownMs !== null) {
            return;
        }
        nextFrame(frame);
        const observer = new ResizeObserver(() => {
            observer.disconnect();
            const holder = started.shownMs === null && shownIn();
            if (holder) {
                started.shownMs = performance.now();
                started.shownIn = holder;
            }
        });
        observer.observe(document.documentElement);
    };
    nextFrame(frame);
}

// In the page, once the notice is shown: the times of its stages, in ms
// from the navigation's start, by name.
export function stageTimes() {
    const times = {};
    const [navigation] = performance.getEntriesByType('navigation');
    for (const name of ['responseStart', 'responseEnd', 'domInteractive', 'domContentLoadedEventEnd',
                        'loadEventEnd']) {
        if (navigation[name] > 0) {
            times[`navigation ${name}`] = navigation[name];
        }
    }
    for (const { name, startTime } of performance.getEntriesByType('paint')) {
        times[name] = startTime;
    }
    for (const { name, startTime } of performance.getEntriesByType('mark')) {
        times[name.replace(/^pewscramble:/, 'page: ')] = startTime;
    }
    for (const { name, startTime, responseEnd } of performance.getEntriesByType('resource')) {
        const file = new URL(name).pathname.replace(/.*\//, '');
        times[`fetch ${file}`] = [startTime, responseEnd];
    }
    times['notice shown'] = window.started.shownMs;
    if (window.recorded?.noticeMs) {
        times['notice written'] = window.recorded.noticeMs;
    }
    return times;
}

// The elements that hold the game's text without showing it: the accessible
// log and what is said beside it.
const unseen = ['log', 'heard'];
const visitTimeoutMs = 60000;

const range = (values) => `${Math.min(...values).toFixed(0)}..${Math.max(...values).toFixed(0)}`;

// One visit to page ({ url, awaits: the stages to wait for }) in context,
// over network (CDP's conditions, the browser's cache off) if given: the
// times of its stages, the bytes that came over the network meanwhile, and
// whether its service worker answered and the network was there.
async function visit(context, page, network) {
    const tab = await context.newPage();
    try {
        const cdp = await context.newCDPSession(tab);
        let bytes = 0;
        cdp.on('Network.loadingFinished', ({ encodedDataLength }) => {
            bytes += encodedDataLength;
        });
        await cdp.send('Network.enable');
        if (network) {
            await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
            await cdp.send('Network.emulateNetworkConditions', network);
        }
        await tab.addInitScript(watchStart, { needle: noticeEnd, unseen });
        await tab.addInitScript(recorder);
        await tab.addInitScript(`window.stageTimes = ${stageTimes}`);
        await tab.goto(page.url);
        await tab.waitForFunction((awaited) => {
            const times = window.started.shownMs === null ? {} : window.stageTimes();
            return awaited.every((stage) => stage in times);
        }, [...page.awaits, 'notice shown', 'first-contentful-paint'], { timeout: visitTimeoutMs });
        const times = await tab.evaluate(() => window.stageTimes());
        const { controlled, online, shownIn } = await tab.evaluate(() => ({
            controlled: navigator.serviceWorker.controller !== null,
            online: navigator.onLine,
            shownIn: window.started.shownIn,
        }));
        return { times, bytes, controlled, online, shownIn };
    } finally {
        await tab.close();
    }
}

// The pages in another order each round, so that none always comes first.
const inTurn = (pages, round) => pages.map((_, i) => pages[(i + round) % pages.length]);

// Visits { name: [visit] } of each page, round after round, each in a
// browser of its own over network: a first visit.
async function firstVisits(pages, rounds, network) {
    const visits = Object.fromEntries(pages.map(({ name }) => [name, []]));
    for (let round = 0; round < rounds; ++round) {
        for (const page of inTurn(pages, round)) {
            const fresh = await launch();
            try {
                visits[page.name].push(await visit(fresh.context, page, network));
            } finally {
                await fresh.stop();
            }
        }
    }
    return visits;
}

// Later visits, online and offline, in one browser: each page visited once
// for its service worker to keep it, and a round to warm up, then the
// measured rounds, each page online and offline in turn.
// { online: { name: [visit] }, offline: ... }.
async function laterVisits(pages, rounds) {
    const browser = await launch();
    const { context } = browser;
    try {
        for (const page of pages) {
            const tab = await context.newPage();
            await tab.goto(page.url);
            await tab.evaluate(() => navigator.serviceWorker.ready);
            await tab.close();
        }
        const visits = { online: {}, offline: {} };
        for (const name of pages.map((page) => page.name)) {
            visits.online[name] = [];
            visits.offline[name] = [];
        }
        for (let round = -1; round < rounds; ++round) {
            for (const page of inTurn(pages, round + 1)) {
                for (const online of round % 2 ? [true, false] : [false, true]) {
                    await context.setOffline(!online);
                    const seen = await visit(context, page);
                    if (!seen.controlled || seen.online !== online) {
                        throw new Error(`${page.url} was not loaded from its service worker ${online ? 'on' : 'off'}line`);
                    }
                    if (round >= 0) {
                        visits[online ? 'online' : 'offline'][page.name].push(seen);
                    }
                }
            }
        }
        return visits;
    } finally {
        await browser.stop();
    }
}

// The median of a stage over visits, or undefined if none had it; a file's
// fetch as its start and end.
function stageMedian(visits, stage) {
    const values = visits.map(({ times }) => times[stage]).filter((value) => value !== undefined);
    if (values.length === 0) {
        return undefined;
    }
    return Array.isArray(values[0]) ? values[0].map((_, i) => median(values.map((value) => value[i])))
                                    : median(values);
}
const cell = (value) => (value === undefined ? '' : [value].flat().map((ms) => ms.toFixed(1)).join('-'));
const sortKey = (value) => [value].flat().at(-1);

// The table of medians: a row a stage, in the order of the first column's
// times, a column a series of visits ({ heading: visits }).
function breakdown(columns) {
    const series = Object.values(columns);
    const stages = [...new Set(series.flatMap((visits) => visits.flatMap(({ times }) => Object.keys(times))))];
    const rows = stages.map((stage) => ({ stage, values: series.map((visits) => stageMedian(visits, stage)) }))
        .sort((a, b) => (sortKey(a.values[0]) ?? Infinity) - (sortKey(b.values[0]) ?? Infinity));
    const corner = 'ms from the navigation\'s start';
    const width = Math.max(corner.length, ...stages.map((stage) => stage.length));
    const widths = Object.keys(columns).map((heading, i) =>
        Math.max(heading.length, ...rows.map(({ values }) => cell(values[i]).length)));
    const line = (first, cells) => `  ${first.padEnd(width)}  ${cells.map((text, i) => text.padStart(widths[i])).join('  ')}`;
    return [line(corner, Object.keys(columns)),
            ...rows.map(({ stage, values }) => line(stage, values.map(cell)))].join('\n');
}

const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
const verdict = (ratio, target) => `${ratio.toFixed(2)} (target at most ${target}: ${ratio <= target ? 'met' : 'NOT met'})`;
const shownTimes = (visits) => visits.map(({ times }) => times['notice shown']);
const stageMs = (visits, stage) => stageMedian(visits, stage)?.toFixed(1) ?? '-';

// The figures of the game's start against the static page (and the xterm.js
// page), printed with the breakdown of the stages. pages: { game, static,
// terminal } their URLs; rounds of later visits (online and offline) and of
// first visits over network ({ downloadThroughput } in bytes a second, CDP's
// conditions), described by networkName.
export async function startFigures(urls, { rounds, firstRounds, network, networkName, targets }) {
    const pages = [
        { name: 'game', url: urls.game, awaits: ['notice written', 'page: first-read'] },
        { name: 'static', url: urls.static, awaits: [] },
        { name: 'xterm.js', url: urls.terminal, awaits: ['notice written'] },
    ];
    const first = await firstVisits(pages, firstRounds, network);
    const { online, offline } = await laterVisits(pages, rounds);

    console.log(`the start, in ms from the navigation's start (medians; the pages visited in turn, ${rounds} ` +
                `rounds of later visits, online and offline in turn, ${firstRounds} of first visits over ${networkName}, each in a new browser):`);
    console.log(breakdown({ 'game later': online.game, 'game offline': offline.game, 'game first': first.game,
                            'static later': online.static, 'static first': first.static,
                            'xterm.js later': online['xterm.js'] }));
    const shownAt = (visits) => median(shownTimes(visits));
    const ratio = (series, other = 'static') => shownAt(series.game) / shownAt(series[other]);
    const holders = (visits) => [...new Set(visits.map(({ shownIn }) => shownIn))].join(', ');
    const shown = (visits) => `${shownAt(visits).toFixed(1)} ms (${range(shownTimes(visits))}, in ${holders(visits)})`;
    // Each visit's wait from the frame that showed the notice to the game's first read of a key.
    const keyWait = (visits) => median(visits.map(({ times }) => times['page: first-read'] - times['notice shown']));
    const details = (series) => `  the notice shown: the game ${shown(series.game)}, the static page ` +
        `${shown(series.static)}, the xterm.js page ${shown(series['xterm.js'])}\n` +
        `  the game wrote it at ${stageMs(series.game, 'notice written')} ms and was ready for a key at ` +
        `${stageMs(series.game, 'page: first-read')} ms, ${Math.abs(keyWait(series.game)).toFixed(1)} ms ` +
        `${keyWait(series.game) > 0 ? 'after' : 'before'} the frame that showed it`;
    console.log(`later visit, service worker warm: game / static ${verdict(ratio(online), targets.later)}; ` +
                `game / xterm.js page ${ratio(online, 'xterm.js').toFixed(2)}\n${details(online)}`);
    console.log(`offline start, from the service worker: game / static ${verdict(ratio(offline), targets.offline)}\n` +
                details(offline));
    // The bytes the game takes beyond the static page's, at the network's rate.
    const bytes = (visits) => median(visits.map((seen) => seen.bytes));
    const extraBytes = bytes(first.game) - bytes(first.static);
    const extraMs = (extraBytes / network.downloadThroughput) * 1000;
    // The target allows for the transfer of the extra bytes; where the
    // notice is shown before they have come, the plain ratio is held to it.
    const plainRatio = shownAt(first.game) / shownAt(first.static);
    const lessTransfer = (shownAt(first.game) - extraMs) / shownAt(first.static);
    const [firstRatio, how] = shownAt(first.game) > extraMs
        ? [lessTransfer, '(game - the transfer of its extra bytes) / static']
        : [plainRatio, `game / static, nothing subtracted (the notice is shown before the extra bytes have come; less their transfer it would be ${lessTransfer.toFixed(2)})`];
    console.log(`first visit, ${networkName}, cache off, compressed: ${how} ${verdict(firstRatio, targets.first)}\n` +
                `  the game's ${kib(bytes(first.game))} against the ` +
                `static page's ${kib(bytes(first.static))}: the ${kib(extraBytes)} more take ${extraMs.toFixed(0)} ms\n` +
                details(first));
}
