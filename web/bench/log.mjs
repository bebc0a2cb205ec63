// The cost of a command on the ten-thousandth command against the first,
// in one page: commands pasted a hundred at a time, moves between two rooms
// (each clears the screen and describes the room, a burst of the log).
//   node web/bench/log.mjs [site folder, default build-web/site] [commands]
// - Chromium: main-thread ms per command (CDP Performance metrics: tasks,
//   layout) over a hundred commands at each mark, and the renderers'
//   memory after a garbage collection; with the screen shown (the log
//   hidden) and in the reading view;
// - Firefox: wall-clock ms per command (the pasted commands keep its main
//   thread busy; up to a frame's wait at the end of each paste counts too)
//   and the memory of its content processes.
import { readFileSync } from 'node:fs';
import { loadavg } from 'node:os';
import { launchBrowser, serve, site as defaultSite, waitForText } from '../tests/browser.mjs';
import { median } from './median.mjs';
import { browserProcesses } from './processes.mjs';

const site = process.argv[2] ?? defaultSite;
const commands = Number(process.argv[3] ?? 10000);
const pasteSize = 100;
// The first command of each measured paste. The first paste holds the
// page's warm-up too (the compiler's, the terminal's glyphs drawn a first
// time): the second shows a command's own cost.
const marks = [1, 101, 1901, 9901];
// The target: a command among 1,901-2,000 costs at most 1.3 times one among 1-100.
const targetMark = 1901;
const runs = 3;
const readingViewCommands = 2000;
const targetRatio = 1.3;
const prompt = 'WHAT DO YOU WANT TO DO';
const screenShown = { viewport: { width: 1280, height: 720 } };
const readingViewShown = { viewport: { width: 390, height: 844 } };

const mib = (bytes) => `${(bytes / 2 ** 20).toFixed(1)} MiB`;

// Counts in the page the prompts the game has written: the commands answered.
function countPrompts(promptText) {
    window.promptsWritten = 0;
    const decoder = new TextDecoder();
    Object.defineProperty(window, 'pewscramble', {
        configurable: true,
        set(hook) {
            Object.defineProperty(window, 'pewscramble', { value: hook, writable: true, configurable: true });
            const { terminal } = hook;
            const write = terminal.write.bind(terminal);
            terminal.write = (data, callback) => {
                const text = typeof data === 'string' ? data : decoder.decode(data);
                window.promptsWritten += text.split(promptText).length - 1;
                write(data, callback);
            };
        },
    });
}

// The private memory of those processes started with this profile, or
// descended from one, whose command line passes the test.
function residentBytes(profile, test) {
    // Its own pages, not those it shares with the other processes.
    const privateBytes = (pid) => {
        const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
        return ['Private_Clean', 'Private_Dirty']
            .reduce((sum, name) => sum + Number(rollup.match(new RegExp(`^${name}:\\s+(\\d+) kB`, 'm'))[1]) * 1024, 0);
    };
    return browserProcesses(profile, (pid) => ({ resident: privateBytes(pid) }))
        .filter((p) => test(p.cmdline)).reduce((sum, p) => sum + p.resident, 0);
}

// One page in one browser: the commands pasted, the cost of each measured paste.
async function run(browserName, contextOptions, count) {
    const browser = await launchBrowser(browserName, contextOptions);
    const server = await serve(site);
    try {
        const page = await browser.context.newPage();
        await page.addInitScript(countPrompts, prompt);
        await page.goto(server.url);
        await waitForText(page, /TO BEGIN/);
        await page.keyboard.type(' N');
        await page.waitForFunction(() => window.promptsWritten === 1, null, { timeout: 30000 });
        const reading = await page.evaluate(() => document.body.classList.contains('reading'));
        const cdp = browserName === 'chromium' ? await browser.context.newCDPSession(page) : null;
        await cdp?.send('Performance.enable');
        const metrics = async () => Object.fromEntries(
            (await cdp.send('Performance.getMetrics')).metrics.map(({ name, value }) => [name, value]));
        // Chromium's renderers; Firefox's content processes, the last word of whose command line is "tab".
        const pages = browserName === 'chromium' ? (cmdline) => cmdline.includes('--type=renderer')
                                                 : (cmdline) => /[\0 ]tab\0*$/.test(cmdline);
        // After a collection of the garbage in Chromium (Firefox collects its own when it will).
        const memory = async () => {
            await cdp?.send('HeapProfiler.collectGarbage');
            return residentBytes(browser.profile, pages);
        };
        const startBytes = await memory();
        const costs = [];
        for (let first = 1; first <= count; first += pasteSize) {
            const moves = Array.from({ length: pasteSize }, (_, i) => ((first + i) % 2 ? 'E' : 'W')).join('\r') + '\r';
            const measured = marks.includes(first);
            const before = measured && cdp ? await metrics() : null;
            const wallMs = await page.evaluate(async ({ text, answered }) => {
                const start = performance.now();
                window.pewscramble.terminal.paste(text);
                await new Promise((resolve) => {
                    const check = () => (window.promptsWritten >= answered ? resolve() : setTimeout(check, 5));
                    check();
                });
                // Until the terminal has drawn it and the next frame has laid the page out.
                await new Promise((resolve) => window.pewscramble.terminal.write('', resolve));
                await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
                return performance.now() - start;
            }, { text: moves, answered: first + pasteSize });
            if (measured) {
                const after = cdp ? await metrics() : null;
                const perCommand = (name) => ((after[name] - before[name]) * 1000) / pasteSize;
                costs.push({ first, wallMs: wallMs / pasteSize,
                             ...(cdp && { taskMs: perCommand('TaskDuration'), layoutMs: perCommand('LayoutDuration'),
                                          styleMs: perCommand('RecalcStyleDuration') }) });
            }
        }
        const endBytes = await memory();
        const logRows = await page.evaluate(() => document.querySelectorAll('#log br').length +
                                                  document.querySelectorAll('#log p').length);
        const heap = cdp ? (await metrics()).JSHeapUsedSize : null;
        return { reading, costs, startBytes, endBytes, heap, logRows };
    } finally {
        server.stop();
        await browser.stop();
    }
}

// Each figure the median of the runs, each run in a browser of its own.
async function report(what, browserName, contextOptions, count, field) {
    const results = [];
    for (let i = 0; i < runs; ++i) {
        results.push(await run(browserName, contextOptions, count));
    }
    const at = (mark, name) => median(results.map((r) => r.costs.find((c) => c.first === mark)[name]));
    const of = (name) => median(results.map((r) => r[name]));
    const measured = marks.filter((mark) => mark <= count - pasteSize + 1);
    const ratio = (mark, over = 1) => at(mark, field) / at(over, field);
    const target = ratio(targetMark);
    console.log(`${what}${results[0].reading ? ', reading view' : ''}: ` +
                `${field === 'taskMs' ? 'main-thread' : 'wall-clock'} ms per pasted command ` +
                measured.map((mark) => `${at(mark, field).toFixed(2)} over ${mark}-${mark + pasteSize - 1}` +
                    (field === 'taskMs' ? ` (layout ${at(mark, 'layoutMs').toFixed(2)}, style ${at(mark, 'styleMs').toFixed(2)})`
                                        : '')).join(', ') +
                `; last / first ${ratio(measured.at(-1)).toFixed(2)}, last / second ` +
                `${ratio(measured.at(-1), 101).toFixed(2)} (median of ${runs} runs)`);
    console.log(`  commands ${targetMark}-${targetMark + pasteSize - 1} against 1-${pasteSize}: ${target.toFixed(2)} ` +
                `(target at most ${targetRatio}: ${target <= targetRatio ? 'met' : 'NOT met'})`);
    console.log(`  private memory after ${count} commands: ${field === 'taskMs' ? 'renderers' : 'content processes'} ` +
                `${mib(of('endBytes'))}, ${mib(median(results.map((r) => r.endBytes - r.startBytes)))} more than at ` +
                `the first` + (field === 'taskMs' ? `, JS heap ${mib(of('heap'))}` : '') +
                `; the log holds ${of('logRows')} rows`);
}

const loadAverage = () => loadavg().map((load) => load.toFixed(1)).join(' ');
console.log(`load average ${loadAverage()} at the start`);
await report('Chromium', 'chromium', screenShown, commands, 'taskMs');
await report('Chromium', 'chromium', readingViewShown, Math.min(commands, readingViewCommands), 'taskMs');
await report('Firefox', 'firefox', screenShown, commands, 'wallMs');
console.log(`load average ${loadAverage()} at the end`);
