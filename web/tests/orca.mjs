// The page as a blind player hears it: Orca, Debian's screen reader, reads
// the page in a headed browser on a private X server (Xvfb), and what Orca
// sends to speech is checked against the rows the game wrote. node orca.mjs
// --browser chromium|firefox --site <dir>, run inside a private D-Bus session
// (dbus-run-session). The at-spi bus is turned on as a desktop turns it on
// for a screen reader; a private speech-dispatcher, whose only output module
// writes each message to a file, speaks for Orca; the keys are real X key
// events (xdotool), as a player's are.
import { spawn, execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync, chmodSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';
import { serve } from './browser.mjs';

const rest = process.argv.slice(2);
const option = (key) => rest[rest.indexOf(key) + 1];
const browserName = rest.includes('--browser') ? option('--browser') : 'chromium';
const site = option('--site');
const waitMs = 60000; // for the slowest step of a busy machine
const quietMs = 1500; // no more speech for this long: Orca has said all it will

function check(condition, message) {
    if (!condition) {
        throw new Error(message);
    }
}

const folder = mkdtempSync(join(tmpdir(), 'pewscramble-orca-'));
const children = [];
let url = null;
const stops = [];

// Every process this test starts runs in a process group of its own, ended
// with the test however it ends.
function start(command, args, options = {}) {
    const child = spawn(command, args, { detached: true, stdio: ['ignore', 'pipe', 'pipe'], ...options });
    child.output = '';
    child.errors = '';
    child.stdout.on('data', (data) => (child.output += data));
    child.stderr.on('data', (data) => (child.errors += data));
    children.push(child);
    return child;
}
function stopAll() {
    for (const child of children.reverse()) {
        try {
            process.kill(-child.pid, 'SIGKILL');
        } catch {
            // already gone
        }
    }
}
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
    process.on(signal, () => {
        stopAll();
        rmSync(folder, { recursive: true, force: true });
        process.exit(1);
    });
}

async function until(what, condition, timeoutMs = waitMs) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
        const gone = children.find((child) => child.exitCode !== null || child.signalCode !== null);
        check(!gone, `${gone?.spawnargs[0]} has stopped, waiting for ${what}`);
        const value = await condition();
        if (value) {
            return value;
        }
        check(Date.now() < deadline, `no ${what} after ${timeoutMs} ms`);
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
}

// The X server, on the first free display it finds.
async function startX() {
    const x = start('Xvfb', ['-displayfd', '1', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp']);
    return until('X display', () => /^\d+\n/.test(x.output) && `:${x.output.trim()}`);
}

// A speech-dispatcher of this test alone: its only module, sd_generic, runs
// a script that appends each message to a file.
function speechConfig() {
    const config = join(folder, 'speechd');
    mkdirSync(join(config, 'modules'), { recursive: true });
    const script = join(folder, 'say.sh');
    writeFileSync(script, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${join(folder, 'spoken.txt')}'\n`);
    chmodSync(script, 0o755);
    writeFileSync(join(config, 'modules', 'file.conf'),
                  `GenericExecuteSynth "${script} \\'$DATA\\'"\nGenericLanguage "en" "en" "utf-8"\n` +
                  'AddVoice "en" "MALE1" "file"\n');
    const socket = join(folder, 'speechd.sock');
    writeFileSync(join(config, 'speechd.conf'),
                  `CommunicationMethod "unix_socket"\nSocketPath "${socket}"\n` +
                  // An audio output it can open without a sound server (the module plays nothing).
                  'AudioOutputMethod "libao"\n' +
                  `AddModule "file" "sd_generic" "file.conf"\nDefaultModule file\nLogDir "${folder}"\n` +
                  'DefaultLanguage "en"\n');
    return { config, socket };
}

async function main() {
    const display = await startX();
    const runtime = join(folder, 'runtime');
    mkdirSync(runtime, { mode: 0o700 });
    const speech = speechConfig();
    const env = { ...process.env, DISPLAY: display, XDG_RUNTIME_DIR: runtime, SPEECHD_ADDRESS: `unix_socket:${speech.socket}` };
    delete env.NO_AT_BRIDGE; // which would keep the browsers off the at-spi bus
    for (const property of ['IsEnabled', 'ScreenReaderEnabled']) {
        execFileSync('dbus-send', ['--session', '--print-reply', '--dest=org.a11y.Bus', '/org/a11y/bus',
                                   'org.freedesktop.DBus.Properties.Set', 'string:org.a11y.Status',
                                   `string:${property}`, 'variant:boolean:true'], { env, stdio: 'ignore' });
    }
    start('speech-dispatcher', ['-s', '-t', '0', '-C', speech.config, '-c', 'unix_socket', '-S', speech.socket], { env });
    await until('speech-dispatcher', () => existsSync(speech.socket));
    start('/usr/bin/python3', ['-c', orcaLauncher, '-u', join(folder, 'orca-settings'), '--debug-file', debugFile], { env });
    await until('Orca speaking', () => spokenByOrca().length > 0);
    xEnv = env;

    const server = await serve(site);
    stops.push(() => server.stop());
    url = server.url;
    const page = await openBrowser(env);
    const startedMs = Date.now();
    const { written, focused } = await play(page);
    checkHeard(written, spokenByOrca(), focused);
    console.log(`played and heard in ${((Date.now() - startedMs) / 1000).toFixed(1)} s`);
}

// Orca as /usr/bin/orca starts it, but with its debug file written a line at
// a time (not in blocks), so that what it sends to speech can be waited
// for, and under its interpreter's name: Orca leaves when another of the
// same user runs, and a --replace kills every process named orca, while
// this one has its own X display and buses, beside any other.
const debugFile = join(folder, 'orca-debug.txt');
const orcaLauncher = `
import builtins, sys
source = open('/usr/bin/orca').read()
for setting, replacement in [("setProcessName('orca')", 'pass'), ('if otherOrcas():', 'if False:')]:
    if setting not in source:
        sys.exit('/usr/bin/orca has no ' + setting)
    source = source.replace(setting, replacement)
plain_open = builtins.open
def open_debug_file(file, mode='r', *args, **kwargs):
    if file == ${JSON.stringify(debugFile)}:
        return plain_open(file, mode, buffering=1)
    return plain_open(file, mode, *args, **kwargs)
builtins.open = open_debug_file
sys.argv[0] = '/usr/bin/orca'
exec(compile(source, '/usr/bin/orca', 'exec'), {'__name__': '__main__'})
`;

// The messages Orca has sent to speech (its debug file's "SPEECH OUTPUT").
function spokenByOrca(path = debugFile) {
    if (!existsSync(path)) {
        return [];
    }
    const spoken = [];
    for (const entry of readFileSync(path, 'utf8').split(/^\d\d:\d\d:\d\d\.\d+ - /m)) {
        const match = /^SPEECH OUTPUT: '([^]*)'(\{'established[^]*)?\n?$/.exec(entry);
        if (match) {
            spoken.push(match[1].replace(/\n {18}/g, '\n')); // the debug file's continuation lines
        }
    }
    return spoken;
}

// Waits until Orca has sent `last` to speech (in a line of a message after
// the first `from`, or a lone "?" by its name) and then nothing more for
// quietMs. The lines are checked once the game is over.
async function heard(last, from) {
    const says = (line) => line.includes(last) || (last === '?' && line === 'question');
    await until(`"${last}" spoken`, () => spokenByOrca().slice(from).some((message) => message.split('\n').map(said).some(says)));
    let count = -1;
    let since = Date.now();
    await until('quiet', () => {
        const now = spokenByOrca().length;
        if (now !== count) {
            count = now;
            since = Date.now();
        }
        return Date.now() - since >= quietMs;
    });
}

let xEnv = null;
const xdotool = (...args) => execFileSync('xdotool', args, { env: xEnv, encoding: 'utf8' }).trim();
const transcript = (page) => page.evaluate(() => window.pewscramble?.transcript() ?? '');
const promptRow = /^\? /; // the line editor's prompt and the player's typing after it
// The last row the game wrote, as a reader says it.
function lastRow(text) {
    const row = text.trimEnd().split('\n').at(-1).trim();
    return promptRow.test(row) ? '?' : row;
}

// Types X key events; waits until the transcript shows what the game
// answers and speech has said the answer's last row (or `last`).
async function keys(page, names, answered, last = null) {
    const before = await transcript(page);
    const from = spokenByOrca().length;
    xdotool('key', '--delay', '100', ...names);
    const now = await until(`answer to ${names.join(' ')}`, async () => {
        const text = await transcript(page);
        return text !== before && answered(text) && text;
    });
    await heard(last ?? lastRow(now), from);
}
const atPrompt = (text) => /\n\? *\n$/.test(text);
const line = (text) => [...text].map((character) => ({ ' ': 'space', ',': 'comma' })[character] ?? character.toLowerCase())
    .concat('Return');
const typedLines = ['LOOK,NOW', 'XYZZY', 'SIT COUCH'];
const recalled = 'LOOK';
const endedText = 'The program has ended.';
const tuneCaption = "♪ The couch tune"; // the caption of SIT COUCH's tune, while it plays

async function play(page) {
    // With no window manager a later focus would make Orca leave focus mode:
    // the browser's window has the X focus before the page loads.
    const windows = xdotool('search', '--onlyvisible', '--class', browserName === 'firefox' ? 'firefox' : 'chromium')
        .split('\n');
    xdotool('windowfocus', '--sync', windows.at(-1));
    const from = spokenByOrca().length;
    await page.goto(url);
    await until('the opening', async () => /PRESS <SPACE BAR> TO BEGIN/.test(await transcript(page)));
    await heard('PRESS <SPACE BAR> TO BEGIN.', from);
    // A real click on the game's screen.
    const at = await page.evaluate(() => {
        const box = document.getElementById('screen').getBoundingClientRect();
        const left = window.mozInnerScreenX ?? window.screenX + (window.outerWidth - window.innerWidth) / 2;
        const top = window.mozInnerScreenY ?? window.screenY + window.outerHeight - window.innerHeight;
        return { x: Math.round(left + box.left + box.width / 2), y: Math.round(top + box.top + box.height / 2) };
    });
    xdotool('mousemove', '--sync', String(at.x), String(at.y), 'click', '1');
    await until('focus on the screen', () => page.evaluate(() => !!document.activeElement.closest('#screen')));

    await keys(page, ['space'], (text) => /DO YOU NEED INSTRUCTIONS/.test(text));
    await keys(page, ['n'], atPrompt);
    await keys(page, line(typedLines[0]), atPrompt); // refused by the console
    await keys(page, line(typedLines[1]), atPrompt); // an unknown word
    await keys(page, line('LOOK'), atPrompt);
    await keys(page, ['Up'], (text) => /\n\? LOOK *\n$/.test(text), recalled);
    await keys(page, ['Return'], atPrompt);
    await keys(page, line('N'), atPrompt);
    await keys(page, line(typedLines[2]), (text) => /PLAY AGAIN \? \(Y\/N\) *\n$/.test(text));
    await keys(page, ['n'], (text) => /GOODBYE/.test(text), endedText);
    return { written: await transcript(page), focused: await page.evaluate(() => document.activeElement.id) };
}

// Rows as a reader says them: spaces run together, trimmed.
const said = (text) => text.replace(/\s+/g, ' ').trim();
const symbolRow = /^([^\p{L}\p{N}\s])(\s*\1)+$/u; // a separator, a box's edge
const framedRow = /^([^\p{L}\p{N}\s])\s+(.*\S)\s+\1$/u; // a row in a box

// Checks what Orca sent to speech against the rows the game wrote; returns
// the figures.
function checkHeard(written, messages, focused) {
    const expected = [];
    for (const row of written.split('\n').map(said).filter(Boolean)) {
        if (!symbolRow.test(row)) {
            expected.push(promptRow.test(row) ? '?' : framedRow.exec(row)?.[2] ?? row);
        }
    }
    const lines = messages.flatMap((message) => message.split('\n')).map(said).filter(Boolean);
    const rows = new Set(expected);
    const heardRows = lines.filter((spoken) => rows.has(spoken));
    let inOrder = 0;
    while (inOrder < expected.length && heardRows[inOrder] === expected[inOrder]) {
        ++inOrder;
    }
    const figures = {
        rows: expected.length,
        heard: heardRows.length,
        inOrder,
        // A row with more before or after it: a name or a label.
        prefixed: lines.filter((spoken) => !rows.has(spoken) && expected.some((row) => row.length > 3 && spoken.includes(row))),
        readBack: lines.filter((spoken) => typedLines.some((typed) => spoken.includes(typed))),
        recalled: lines.filter((spoken) => spoken.includes(recalled) && !rows.has(spoken)).length,
        symbols: lines.filter((spoken) => symbolRow.test(spoken) || framedRow.test(spoken)),
        captions: lines.filter((spoken) => spoken === tuneCaption).length,
    };
    console.log(`${browserName}: ${figures.heard} rows heard of ${figures.rows}, the first ${figures.inOrder} in order; ` +
                `${figures.prefixed.length} with a prefix; ${figures.readBack.length} typed lines read back; ` +
                `the recalled line heard ${figures.recalled} times; ${figures.symbols.length} rows of symbols; ` +
                `the tune's caption heard ${figures.captions} times`);
    const context = `\nexpected: ${JSON.stringify(expected)}\nheard: ${JSON.stringify(messages)}`;
    check(figures.heard === figures.rows && figures.inOrder === figures.rows,
          `rows heard out of order, or not once, from row ${figures.inOrder + 1}: ${JSON.stringify(expected[figures.inOrder])}` +
          ` heard as ${JSON.stringify(heardRows[figures.inOrder])}${context}`);
    check(figures.prefixed.length === 0, `rows heard with more: ${JSON.stringify(figures.prefixed)}${context}`);
    check(figures.readBack.length === 0, `typed lines read back: ${JSON.stringify(figures.readBack)}${context}`);
    check(figures.recalled === 1, `the recalled line heard ${figures.recalled} times${context}`);
    check(figures.symbols.length === 0, `rows of symbols spoken: ${JSON.stringify(figures.symbols)}${context}`);
    check(figures.captions === 1, `"${tuneCaption}" heard ${figures.captions} times${context}`);
    // The end: said once, after the ending (beside the last rows, which come
    // in the log at the same time), and focus on Play again.
    const ended = lines.indexOf(endedText);
    check(ended > lines.lastIndexOf('PLAY AGAIN ? (Y/N)') && lines.lastIndexOf(endedText) === ended &&
          focused === 'again' && lines.some((spoken) => /^Play again/.test(spoken)),
          `the end: "${endedText}" at ${ended}, focus on ${focused}${context}`);
}

// A headed browser on the private display, showing a blank page.
async function openBrowser(env) {
    const profile = join(folder, 'profile');
    if (browserName === 'firefox') {
        const browser = await puppeteer.launch({ browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: false,
                                                 userDataDir: profile, env, defaultViewport: null,
                                                 args: ['--width=1200', '--height=900'] });
        stops.push(() => browser.close());
        const [page] = await browser.pages();
        return page;
    }
    const args = ['--force-renderer-accessibility', '--no-first-run', '--disable-gpu', '--window-size=1200,900',
                  '--window-position=0,0', '--disable-background-networking', '--disable-component-update'];
    if (process.getuid?.() === 0) {
        args.push('--no-sandbox');
    }
    const executablePath = ['/usr/lib/chromium/chromium', '/usr/bin/chromium'].find((path) => existsSync(path));
    const context = await chromium.launchPersistentContext(profile, { executablePath, args, headless: false, env, viewport: null });
    stops.push(() => context.close());
    return context.pages()[0] ?? context.newPage();
}

try {
    await main();
    console.log(`PASS orca in ${browserName}`);
} catch (error) {
    console.log(`FAIL orca in ${browserName}: ${error.stack}`);
    for (const child of children.filter((each) => each.errors)) {
        console.log(`${child.spawnargs[0]} said:\n${child.errors.slice(-2000)}`);
    }
    process.exitCode = 1;
} finally {
    for (const stop of stops.reverse()) {
        await Promise.race([Promise.resolve().then(stop).catch(() => {}), new Promise((resolve) => setTimeout(resolve, 5000))]);
    }
    stopAll();
    rmSync(folder, { recursive: true, force: true });
}
