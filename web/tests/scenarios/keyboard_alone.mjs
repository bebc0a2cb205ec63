import { waitForText } from '../browser.mjs';
import { check, openPage } from '../helpers.mjs';

export default async function keyboard_alone(context, url) {
    const page = await openPage(context, url);
    const focused = () => page.evaluate(() => {
        const element = document.activeElement;
        const style = getComputedStyle(element.closest('#screen') ?? element);
        return { id: element.id || element.className || element.tagName, inScreen: !!element.closest('#screen'),
                 outline: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2 };
    });
    const start = await focused();
    check(start.inScreen && start.outline, `at the start focus is on ${JSON.stringify(start)}`);
    // Tab leaves the terminal for the controls, each outlined; Shift-Tab returns.
    await page.keyboard.press('Tab');
    const next = await focused();
    check(!next.inScreen && next.outline, `Tab went to ${JSON.stringify(next)}`);
    await page.keyboard.press('Tab');
    check((await focused()).outline, 'the second control has no focus outline');
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Shift+Tab');
    const back = await focused();
    check(back.inScreen && back.outline, `Shift-Tab went to ${JSON.stringify(back)}`);
    // The game read no Tab: the space bar still begins.
    await page.keyboard.press('Space');
    await waitForText(page, /DO YOU NEED INSTRUCTIONS/);
    check(!(await page.evaluate(() => window.pewscramble.transcript())).includes('\t'), 'a Tab reached the game');
    // Space at the capitals switch turns it off and on, focus staying there.
    await page.focus('#caps');
    for (const on of [false, true]) {
        await page.keyboard.press('Space');
        const at = await page.evaluate(() => ({ focused: document.activeElement.id, on: document.getElementById('caps').checked }));
        check(at.focused === 'caps' && at.on === on, `Space at the capitals switch left ${JSON.stringify(at)}`);
    }
}
