import { waitForText } from '../browser.mjs';
import { check, showOnFailure } from '../helpers.mjs';

export default async function deep_links(context, url, server) {
    // An address the site lacks gets a page that says so and links to
    // the game: the server's at first, then through the service worker,
    // and the worker's own once the server has gone. A file the page asks
    // for that the site lacks stays an error, never the game's page.
    const deep = `${url}a/deep/link?from=elsewhere`;
    const page = await context.newPage();
    showOnFailure(page);
    for (const when of ['online', 'kept', 'offline']) {
        if (when === 'offline') {
            await server.stop();
        }
        const answer = await page.goto(deep);
        check(answer?.status() === 404, `${when}: a deep link was answered with ${answer?.status()}`);
        check(await page.evaluate(() => navigator.serviceWorker.controller !== null) === (when !== 'online'),
              `${when}: the service worker ${when === 'online' ? 'already' : 'does not'} control the deep link's page`);
        await page.waitForFunction((game) => document.getElementById('game')?.href === game, url, { timeout: 5000 })
            .catch(() => check(false, `${when}: the deep link's page has no link to the game`));
        await page.click('#game');
        await waitForText(page, /PRESS <SPACE BAR> TO BEGIN\./);
        const missing = await page.evaluate(() => Promise.all(['missing.js', 'pewscramble-missing.wasm', 'a/deep/link']
            .map((name) => fetch(name).then(async (got) => `${got.status} ${(await got.text()).includes('<script')}`,
                                            () => 'an error'))));
        check(missing.every((got) => got === '404 false' || (when === 'offline' && got === 'an error')),
              `${when}: files the site lacks were answered with ${JSON.stringify(missing)}`);
        if (when === 'online') {
            await page.evaluate(() => navigator.serviceWorker.ready);
        }
    }
}
