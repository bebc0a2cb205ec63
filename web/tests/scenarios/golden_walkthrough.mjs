import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { waitForText } from '../browser.mjs';
import { asksBeforeLeaving, check, clearLine, firstRoom, goldenDir, playGolden, savedTranscript, startLine } from '../helpers.mjs';

// The clears of a golden transcript that come after a row (the saved
// transcript marks no clear of a screen that showed nothing).
function clearsAfterRows(script) {
    let clears = 0;
    let shown = false;
    for (const row of readFileSync(join(goldenDir, `${script}.transcript`), 'utf8').trimEnd().split('\n')) {
        if (row.startsWith('[CLEAR]')) {
            clears += shown ? 1 : 0;
            shown = false;
        } else {
            shown ||= !/^\[(TUNE .*|TONE .*|END)\]\|?$/.test(row);
        }
    }
    return clears;
}

export default async function golden_walkthrough(context, url) {
    const page = await playGolden(context, url, 'walkthrough');
    // The end: the page says so and focus is on "Play again".
    await page.waitForSelector('#ended', { state: 'visible' });
    check(await page.evaluate(() => document.activeElement?.id) === 'again', 'focus is not on "Play again" at the end');
    // The saved file: a heading with the date, the program's start with
    // its time, every row, a line at each clear of a screen that showed any.
    const saved = await savedTranscript(page);
    const [title, date, blank, start, ...rows] = saved.split('\n');
    check(title === 'PEWSCRAMBLE transcript' && /\d{4}/.test(date) && blank === '' && startLine.test(start),
          `the saved transcript starts ${JSON.stringify([title, date, blank, start])}`);
    check(rows.filter((row) => row === clearLine).length === clearsAfterRows('walkthrough') && rows[0] !== clearLine,
          'the saved transcript does not mark each clear once');
    check(rows.filter((row) => row !== clearLine).join('\n') === await page.evaluate(() => window.pewscramble.transcript()),
          'the saved transcript differs');
    // Play again by the keyboard: the program starts again in the same
    // page (no reload), keeping the page's settings.
    await page.evaluate(() => {
        window.notReloaded = true;
    });
    await page.focus('#again');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !window.pewscramble.ended && /PRESS <SPACE BAR> TO BEGIN\./.test(window.pewscramble.transcript()));
    check(await page.evaluate(() => window.notReloaded), 'play again reloaded the page');
    check(!(await page.isChecked('#caps')), 'play again forgot the capitals switch');
    check(!(await page.evaluate(() => window.pewscramble.transcript())).includes('YOU WIN'), 'play again kept the old screen');
    await page.keyboard.type(' N');
    await waitForText(page, firstRoom);
    check(await asksBeforeLeaving(page), 'leaving the game played again asks nothing');
}
