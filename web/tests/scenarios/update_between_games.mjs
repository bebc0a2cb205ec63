import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { waitForText } from '../browser.mjs';
import { cdpDriven, check, firstRoom, gameTimeoutMs, openControlled, rebuildSite, serveSite, site } from '../helpers.mjs';

const cacheNames = (page) => page.evaluate(() => caches.keys());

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

export default async function update_between_games(context) {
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
}
