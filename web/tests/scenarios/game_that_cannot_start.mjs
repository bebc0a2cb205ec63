import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { check, phoneContext, serveSite, showOnFailure, site } from '../helpers.mjs';

// Run in a touch phone's browser, upright: the reading view, where only the
// log shows what the game would have written.
export const contextOptions = phoneContext;

const cannotStart = /The game could not start: /;

export default async function game_that_cannot_start(context) {
    // A site whose wasm has gone: the page says the game could not start
    // where the player reads (the reading view) and a screen reader hears
    // it (the log, outside aria-hidden), in place of the first screen.
    const folder = mkdtempSync(join(tmpdir(), 'pewscramble-site-'));
    cpSync(site, folder, { recursive: true, filter: (path) => !/pewscramble\.wasm/.test(path) });
    const server = await serveSite(folder);
    try {
        const page = showOnFailure(await context.newPage());
        await page.goto(server.url);
        await page.waitForFunction((pattern) => new RegExp(pattern).test(document.getElementById('log').textContent),
                                   cannotStart.source, { timeout: 30000 });
        const seen = await page.evaluate(() => {
            const log = document.getElementById('log');
            const spoken = [...log.querySelectorAll('p:not([aria-hidden="true"])')].map((burst) => burst.textContent);
            return {
                reading: document.body.classList.contains('reading'),
                shown: log.checkVisibility(),
                spoken,
                firstScreen: document.getElementById('snapshot') !== null || /TO BEGIN/.test(log.textContent),
            };
        });
        check(seen.reading && seen.shown && seen.spoken.some((text) => cannotStart.test(text)) && !seen.firstScreen,
              `the page that cannot start the game shows ${JSON.stringify(seen)}`);
    } finally {
        await server.stop();
        rmSync(folder, { recursive: true, force: true });
    }
}
