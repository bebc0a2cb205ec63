import { waitForText } from '../browser.mjs';
import { check, gameTimeoutMs, openPage, phoneContext, typedText } from '../helpers.mjs';

// Run in a touch phone's browser.
export const contextOptions = phoneContext;

export default async function phone(context, url) {
    // Upright on a touch phone: the rows readable, typed through the
    // input line as a soft keyboard commits text.
    const page = await openPage(context, url);
    const view = await page.evaluate(() => {
        const field = document.getElementById('line-input');
        const box = field.getBoundingClientRect();
        return { width: box.width, height: box.height, caps: field.autocapitalize, spell: field.spellcheck,
                 correct: field.getAttribute('autocorrect') };
    });
    check(view.width >= 120 && view.height >= 20 && view.caps === 'characters' && !view.spell && view.correct === 'off',
          `the input line is ${JSON.stringify(view)}`);
    await page.tap('#log');
    check(await page.evaluate(() => document.activeElement.id) === 'line-input', 'a tap on the game did not focus the input line');
    await page.keyboard.insertText(' ');
    await waitForText(page, /DO YOU NEED INSTRUCTIONS/);
    await page.keyboard.insertText('n');
    await waitForText(page, /YOU ARE IN THE ENTRANCE HALLWAY\.[^]*WHAT DO YOU WANT TO DO *\n\? *\n$/);
    await page.keyboard.insertText('look');
    await page.tap('#line button');
    await waitForText(page, /\? LOOK\n[^]*WHAT DO YOU WANT TO DO *\n\? *\n$/);
    const last = await page.evaluate(() => document.querySelector('#log').lastElementChild.getBoundingClientRect().bottom <=
                                            window.visualViewport.height);
    check(last, 'the prompt is out of view');
    const labels = await page.$$eval('#keys button', (buttons) => buttons.map((button) => button.textContent.trim()));
    check(labels.every((label) => /Sound|pauses|Status/.test(label)), `the F-key buttons say ${JSON.stringify(labels)}`);
    // The rest of the walkthrough, a line and a tap on Enter each, to the winning screen.
    const lines = typedText('walkthrough').split('\r').slice(0, -1);
    lines[0] = lines[0].slice(' N'.length);
    for (const line of lines) {
        await page.keyboard.insertText(line);
        await page.tap('#line button');
    }
    await page.waitForFunction(() => window.pewscramble.ended, null, { timeout: gameTimeoutMs });
    check(/CONGRATULATIONS[^]*TOTAL TIME/.test(await page.evaluate(() => window.pewscramble.transcript())),
          'the phone did not reach the winning screen');

    // Upright and sideways: the rows wrapped at the browser's default
    // size, nothing scrolling sideways, the input line's font 16 px or
    // more (a phone zooms the page to a smaller one as it takes focus),
    // every touch target 44 x 44 px or more. (Firefox reloads the page
    // to turn it: the ended program asks nothing before.)
    for (const [width, height] of [[390, 844], [844, 390]]) {
        await page.setViewportSize({ width, height });
        await waitForText(page, /PRESS <SPACE BAR> TO BEGIN\.|TOTAL TIME/);
        await page.waitForFunction((w) => window.innerWidth === w && document.body.classList.contains('reading'), width)
            .catch(() => check(false, `a ${width} x ${height} phone does not show the reading view`));
        const shown = await page.evaluate(() => ({
            rowPx: parseFloat(getComputedStyle(document.querySelector('#log.reading p')).fontSize),
            fieldPx: parseFloat(getComputedStyle(document.getElementById('line-input')).fontSize),
            sideways: document.documentElement.scrollWidth > window.innerWidth,
            small: [...document.querySelectorAll('button, select, input:not([type="checkbox"]), #settings label')]
                .map((target) => ({ target: target.id || target.textContent.trim(), box: target.getBoundingClientRect() }))
                .filter(({ box }) => box.width > 0 && (box.width < 44 || box.height < 44))
                .map(({ target, box }) => `${target} ${box.width}x${box.height}`),
        }));
        console.log(`phone ${width} x ${height}: the rows at ${shown.rowPx} CSS px, the input line at ${shown.fieldPx}`);
        check(shown.rowPx >= 16 && shown.fieldPx >= 16 && !shown.sideways && shown.small.length === 0,
              `a ${width} x ${height} phone shows ${JSON.stringify(shown)}`);
    }
    // A+ makes the rows larger in the reading view, A- smaller.
    const rowPx = () => page.evaluate(() => parseFloat(getComputedStyle(document.querySelector('#log.reading p')).fontSize));
    const before = await rowPx();
    await page.tap('#larger');
    const larger = await rowPx();
    await page.tap('#smaller');
    await page.tap('#smaller');
    const smaller = await rowPx();
    check(larger > before && smaller < before, `A+ and A- made the rows of ${before} px ${larger} and ${smaller} px`);
}
