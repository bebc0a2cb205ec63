import { launchWindowed, startDisplay, waitForText, zoomTo } from '../browser.mjs';
import { browserName, check, firstRoom, shownText, showOnFailure } from '../helpers.mjs';

export default async function zoom_and_reflow(context, url) {
    // A player's own browser in a window (Xvfb): zoomed with Ctrl-+ on a
    // page of the site before the game's first visit, or with a default
    // font size of 32 px, or in a window of 320 x 256 CSS px. The game's
    // text grows with either setting, and wherever the 80 columns at that
    // size do not fit, the reading view wraps them: never a sideways scroll.
    const cases = [
        { name: '100 %', percent: 100 }, { name: '200 %', percent: 200 }, { name: '400 %', percent: 400 },
        { name: 'a default font of 32 px', percent: 100, defaultFontPx: 32 },
        { name: '320 x 256', percent: 100, size: { width: 320, height: 256 } },
    ];
    const { display, stop } = await startDisplay();
    try {
        for (const shown of cases) {
            const windowed = await launchWindowed(browserName, display, shown);
            try {
                const { page } = windowed;
                showOnFailure(page);
                await page.goto(`${url}before-the-game`);
                await zoomTo(page, display, shown.percent);
                if (shown.size) {
                    await page.setViewportSize(shown.size);
                }
                await page.goto(url);
                await waitForText(page, /PRESS <SPACE BAR> TO BEGIN\./);
                await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
                Object.assign(shown, await shownText(page), await page.evaluate(() => {
                    const grid = document.querySelector('.xterm-screen').getBoundingClientRect();
                    const log = document.getElementById('log');
                    return {
                        // The part of the 80 columns in sight: all of them, wrapped, in the reading view.
                        columns: document.body.classList.contains('reading')
                            ? Math.min(1, log.clientWidth / log.scrollWidth)
                            : Math.max(0, Math.min(grid.right, window.innerWidth) - Math.max(grid.left, 0)) / grid.width,
                        sideways: document.documentElement.scrollWidth > document.documentElement.clientWidth,
                    };
                }));
                shown.devicePx = shown.px * shown.zoom;
                console.log(`${shown.name}: zoom ${shown.zoom}, the game's text ${shown.devicePx} device px ` +
                            `(${shown.px} CSS px) in the ${shown.reading ? 'reading view' : 'screen'}, ` +
                            `${Math.round(shown.columns * 100)} % of the 80 columns in sight`);
                check(shown.zoom === shown.percent / 100, `${shown.name}: the zoom is ${shown.zoom}`);
                check(!shown.sideways && shown.columns === 1 && shown.reading === (shown !== cases[0]),
                      `${shown.name}: ${JSON.stringify(shown)}`);
                if (shown.percent === 400) {
                    // The keyboard plays in the reading view (the screen is hidden).
                    await page.keyboard.type(' N');
                    await waitForText(page, firstRoom);
                    await page.keyboard.type('LOOK\r');
                    await waitForText(page, /\? LOOK\n[^]*WHAT DO YOU WANT TO DO *\n\? *\n$/);
                }
            } finally {
                await windowed.stop();
            }
        }
    } finally {
        stop();
    }
    const plain = cases[0].devicePx;
    for (const [shown, times] of [[cases[1], 1.8], [cases[2], 3.6], [cases[3], 1.8]]) {
        check(shown.devicePx >= times * plain, `at ${shown.name} the text is ${shown.devicePx} device px, ${plain} at 100 %`);
    }
}
