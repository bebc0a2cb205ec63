import { waitForText } from '../browser.mjs';
import { check, checkRows, firstRoom, goldenRows, recorder, serveHolding, showOnFailure, transcriptRows } from '../helpers.mjs';

// In the page, as the game's first screen shown before the game runs is
// removed: its rows and box, and the terminal's rows and grid then
// (window.firstScreen).
function watchFirstScreen() {
    const remove = Element.prototype.remove;
    Element.prototype.remove = function (...args) {
        if (this.id === 'snapshot') {
            const { terminal } = window.pewscramble;
            const buffer = terminal.buffer.active;
            const rows = [];
            for (let row = buffer.baseY; row < buffer.baseY + terminal.rows; ++row) {
                rows.push(buffer.getLine(row).translateToString(true));
            }
            const box = (element) => {
                const { x, y, width, height } = element.getBoundingClientRect();
                return { x, y, width, height };
            };
            window.firstScreen = {
                rows: [...this.children].map((row) => row.textContent),
                box: box(this),
                terminalRows: rows,
                grid: box(document.querySelector('#screen .xterm-screen')),
            };
        }
        return remove.apply(this, args);
    };
}

export default async function first_screen_before_the_game(context, url) {
    // The game's first screen shows from the page's first frame until the
    // game has drawn it on the terminal: the same rows in the same cells.
    const watched = async (settings) => {
        const page = await context.newPage();
        showOnFailure(page);
        await page.addInitScript(recorder, { settings });
        await page.addInitScript(watchFirstScreen);
        return page;
    };
    const firstScreenGone = async (page, what) => {
        const shown = await page.evaluate(() => window.firstScreen);
        check(shown && await page.evaluate(() => document.getElementById('snapshot') === null),
              `${what}: the first screen shown before the game stayed`);
        const apart = Math.max(...['x', 'y', 'width', 'height'].map((side) => Math.abs(shown.box[side] - shown.grid[side])));
        check(apart < 1, `${what}: the first screen's box ${JSON.stringify(shown.box)} is not the terminal's ` +
                         JSON.stringify(shown.grid));
        return shown;
    };
    const page = await watched();
    await page.goto(url);
    await waitForText(page, /PRESS <SPACE BAR> TO BEGIN\./);
    const shown = await firstScreenGone(page, 'the first visit');
    const padded = [...shown.rows, ...Array(shown.terminalRows.length - shown.rows.length).fill('')];
    checkRows(padded.map((row) => row.trimEnd()), shown.terminalRows, 'the first screen shown before the game');

    // Before the page's modules have run: the player's theme and text
    // size, and the keys pressed then play the game once it runs, in
    // order: the space bar at the notice, N at the instructions question.
    const held = await serveHolding(url, 'app.js');
    try {
        // A window too narrow for the 80 columns: nothing scrolls sideways
        // (the reading view takes over once the game runs).
        const narrow = await context.newPage();
        showOnFailure(narrow);
        await narrow.setViewportSize({ width: 320, height: 256 });
        narrow.goto(held.url).catch(() => {}); // closed before it has loaded
        await narrow.waitForFunction(() => document.getElementById('snapshot')?.textContent.includes('TO BEGIN'));
        const narrowShown = await narrow.evaluate(() => ({
            gameRuns: 'pewscramble' in window,
            sideways: document.documentElement.scrollWidth > document.documentElement.clientWidth,
        }));
        check(!narrowShown.gameRuns && !narrowShown.sideways, `in a 320 px window the page shows ${JSON.stringify(narrowShown)}`);
        await narrow.close();

        const early = await watched({ theme: 'light', textSize: 20 });
        const loaded = early.goto(held.url);
        await early.waitForFunction(() => document.getElementById('snapshot')?.textContent.includes('TO BEGIN'));
        const before = await early.evaluate(() => {
            const first = document.getElementById('snapshot');
            const style = getComputedStyle(first);
            return { gameRuns: 'pewscramble' in window, theme: document.documentElement.dataset.theme,
                     px: style.fontSize, background: style.backgroundColor,
                     visible: first.checkVisibility() && first.getBoundingClientRect().height > 0 };
        });
        check(!before.gameRuns && before.visible && before.theme === 'light' && before.px === '20px' &&
              before.background === 'rgb(251, 250, 243)', `before the game runs the page shows ${JSON.stringify(before)}`);
        await early.keyboard.press('Space');
        await early.keyboard.type('N');
        check(!(await early.evaluate(() => 'pewscramble' in window)), 'the game ran before the keys were pressed');
        held.release();
        await loaded;
        await waitForText(early, firstRoom);
        const golden = goldenRows('walkthrough');
        const firstPrompt = golden.findIndex((row) => /^WHAT DO YOU WANT TO DO/.test(row));
        checkRows((await transcriptRows(early)).slice(0, firstPrompt + 2), [...golden.slice(0, firstPrompt + 1), '?'],
                  'the game played by the keys pressed before it ran');
        await firstScreenGone(early, 'at 20 px');

    } finally {
        held.stop();
    }
}
