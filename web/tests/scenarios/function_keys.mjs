import { waitForText } from '../browser.mjs';
import { check, openPage } from '../helpers.mjs';

export default async function function_keys(context, url) {
    const page = await openPage(context, url);
    await page.keyboard.type(' N');
    await waitForText(page, /WHAT DO YOU WANT TO DO *\n\? *\n$/);
    const count = async (text) => (await page.evaluate(() => window.pewscramble.transcript())).split(text).length - 1;
    const status = async (sound, loops, shown) => {
        await waitForText(page, new RegExp(`F1 = SOUND ${sound}\\nF2 = ${loops} LOOPS[^\\n]*\\nTIME \\(MINUTES\\) = +\\d+\\.\\d\\d\\n\\nWHAT DO YOU WANT TO DO *\\n\\? *\\n$`));
        check(await count('TIME (MINUTES)') === shown, `the status was shown ${await count('TIME (MINUTES)')} times, not ${shown}`);
    };
    await page.keyboard.press('F3');
    await page.keyboard.press('Enter');
    await status('ON', 'FAST', 1);
    // F1 and F2 by their keys, F3 by its button: each waits for Enter.
    await page.keyboard.press('F1');
    await page.keyboard.press('F2');
    await page.click('button[data-key="3"]');
    await page.keyboard.press('Enter');
    await status('OFF', 'SLOW', 2);
    await page.click('button[data-key="1"]');
    await page.click('button[data-key="2"]');
    await page.keyboard.press('F3');
    await page.keyboard.press('Enter');
    await status('ON', 'FAST', 3);
}
