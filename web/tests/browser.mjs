// What the browser tests and the benchmark share: the site served on a free
// port, Debian's Chromium headless through playwright-core and Debian's
// Firefox ESR headless through puppeteer-core over WebDriver BiDi (neither
// downloads a browser of its own), and waits on the text of the page's
// terminal.
import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';
import { serveFolder } from '../server/serve.mjs';
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const chromiumPaths = ['/usr/lib/chromium/chromium', '/usr/bin/chromium'];
const firefoxPath = '/usr/bin/firefox-esr';
const defaultViewport = { width: 1280, height: 720 };

export const site = process.env.PEWSCRAMBLE_SITE ?? join(here, '../../build-web/site');

// Serves the site in this process; resolves to { url, stop }.
export async function serve(folder = site) {
    const server = await serveFolder(folder, 0);
    return { url: `http://127.0.0.1:${server.address().port}/`, stop: () => {
        server.closeAllConnections();
        server.close();
    } };
}

// What every Chromium here runs with: no GPU, nothing fetched on its own.
function chromiumArgs() {
    const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
                  '--disable-sync'];
    if (process.getuid?.() === 0) {
        args.push('--no-sandbox'); // Chromium's sandbox refuses to run as root
    }
    return args;
}

// Launches headless Chromium with a fresh profile; resolves to { context,
// profile, stop } (the profile folder is named on Chromium's command line).
// contextOptions are playwright's (a phone's viewport and touch screen).
export async function launch(contextOptions = {}) {
    const executablePath = chromiumPaths.find((path) => existsSync(path));
    const profile = mkdtempSync(join(tmpdir(), 'pewscramble-chromium-'));
    const args = ['--headless', '--disable-quic', '--autoplay-policy=no-user-gesture-required', ...chromiumArgs()];
    const context = await chromium.launchPersistentContext(profile, { executablePath, args, headless: true, ...contextOptions });
    return {
        context,
        profile,
        stop: async () => {
            await context.close();
            rmSync(profile, { recursive: true, force: true });
        },
    };
}

// Keys puppeteer names otherwise than playwright does.
const puppeteerKeys = { Space: ' ' };

// Headless Firefox tells a driver nothing of a download: the page's saved
// links are read in the page as they are clicked (window.savedDownloads).
function keepDownloads() {
    window.savedDownloads = [];
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
        if (this.download && this.href.startsWith('blob:')) {
            window.savedDownloads.push(fetch(this.href).then((answer) => answer.text()));
        }
        return click.call(this);
    };
}

// A puppeteer page with the part of playwright's Page the tests use, so that
// one test body drives either browser. Downloads are saved into folder.
function playwrightLikePage(page, folder) {
    let downloadsTaken = 0;
    // As playwright does, a question before leaving that no test listens
    // for is answered "leave" (puppeteer would leave it open).
    let dialogListeners = 0;
    page.on('dialog', (dialog) => dialogListeners === 0 && dialog.type() === 'beforeunload' && dialog.accept());
    return {
        on: (event, listener) => {
            dialogListeners += event === 'dialog' ? 1 : 0;
            page.on(event, listener);
        },
        off: (event, listener) => {
            dialogListeners -= event === 'dialog' ? 1 : 0;
            page.off(event, listener);
        },
        addInitScript: (script, argument) => page.evaluateOnNewDocument(script, argument),
        goto: (url) => page.goto(url),
        reload: () => page.reload(),
        close: () => page.close(),
        evaluate: (script, argument) => page.evaluate(script, argument),
        waitForFunction: (script, argument, { timeout = 30000, polling = 'raf' } = {}) =>
            page.waitForFunction(script, { timeout, polling }, argument),
        waitForSelector: (selector, { state, timeout = 30000 } = {}) =>
            page.waitForSelector(selector, { visible: state === 'visible', timeout }),
        click: (selector) => page.click(selector),
        tap: (selector) => page.tap(selector),
        selectOption: (selector, value) => page.select(selector, value),
        // Playwright's Download, as far as the tests use it: the file's path.
        async waitForEvent(event) {
            if (event !== 'download') {
                throw new Error(`no waiting for ${event} in Firefox`);
            }
            const taken = downloadsTaken++;
            await page.waitForFunction((count) => window.savedDownloads.length > count, { polling: 'raf', timeout: 30000 }, taken);
            const path = join(folder, `download-${taken}`);
            writeFileSync(path, await page.evaluate((at) => window.savedDownloads[at], taken));
            return { path: async () => path };
        },
        focus: (selector) => page.focus(selector),
        $$eval: (selector, script, argument) => page.$$eval(selector, script, argument),
        isChecked: (selector) => page.$eval(selector, (box) => box.checked),
        isDisabled: (selector) => page.$eval(selector, (element) => element.disabled),
        getAttribute: (selector, name) => page.$eval(selector, (element, attribute) => element.getAttribute(attribute), name),
        check: (selector) => page.$eval(selector, (box) => box.checked || box.click()),
        uncheck: (selector) => page.$eval(selector, (box) => box.checked && box.click()),
        inputValue: (selector) => page.$eval(selector, (field) => field.value),
        async fill(selector, value) {
            await page.$eval(selector, (field) => {
                field.value = '';
            });
            await page.type(selector, value);
        },
        dispatchEvent: (selector, type) => page.$eval(selector, (element, name) => element.dispatchEvent(new Event(name)), type),
        // A new size keeps the touch screen: puppeteer reloads the page to change it.
        setViewportSize: (size) => page.setViewport({ ...page.viewport(), ...size }),
        // The window's size in CSS pixels and the device pixels to each.
        setDeviceMetrics: ({ width, height, deviceScaleFactor }) => page.setViewport({ width, height, deviceScaleFactor }),
        keyboard: {
            type: (text) => page.keyboard.type(text),
            // Text committed at once into the focused field, as a soft keyboard does.
            insertText: (text) => page.evaluate((inserted) => document.execCommand('insertText', false, inserted), text),
            // Playwright's "Shift+Tab": the modifiers held while the key is pressed.
            async press(keys) {
                const [key, ...modifiers] = keys.split('+').reverse();
                for (const modifier of modifiers) {
                    await page.keyboard.down(modifier);
                }
                await page.keyboard.press(puppeteerKeys[key] ?? key);
                for (const modifier of modifiers) {
                    await page.keyboard.up(modifier);
                }
            },
        },
    };
}

// Launches headless Firefox ESR with a fresh profile; resolves as launch()
// does, its context with the part of playwright's BrowserContext the tests
// use. Of playwright's contextOptions it takes the viewport, the device scale
// factor, isMobile and hasTouch.
async function launchFirefox({ viewport = defaultViewport, ...device } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'pewscramble-firefox-'));
    const browser = await puppeteer.launch({
        browser: 'firefox', executablePath: firefoxPath, headless: true, userDataDir: profile,
        defaultViewport: { ...viewport, ...device },
        extraPrefsFirefox: {
            'media.autoplay.default': 0, // sound allowed, as Chromium's flag allows it
            'browser.download.folderList': 2, // downloads into the profile, not the home folder
            'browser.download.dir': profile,
            'browser.download.alwaysOpenPanel': false, // the panel would take the page's focus
            // A touch screen as the only pointer, as on a phone: BiDi's touch
            // override gives touch events but leaves (pointer: coarse) false.
            ...(device.hasTouch && { 'ui.primaryPointerCapabilities': 1, 'ui.allPointerCapabilities': 1 }),
        },
    });
    const requestListeners = [];
    const context = {
        on(event, listener) {
            requestListeners.push(listener); // the only event the tests ask a context for: 'request'
        },
        async newPage() {
            const page = await browser.newPage();
            for (const listener of requestListeners) {
                page.on('request', listener);
            }
            await page.evaluateOnNewDocument(keepDownloads);
            return playwrightLikePage(page, profile);
        },
    };
    return {
        context,
        profile,
        stop: async () => {
            await browser.close();
            rmSync(profile, { recursive: true, force: true });
        },
    };
}

// Launches the named browser ('chromium' or 'firefox').
export function launchBrowser(name, contextOptions) {
    return name === 'firefox' ? launchFirefox(contextOptions) : launch(contextOptions);
}

// The terminal's rows as the player sees them now.
export async function screenText(page) {
    return page.evaluate(() => {
        const buffer = window.pewscramble.terminal.buffer.active;
        const rows = [];
        for (let row = buffer.baseY; row < buffer.baseY + window.pewscramble.terminal.rows; ++row) {
            rows.push(buffer.getLine(row).translateToString(true));
        }
        return rows.join('\n');
    });
}

// Waits until the transcript matches pattern (a RegExp); resolves to the
// time (performance.now() in the page) at which it first did.
export async function waitForText(page, pattern, timeoutMs = 30000) {
    const handle = await page.waitForFunction(
        ([source, flags]) => new RegExp(source, flags).test(window.pewscramble?.transcript() ?? '') &&
                             performance.now(),
        [pattern.source, pattern.flags], { timeout: timeoutMs, polling: 'raf' });
    return handle.jsonValue();
}

// An X display of its own (Xvfb, 1280 x 720) for browsers with windows;
// resolves to { display, stop }.
export function startDisplay() {
    return new Promise((resolve, reject) => {
        const server = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1280x720x24', '-nolisten', 'tcp'],
                             { stdio: ['ignore', 'pipe', 'ignore'] });
        server.on('error', reject);
        server.on('exit', (code) => reject(new Error(`Xvfb ended with status ${code}`)));
        server.stdout.once('data', (data) => resolve({ display: `:${String(data).trim()}`, stop: () => server.kill() }));
    });
}

// Launches the named browser in a window on display, as a player runs it:
// its zoom set from the keyboard (zoomTo) and, with defaultFontPx, the
// browser's default font size set in its profile. Resolves as launch()
// does, with page, the window's first tab.
export async function launchWindowed(name, display, { defaultFontPx } = {}) {
    const env = { ...process.env, DISPLAY: display };
    const profile = mkdtempSync(join(tmpdir(), `pewscramble-${name}-`));
    const stop = async (browser) => {
        await browser.close();
        rmSync(profile, { recursive: true, force: true });
    };
    if (name === 'firefox') {
        const browser = await puppeteer.launch({
            browser: 'firefox', executablePath: firefoxPath, headless: false, userDataDir: profile, env,
            defaultViewport: null, args: ['--width=1280', '--height=720'],
            extraPrefsFirefox: defaultFontPx ? { 'font.size.variable.x-western': defaultFontPx } : {},
        });
        return { page: playwrightLikePage((await browser.pages())[0], profile), stop: () => stop(browser) };
    }
    if (defaultFontPx) {
        mkdirSync(join(profile, 'Default'));
        writeFileSync(join(profile, 'Default', 'Preferences'),
                      JSON.stringify({ webkit: { webprefs: { default_font_size: defaultFontPx } } }));
    }
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: chromiumPaths.find((path) => existsSync(path)), headless: false, viewport: null, env,
        args: ['--window-position=0,0', '--window-size=1280,720', ...chromiumArgs()],
    });
    return { page: context.pages()[0] ?? await context.newPage(), stop: () => stop(context) };
}

// Zooms the page of the browser's window on display with Ctrl-+ typed as X
// key events (xdotool) until it is at percent or more; resolves to the zoom
// reached (the device pixels of a CSS pixel, on a screen of one each).
// Firefox ESR takes more than a dozen steps from 100 % to 400 %, Chromium 8.
const maxZoomPresses = 30;
export async function zoomTo(page, display, percent) {
    const xdotool = (...args) => execFileSync('xdotool', args, { encoding: 'utf8', env: { ...process.env, DISPLAY: display } });
    const [windowId] = xdotool('search', '--onlyvisible', '--name', '.').trim().split('\n').slice(-1);
    xdotool('windowfocus', '--sync', windowId);
    const zoom = () => page.evaluate(() => window.devicePixelRatio);
    for (let presses = 0; presses < maxZoomPresses && await zoom() < percent / 100; ++presses) {
        const before = await zoom();
        xdotool('key', '--clearmodifiers', 'ctrl+plus');
        // A key lost on a busy machine is typed again.
        await page.waitForFunction((was) => window.devicePixelRatio !== was, before, { timeout: 10000 }).catch(() => {});
    }
    return zoom();
}
