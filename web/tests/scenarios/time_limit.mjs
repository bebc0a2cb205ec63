import { waitForText } from '../browser.mjs';
import { check, openPage, timeLimitRange } from '../helpers.mjs';

export default async function time_limit(context, url) {
    // The page's time limit goes to the game: the last instruction page
    // states it and the game runs out of time by it.
    const prompts = async (page) => ((await page.evaluate(() => window.pewscramble.transcript()))
        .match(/WHAT DO YOU WANT TO DO/g) ?? []).length;
    // Past the limit's first minute at the first prompt, then a command.
    const playAMinuteAndASecond = async (page) => {
        await waitForText(page, /WHAT DO YOU WANT TO DO *\n\? *\n$/);
        await page.evaluate(() => {
            window.steadyShiftMs += 61000;
        });
        await page.keyboard.type('LOOK\r');
    };

    const page = await openPage(context, url, { settings: { minutes: 1 }, shiftSteadyClock: true });
    check(await page.inputValue('#minutes') === '1', 'the stored time limit is not shown');
    await page.keyboard.type(' YCCCCCC');
    await waitForText(page, / {28}1 MINUTE\. {6}AND/);
    await page.keyboard.type('S');
    await playAMinuteAndASecond(page);
    await waitForText(page, /THE TIME HAS JUST RUN OUT\./);
    await page.waitForFunction(() => window.pewscramble.ended);

    // Minutes typed and left with Tab: a whole number in the game's range
    // is saved as the game takes it, anything else is not, and a message
    // beside the field says why (a good value first, each time).
    const typeMinutes = async (text) => {
        await page.focus('#minutes');
        await page.evaluate(() => document.getElementById('minutes').select());
        await page.keyboard.press('Backspace');
        await page.keyboard.type(text);
        await page.keyboard.press('Tab');
    };
    const minutesShown = () => page.evaluate(() => {
        const field = document.getElementById('minutes').getBoundingClientRect();
        const message = document.getElementById('minutes-message');
        const box = message.getBoundingClientRect();
        return {
            value: document.getElementById('minutes').value,
            saved: JSON.parse(localStorage.getItem('pewscramble.settings')).minutes,
            invalid: document.getElementById('minutes').getAttribute('aria-invalid'),
            message: message.checkVisibility() && box.width > 0 ? message.textContent : '',
            beside: box.top < field.bottom && box.bottom > field.top,
            sideways: document.documentElement.scrollWidth > document.documentElement.clientWidth,
        };
    });
    const { min, max } = timeLimitRange;
    const field = await page.evaluate(() => {
        const minutes = document.getElementById('minutes');
        return { min: minutes.min, max: minutes.max };
    });
    check(field.min === String(min) && field.max === String(max),
          `the field's range ${JSON.stringify(field)} is not the game's, ${min} to ${max}`);
    const goodMinutes = 7;
    for (const [typed, taken] of [[min - 1], [max + 1], ['-5'], ['2.5'], ['abc'], [''], ['1e2', 100], [max, max], [min, min]]) {
        await typeMinutes(String(goodMinutes));
        await typeMinutes(String(typed));
        const shown = await minutesShown();
        const expected = taken ? { value: String(taken), saved: taken, invalid: 'false', message: '' }
            : { saved: goodMinutes, invalid: 'true', beside: true, sideways: false };
        check(Object.entries(expected).every(([key, value]) => shown[key] === value) &&
              (taken || new RegExp(`\\b${min}\\b.*\\b${max}\\b`).test(shown.message)),
              `minutes typed ${JSON.stringify(typed)} show ${JSON.stringify(shown)}`);
    }
    // The message in a small window, and the note that a change waits
    // for the next start, in sight.
    await typeMinutes('0');
    await page.setViewportSize({ width: 320, height: 256 });
    await page.waitForFunction(() => window.innerWidth === 320 && document.body.classList.contains('reading'));
    const small = await minutesShown();
    check(small.message && !small.sideways, `in a 320 x 256 window the message shows ${JSON.stringify(small)}`);
    await page.setViewportSize({ width: 1280, height: 720 });
    const note = await page.evaluate(() => {
        const hint = document.getElementById('minutes-hint');
        return hint.checkVisibility() && hint.getBoundingClientRect().width > 100 ? hint.textContent : '';
    });
    check(/next start/.test(note), `the note on when a time limit applies shows ${JSON.stringify(note)}`);

    // Two minutes chosen before the next start: the same wait leaves time.
    await page.fill('#minutes', '2');
    await page.dispatchEvent('#minutes', 'change');
    await page.click('#again');
    await waitForText(page, /PRESS <SPACE BAR> TO BEGIN\./);
    await page.keyboard.type(' N');
    await playAMinuteAndASecond(page);
    await waitForText(page, /\? LOOK\n[^]*WHAT DO YOU WANT TO DO *\n\? *\n$/);
    check(await prompts(page) === 2 && !(await page.evaluate(() => window.pewscramble.ended)),
          'a two-minute game ran out of time after a minute');
    check(JSON.parse(await page.evaluate(() => localStorage.getItem('pewscramble.settings'))).minutes === 2,
          'the chosen time limit is not remembered');
}
