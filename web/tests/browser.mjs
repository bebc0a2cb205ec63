// What the browser tests and the benchmark share: the site served on a free
// port, Debian's Chromium headless through playwright-core (no browser of its
// own is downloaded), and waits on the text of the page's terminal.
import { chromium } from 'playwright-core';
import { serveFolder } from '../serve.mjs';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const chromiumPaths = ['/usr/lib/chromium/chromium', '/usr/bin/chromium'];

export const site = process.env.PEWSCRAMBLE_SITE ?? join(here, '../../build-web/site');

// Serves the site in this process; resolves to { url, stop }.
export async function serve(folder = site) {
    const server = await serveFolder(folder, 0);
    return { url: `http://127.0.0.1:${server.address().port}/`, stop: () => {
        server.closeAllConnections();
        server.close();
    } };
}

// Launches headless Chromium with a fresh profile; resolves to { context,
// profile, stop } (the profile folder is named on Chromium's command line).
// contextOptions are playwright's (a phone's viewport and touch screen).
export async function launch(contextOptions = {}) {
    const executablePath = chromiumPaths.find((path) => existsSync(path));
    const profile = mkdtempSync(join(tmpdir(), 'pewscramble-chromium-'));
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                  '--disable-background-networking', '--disable-component-update', '--disable-sync',
                  '--autoplay-policy=no-user-gesture-required'];
    if (process.getuid?.() === 0) {
        args.push('--no-sandbox'); // Chromium's sandbox refuses to run as root
    }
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
