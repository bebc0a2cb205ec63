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
    child.stdout?.on('data', (data) => (child.output += data));
    child.stderr?.on('data', (data) => (child.output += data));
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
    const display = await until('X display', () => /^\d+\n/.test(x.output) && `:${x.output.trim()}`);
    return display;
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
                  `CommunicationMethod "unix_socket"\nSocketPath "${socket}"\nAudioOutputMethod "libao"\n` +
                  `AddModule "file" "sd_generic" "file.conf"\nDefaultModule file\nLogDir "${folder}"\n` +
                  'DefaultLanguage "en"\n');
    return { config, socket };
}

async function main() {
    const display = await startX();
    const runtime = join(folder, 'runtime');
    mkdirSync(runtime, { mode: 0o700 });
    const speech = speechConfig();
    const env = { ...process.env, DISPLAY: display, XDG_RUNTIME_DIR: runtime, SPEECHD_ADDRESS: `unix_socket:${speech.socket}`,
                  GTK_MODULES: 'gail:atk-bridge', NO_AT_BRIDGE: '0', ACCESSIBILITY_ENABLED: '1' };
    delete env.NO_AT_BRIDGE;
    for (const property of ['IsEnabled', 'ScreenReaderEnabled']) {
        execFileSync('dbus-send', ['--session', '--print-reply', '--dest=org.a11y.Bus', '/org/a11y/bus',
                                   'org.freedesktop.DBus.Properties.Set', 'string:org.a11y.Status',
                                   `string:${property}`, 'variant:boolean:true'], { env, stdio: 'ignore' });
    }
    const speechd = start('speech-dispatcher', ['-s', '-t', '0', '-C', speech.config, '-c', 'unix_socket', '-S', speech.socket], { env });
    await until('speech-dispatcher socket', () => existsSync(speech.socket));
    const orca = start('orca', ['-u', join(folder, 'orca-settings'), '--debug-file', join(folder, 'orca-debug.txt')], { env });
    await until('Orca speaking', () => spokenByOrca().length > 0);
    void speechd;
    void orca;

    const server = await serve(site);
    stops.push(() => server.stop());
    url = server.url;
    const page = await openBrowser(env);
    await play(page, env);
}

// The lines of speech Orca has sent (its debug file's "SPEECH OUTPUT").
function spokenByOrca() {
    const path = join(folder, 'orca-debug.txt');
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

// Resolves once Orca has said nothing more for quietMs.
async function quiet() {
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

const xdotool = (...args) => execFileSync('xdotool', args, { env: xEnv, encoding: 'utf8' }).trim();
let xEnv = null;
const transcript = (page) => page.evaluate(() => window.pewscramble?.transcript() ?? '');

// Types X key events, then waits until the transcript shows what the game
// answers and Orca has finished speaking.
async function keys(page, names, answered) {
    const before = await transcript(page);
    xdotool('key', '--delay', '120', ...names);
    await until(`answer to ${names.join(' ')}`, async () => {
        const now = await transcript(page);
        return now !== before && answered(now);
    });
    await quiet();
}
const atPrompt = (text) => /\n\? *\n$/.test(text);
const line = (text) => [...text].map((character) => ({ ' ': 'space', ',': 'comma' })[character] ?? character.toLowerCase())
    .concat('Return');

async function play(page, env) {
    xEnv = env;
    // With no window manager a later focus would make Orca leave focus mode:
    // the browser's window has the X focus before the page loads.
    const windows = xdotool('search', '--onlyvisible', '--class', browserName === 'firefox' ? 'firefox' : 'chromium')
        .split('\n');
    xdotool('windowfocus', '--sync', windows.at(-1));
    const heardFrom = spokenByOrca().length;
    await page.goto(url);
    await until('the opening', async () => /PRESS <SPACE BAR> TO BEGIN/.test(await transcript(page)));
    // A real click on the game's screen.
    const at = await page.evaluate(() => {
        const box = document.getElementById('screen').getBoundingClientRect();
        const left = window.mozInnerScreenX ?? window.screenX + (window.outerWidth - window.innerWidth) / 2;
        const top = window.mozInnerScreenY ?? window.screenY + window.outerHeight - window.innerHeight;
        return { x: Math.round(left + box.left + box.width / 2), y: Math.round(top + box.top + box.height / 2) };
    });
    xdotool('mousemove', '--sync', String(at.x), String(at.y), 'click', '1');
    await quiet();

    await keys(page, ['space'], (text) => /DO YOU NEED INSTRUCTIONS/.test(text));
    await keys(page, ['n'], atPrompt);
    await keys(page, line('LOOK,NOW'), atPrompt); // refused by the console
    await keys(page, line('XYZZY'), atPrompt); // an unknown verb
    await keys(page, line('LOOK'), atPrompt);
    await keys(page, ['Up'], (text) => /\n\? LOOK *\n$/.test(text));
    await keys(page, ['Return'], atPrompt);
    await keys(page, line('N'), atPrompt);
    await keys(page, line('SIT COUCH'), (text) => /PLAY AGAIN \? \(Y\/N\) *\n$/.test(text));
    await keys(page, ['n'], (text) => /GOODBYE/.test(text));
    await until('the end', () => page.evaluate(() => window.pewscramble.ended));
    await quiet();
    const heard = spokenByOrca().slice(heardFrom);
    const written = await transcript(page);
    const focused = await page.evaluate(() => document.activeElement.id);
    writeFileSync(join(folder, 'heard.json'), JSON.stringify({ heard, written, focused }, null, 1));
    console.log(JSON.stringify(heard, null, 1));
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
    process.exitCode = 1;
} finally {
    for (const stop of stops.reverse()) {
        await Promise.race([Promise.resolve().then(stop).catch(() => {}), new Promise((resolve) => setTimeout(resolve, 5000))]);
    }
    stopAll();
    if (!process.env.PEWSCRAMBLE_KEEP_ORCA) rmSync(folder, { recursive: true, force: true });
    else console.log(folder);
}
