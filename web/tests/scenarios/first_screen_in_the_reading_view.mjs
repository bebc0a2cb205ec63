import { waitForText } from '../browser.mjs';
import { check, phoneContext, serveHolding, showOnFailure } from '../helpers.mjs';

// Run in a touch phone's browser, upright: the reading view.
export const contextOptions = phoneContext;

// In the page: each animation frame in which the reading view shows the
// game's first screen's rows other than once each (as many times as the
// first screen holds them: none, or twice), kept as window.framesAmiss;
// window.readingFrames counts the frames of the reading view.
function watchReadingView() {
    const shownAs = (text) => text.trim().replace(/\s+/g, ' ');
    let firstRows = null;
    window.framesAmiss = [];
    window.readingFrames = 0;
    const look = () => {
        firstRows ??= document.getElementById('snapshot') &&
            [...document.getElementById('snapshot').children].map((row) => shownAs(row.textContent)).filter(Boolean);
        if (firstRows && document.body.classList.contains('reading')) {
            window.readingFrames += 1;
            const lines = document.getElementById('log').innerText.split('\n').map(shownAs);
            const count = (rows, row) => rows.filter((other) => other === row).length;
            const amiss = firstRows.filter((row) => count(lines, row) !== count(firstRows, row));
            if (amiss.length > 0) {
                window.framesAmiss.push({ frame: window.readingFrames, amiss: [...new Set(amiss)] });
            }
        }
        requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
}

// In the page: the reading view's rows, whether they lie in the window, and
// the text of the log a screen reader is given (outside aria-hidden).
function readingView() {
    const log = document.getElementById('log');
    const range = document.createRange();
    range.selectNodeContents(log);
    const rows = range.getBoundingClientRect();
    const spoken = [];
    const walker = document.createTreeWalker(log, NodeFilter.SHOW_TEXT);
    while (walker.nextNode()) {
        if (!walker.currentNode.parentElement.closest('[aria-hidden="true"]')) {
            spoken.push(walker.currentNode.textContent);
        }
    }
    return {
        reading: document.body.classList.contains('reading'),
        gameWrote: /TO BEGIN/.test(window.pewscramble?.transcript() ?? ''),
        shown: log.checkVisibility() && rows.height > 0 && rows.left >= 0 && rows.right <= window.innerWidth,
        sideways: document.documentElement.scrollWidth > window.innerWidth || log.scrollWidth > log.clientWidth,
        spoken: spoken.join('').trim(),
    };
}

export default async function first_screen_in_the_reading_view(context, url) {
    // On a phone, while the game's wasm is still on its way: the reading
    // view shows the game's first screen, wrapped and not spoken, until the
    // game's own rows take its place in the same frame.
    const held = await serveHolding(url, 'pewscramble.wasm');
    try {
        const page = await context.newPage();
        showOnFailure(page);
        await page.addInitScript(watchReadingView);
        const loaded = page.goto(held.url);
        await page.waitForFunction(() => document.body?.classList.contains('reading'));
        const before = await page.evaluate(readingView);
        check(before.reading && !before.gameWrote && before.shown && !before.sideways && before.spoken === '',
              `before the game runs the reading view shows ${JSON.stringify(before)}`);
        const amissBefore = await page.evaluate(() => window.framesAmiss);
        check(amissBefore.length === 0, `before the game runs, frames of the reading view show ${JSON.stringify(amissBefore)}`);

        held.release();
        await loaded;
        await waitForText(page, /PRESS <SPACE BAR> TO BEGIN\./);
        await page.waitForFunction(() => /TO BEGIN/.test(document.getElementById('log').textContent) &&
                                         document.getElementById('snapshot') === null);
        const after = await page.evaluate(readingView);
        check(after.reading && after.shown && !after.sideways && /FREE TO SHARE[^]*TO BEGIN/.test(after.spoken),
              `once the game runs the reading view shows ${JSON.stringify(after)}`);
        const frames = await page.evaluate(() => ({ reading: window.readingFrames, amiss: window.framesAmiss }));
        check(frames.reading > 0 && frames.amiss.length === 0,
              `of ${frames.reading} frames of the reading view, these showed the first screen's rows amiss: ` +
              JSON.stringify(frames.amiss));
    } finally {
        held.stop();
    }
}
