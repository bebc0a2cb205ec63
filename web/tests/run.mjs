// The browser tests of the web edition: node run.mjs <test> [--browser
// chromium|firefox] [--nginx <address>] --site <dir> --golden <tests/golden>
// --samples <pewscramble_tune_samples> --keys <pewscramble_script_keys>;
// node run.mjs --list prints the tests' names, one a line.
// Each test is a scenario, scenarios/<test>.mjs, whose default export plays
// it in a browser context: it loads the page in the headless browser
// (Chromium unless named), plays as a player does (keys typed into the
// terminal, buttons clicked) and waits on the text shown. A scenario that
// needs a browser beyond a desktop's exports its contextOptions. The site is
// served by web/server/serve.mjs or, with --nginx, by nginx with the
// configuration docs/hosting.md ships, at that address ('/' or a folder such
// as /games/pewscramble/). What scenarios share is in helpers.mjs.
import { readdirSync } from 'node:fs';

const scenarios = new URL('scenarios/', import.meta.url);
const names = readdirSync(scenarios).filter((file) => file.endsWith('.mjs')).map((file) => file.slice(0, -'.mjs'.length))
    .sort();
const name = process.argv[2];
if (name === '--list') {
    console.log(names.join('\n'));
    process.exit(0);
}
// Loaded after the list, which needs nothing but node.
const { launchBrowser } = await import('./browser.mjs');
const { browserName, check, pageShownOnFailure, serveSite, site } = await import('./helpers.mjs');
check(names.includes(name), `no such test: ${name}`);
const { default: scenario, contextOptions } = await import(new URL(`${name}.mjs`, scenarios));
const server = await serveSite(site);
const browser = await launchBrowser(browserName, contextOptions);
try {
    await scenario(browser.context, server.url, server);
    console.log(`PASS ${name} in ${browserName}`);
} catch (error) {
    console.log(`FAIL ${name} in ${browserName}: ${error.stack}`);
    const shown = await pageShownOnFailure()?.evaluate(() => window.pewscramble.transcript()).catch(() => null);
    if (shown) {
        console.log(`The last rows shown:\n${shown.split('\n').slice(-15).join('\n')}`);
    }
    process.exitCode = 1;
} finally {
    await browser.stop();
    await server.stop();
}
