import { waitForText } from '../browser.mjs';
import { check, checkWelcomePause, openPage } from '../helpers.mjs';

export default async function background_pace(context, url) {
    // The welcome pause with the page's own timers held back a
    // thousandfold, as a hidden tab's are throttled (by a third, or to
    // once a minute): its waits are timed on the timers' worker, so it
    // ends as in a shown tab. Timed by the page's timers it would last
    // twenty minutes. Its pace shown and hidden is a figure of bench/web.sh.
    const page = await openPage(context, url, { stretchTimers: 1000 });
    await page.keyboard.press('Space');
    await waitForText(page, /\(Edition 1A\)/)
        .catch(() => check(false, "with the page's timers held back the welcome pause did not end"));
    await checkWelcomePause(page, "with the page's timers held back the welcome pause");
}
