import { waitForText } from '../browser.mjs';
import { check, openPage, soundsPlay } from '../helpers.mjs';

export default async function input_the_screen_cannot_show(context, url) {
    const page = await openPage(context, url);
    // Each bell the page gives: a beep started, a flash of the screen's frame.
    await page.evaluate(() => {
        Object.assign(window.recorded, { beeps: 0, flashes: 0 });
        const start = OscillatorNode.prototype.start;
        OscillatorNode.prototype.start = function (...args) {
            window.recorded.beeps += 1;
            return start.apply(this, args);
        };
        const screen = document.getElementById('screen');
        new MutationObserver(() => {
            window.recorded.flashes += screen.classList.contains('bell') ? 1 : 0;
        }).observe(screen, { attributes: true, attributeFilter: ['class'] });
    });
    await page.keyboard.type(' N');
    await waitForText(page, /WHAT DO YOU WANT TO DO *\n\? *\n$/);
    // A Tab inside a pasted line is a blank: LOOK MIRROR, not LOOKMIRROR.
    await page.evaluate(() => window.pewscramble.terminal.paste('LOOK\tMIRROR\r'));
    await waitForText(page, /\? LOOK MIRROR\n[^]*WHAT DO YOU WANT TO DO *\n\? *\n$/);
    // A character the screen cannot show is refused with the bell, and
    // the rest of the line stays as typed.
    await page.keyboard.type('P\u00e9');
    await page.waitForFunction(() => window.recorded.flashes === 1);
    if (soundsPlay) {
        await page.waitForFunction(() => window.recorded.beeps === 1);
    }
    await page.keyboard.type('RAY\r');
    await waitForText(page, /\? PRAY\n'LET PATIENCE[^]*JAMES 1:4\n/);
    const { flashes, beeps } = await page.evaluate(() => window.recorded);
    check(flashes === 1 && beeps === (soundsPlay ? 1 : 0), `${flashes} flashes and ${beeps} beeps for one bell`);
}
