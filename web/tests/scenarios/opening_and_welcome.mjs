import { screenText, waitForText } from '../browser.mjs';
import { check, checkRows, checkWelcomePause, goldenRows, openPage, soundsPlay } from '../helpers.mjs';

export default async function opening_and_welcome(context, url) {
    // The server answers a path outside the site or a malformed one with
    // 404 and goes on serving.
    for (const path of ['..%2F..%2F..%2Fetc%2Fpasswd', '%zz']) {
        const status = (await fetch(url + path)).status;
        check(status === 404, `${path} was answered with ${status}, not 404`);
    }
    const page = await openPage(context, url, { holdAudio: true });
    const golden = goldenRows('walkthrough');
    const screens = [golden.slice(0, golden.indexOf('                        PRESS <SPACE BAR> TO BEGIN.') + 1)];
    const rowsShown = async () => (await screenText(page)).split('\n');
    checkRows((await rowsShown()).slice(0, screens[0].length), screens[0], 'opening notice');

    // The audio is held until the first key press.
    await page.waitForFunction(() => window.recorded.audio?.state === 'suspended', null, { timeout: 5000 });
    await page.keyboard.press('Space');
    await waitForText(page, /\(Edition 1A\)/);
    if (soundsPlay) {
        await page.waitForFunction(() => window.recorded.audioRan, null, { timeout: 5000 })
            .catch(() => check(false, 'the first key press left the audio suspended'));
    }
    await checkWelcomePause(page, 'the welcome pause');
    const welcome = golden.slice(screens[0].length, golden.indexOf('                     DO YOU NEED INSTRUCTIONS ? (Y/N)') + 1);
    checkRows((await rowsShown()).slice(0, welcome.length), welcome, 'welcome screen');

    // Capitals are on by default: off, a letter typed stays small.
    check(await page.isChecked('#caps'), 'the capitals switch is off by default');
    await page.uncheck('#caps');
    await page.keyboard.type('y');
    await waitForText(page, /PLEASE USE ALL CAPS/);
    await page.check('#caps');
    await page.keyboard.type('n');
    await waitForText(page, /YOU ARE IN THE ENTRANCE HALLWAY\.[^]*WHAT DO YOU WANT TO DO *\n\? *\n$/);
    await page.keyboard.type('look\r');
    await waitForText(page, /\? LOOK\n/);

    // The screen at the browser's default font size where its 80 x 25
    // fit the window, else the reading view: never a sideways scroll.
    for (const [width, height, reading] of [[844, 390, true], [1600, 1000, false]]) {
        await page.setViewportSize({ width, height });
        await page.waitForFunction(([w, h, r]) => document.documentElement.scrollWidth <= w &&
                                                  document.documentElement.scrollHeight <= h &&
                                                  document.body.classList.contains('reading') === r &&
                                                  window.pewscramble.terminal.options.fontSize === 16,
                                   [width, height, reading], { timeout: 5000 })
            .catch(() => check(false, `a ${width} x ${height} window does not show the ${reading ? 'reading view' : 'screen'}`));
    }
}
