import { waitForText } from '../browser.mjs';
import { cdpDriven, check, openPage, shownText } from '../helpers.mjs';

export default async function zoom_text_size_and_theme(context, url) {
    const page = await openPage(context, url);
    await page.keyboard.type(' N');
    await waitForText(page, /WHAT DO YOU WANT TO DO *\n\? *\n$/);
    // Playwright sets a device scale factor only at launch: in Chromium through CDP.
    const cdp = cdpDriven ? await page.context().newCDPSession(page) : null;
    const emulate = (width, height, deviceScaleFactor) => (cdp
        ? cdp.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor, mobile: false })
        : page.setDeviceMetrics({ width, height, deviceScaleFactor }));
    const devicePx = async (width, height, scale) => {
        await emulate(width, height, scale);
        await page.waitForFunction(([w, s]) => window.innerWidth === w && window.devicePixelRatio === s, [width, scale]);
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
        const { px, zoom } = await shownText(page);
        return px * zoom;
    };
    // 200 % zoom: half the window in CSS pixels, each two device pixels
    // (the real zoom of a browser: zoom_and_reflow).
    const plain = await devicePx(1280, 800, 1);
    const zoomed = await devicePx(640, 400, 2);
    console.log(`font at 100 % zoom ${plain} device px, at 200 % ${zoomed} (${(zoomed / plain).toFixed(2)} times)`);
    check(zoomed >= 1.8 * plain, `at 200 % zoom the font is ${zoomed} device px, at 100 % ${plain}`);
    await emulate(1280, 800, 1);
    await page.waitForFunction((px) => window.pewscramble.terminal.options.fontSize === px, plain);

    // A+ and A- step the text whichever view shows it: in a window where
    // the screen fits at 16 px and not at 18, the reading view takes over
    // as the text grows and the screen comes back as it shrinks.
    await emulate(900, 700, 1);
    await page.waitForFunction(() => window.innerWidth === 900);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    const steps = [await shownText(page)];
    for (const button of ['larger', 'larger', 'smaller', 'smaller', 'smaller', 'smaller']) {
        await page.click(`#${button}`);
        const now = await shownText(page);
        const last = steps.at(-1);
        check(button === 'larger' ? now.px > last.px : now.px < last.px,
              `${button} went from ${JSON.stringify(last)} to ${JSON.stringify(now)}`);
        steps.push(now);
    }
    check(!steps[0].reading && steps[1].reading && !steps.at(-1).reading,
          `the views as the text size stepped: ${JSON.stringify(steps)}`);
    await page.click('#default-size');
    check((await shownText(page)).px === plain, 'Reset does not give the browser\'s size back');
    await emulate(1280, 800, 1);

    // The theme follows the system's wishes until the player chooses one
    // (not in Firefox: puppeteer emulates media features over CDP alone).
    const wishes = cdpDriven ? [[{ colorScheme: 'dark' }, 'green'], [{ colorScheme: 'light' }, 'light'],
                                [{ colorScheme: 'dark', contrast: 'more' }, 'contrast']] : [];
    for (const [wish, theme] of wishes) {
        await page.emulateMedia(wish);
        await page.waitForFunction((t) => document.documentElement.dataset.theme === t, theme, { timeout: 5000 })
            .catch(() => check(false, `with ${JSON.stringify(wish)} the theme is not ${theme}`));
    }

    // Larger text and the light theme, remembered after a reload.
    await page.click('#larger');
    await page.click('#larger');
    await page.selectOption('#theme', 'light');
    const chosen = await page.evaluate(() => window.pewscramble.terminal.options.fontSize);
    check(chosen === plain + 4, `two steps larger gave ${chosen} px from ${plain}`);
    await page.reload();
    await waitForText(page, /PRESS <SPACE BAR> TO BEGIN\./);
    const kept = await page.evaluate(() => ({ px: window.pewscramble.terminal.options.fontSize,
                                              theme: document.documentElement.dataset.theme }));
    check(kept.px === chosen && kept.theme === 'light', `after a reload: ${JSON.stringify(kept)}`);

    // Every control stands out 3:1 from the page, in every theme.
    for (const theme of ['green', 'light', 'contrast']) {
        await page.selectOption('#theme', theme);
        const low = await page.evaluate(() => {
            const rgb = (text) => text.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number);
            const luminance = (text) => {
                const [r, g, b] = rgb(text).map((c) => {
                    const v = c / 255;
                    return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
                });
                return 0.2126 * r + 0.7152 * g + 0.0722 * b;
            };
            const ratio = (a, b) => {
                const [l1, l2] = [luminance(a), luminance(b)].sort((x, y) => y - x);
                return (l1 + 0.05) / (l2 + 0.05);
            };
            const background = getComputedStyle(document.body).backgroundColor;
            return [...document.querySelectorAll('button, select, input')].filter((control) => control.offsetWidth > 0)
                .map((control) => ({ control: control.id || control.textContent.trim(),
                                     ratio: ratio(getComputedStyle(control).borderTopColor, background) }))
                .filter((found) => found.ratio < 3);
        });
        check(low.length === 0, `in the ${theme} theme these controls are faint: ${JSON.stringify(low)}`);
    }
}
