import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { waitForText } from '../browser.mjs';
import { check, firstRoom, openControlled, rebuildSite, serveSite, site } from '../helpers.mjs';

export default async function update_noticed_while_shown(context) {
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
}
