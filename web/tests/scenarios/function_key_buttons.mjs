import { waitForText } from '../browser.mjs';
import { check, gameTimeoutMs, openPage } from '../helpers.mjs';

export default async function function_key_buttons(context, url) {
    const page = await openPage(context, url);
    const pressed = (key) => page.getAttribute(`#keys button[data-key="${key}"]`, 'aria-pressed');
    check(await page.isDisabled('#keys button[data-key="1"]'), 'F1 looks ready before the game has set it up');
    await page.keyboard.type(' N');
    await waitForText(page, /WHAT DO YOU WANT TO DO *\n\? *\n$/);
    check(await pressed(1) === 'true' && await pressed(2) === 'false', 'F1 and F2 do not start as the game does');
    const hint = await page.evaluate(() => document.getElementById(
        document.querySelector('#keys button[data-key="3"]').getAttribute('aria-describedby'))?.textContent ?? '');
    check(/next Enter/.test(hint), `F3 does not say when the status comes: ${JSON.stringify(hint)}`);
    // At the prompt a key applies with Enter: the buttons follow the game.
    await page.click('#keys button[data-key="1"]');
    await page.click('#keys button[data-key="2"]');
    check(await pressed(1) === 'true', 'F1 showed off before the game applied it');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.querySelector('#keys button[data-key="1"]').ariaPressed === 'false' &&
                                     document.querySelector('#keys button[data-key="2"]').ariaPressed === 'true');
    await page.keyboard.press('F1');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.querySelector('#keys button[data-key="1"]').ariaPressed === 'true');
    const words = await page.$$eval('#keys .state', (states) => states.map((state) => state.textContent));
    check(JSON.stringify(words) === '["on","on"]', `the buttons say ${JSON.stringify(words)}`);
    // Once the program has ended, the F-keys do nothing again.
    await page.keyboard.type('QUIT\r');
    await page.waitForFunction(() => window.pewscramble.ended, null, { timeout: gameTimeoutMs });
    const ready = await page.$$eval('#keys button', (buttons) => buttons.filter((button) => !button.disabled).length);
    check(ready === 0, `${ready} F-key buttons look ready after the end`);
}
