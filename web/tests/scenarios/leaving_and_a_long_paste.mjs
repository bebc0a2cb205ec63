import { waitForText } from '../browser.mjs';
import { asksBeforeLeaving, check, gameTimeoutMs, openPage, savedTranscript } from '../helpers.mjs';

export default async function leaving_and_a_long_paste(context, url) {
    const page = await openPage(context, url);
    // Before the instructions question is answered no game has started:
    // leaving asks nothing.
    for (const [keys, shown] of [['', 'the opening notice'], [' ', 'the instructions question']]) {
        await page.keyboard.type(keys);
        await waitForText(page, shown === 'the opening notice' ? /PRESS <SPACE BAR> TO BEGIN\./ : /DO YOU NEED INSTRUCTIONS/);
        check(!(await asksBeforeLeaving(page)), `leaving at ${shown} asks first`);
        await waitForText(page, /PRESS <SPACE BAR> TO BEGIN\./);
    }
    await page.keyboard.type(' N');
    await waitForText(page, /WHAT DO YOU WANT TO DO *\n\? *\n$/);
    check(await asksBeforeLeaving(page), 'leaving mid-game asks nothing');
    // The transcript can be saved mid-game.
    check((await savedTranscript(page)).includes('ENTRANCE HALLWAY'), 'the transcript saved mid-game lacks the room');
    await page.click('#screen'); // back to the game
    // A paste far longer than a line, taken whole and in order: the
    // console keeps the line to its limit and the next line follows it.
    const errors = page.errors.length;
    await page.evaluate((text) => window.pewscramble.terminal.paste(text), `${'X'.repeat(200000)}\rLOOK\r`);
    await waitForText(page, /\? X{50}[^]*\? LOOK\n[^]*WHAT DO YOU WANT TO DO *\n\? *\n$/, gameTimeoutMs);
    check(page.errors.length === errors, `the paste failed: ${page.errors.slice(errors).join('; ')}`);
    // Once the program has ended, leaving asks nothing.
    await page.keyboard.type('N\rSIT COUCH\r'); // the couch in the room to the north
    await waitForText(page, /PLAY AGAIN \? \(Y\/N\)/, gameTimeoutMs);
    await page.keyboard.type('N');
    await page.waitForFunction(() => window.pewscramble.ended, null, { timeout: gameTimeoutMs });
    check(!(await asksBeforeLeaving(page)), 'leaving the ended program asks first');
}
