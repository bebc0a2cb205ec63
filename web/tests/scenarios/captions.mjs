import { waitForText } from '../browser.mjs';
import { check, openPage } from '../helpers.mjs';

export default async function captions(context, url) {
    // While a tune plays, a status line outside the screen names it, and
    // it is gone before the text after the tune; with the sound off the
    // tune takes no time, and its name stays up until the next key. Told
    // by the order of what happens, not by how long it takes.
    const page = await openPage(context, url);
    const caption = await page.evaluate(() => {
        const line = document.querySelector('#caption');
        // The caption as each write to the terminal came (by the write's
        // place in recorded.written); each new caption with the writes
        // made before it and whether it shows below the game's rows.
        window.captions = { atWrite: [], shown: [] };
        const { terminal } = window.pewscramble;
        const write = terminal.write.bind(terminal);
        terminal.write = (data, callback) => {
            window.captions.atWrite[window.recorded.written.length] = line.textContent;
            write(data, callback);
        };
        const underTheRows = () => {
            const text = document.createRange();
            text.selectNodeContents(line);
            const box = text.getBoundingClientRect();
            const rows = document.querySelector('#screen .xterm-screen').getBoundingClientRect();
            return box.height > 0 && box.top >= rows.bottom - 1 && box.bottom <= window.innerHeight &&
                   getComputedStyle(line).visibility === 'visible';
        };
        new MutationObserver(() => line.textContent && window.captions.shown.push({
            text: line.textContent, written: window.recorded.written.join(''), underTheRows: underTheRows(),
        })).observe(line, { childList: true, characterData: true, subtree: true });
        return { role: line.getAttribute('role'), inScreen: document.querySelector('#screen').contains(line),
                 hidden: line.closest('[hidden], [aria-hidden="true"]') !== null };
    });
    check(caption.role === 'status' && !caption.inScreen && !caption.hidden,
          `the caption line is ${JSON.stringify(caption)}`);
    const named = "♪ The monster's tune";
    const toTheMonster = 'N\rW\rW\rW\rEXAMINE MIRROR\r';
    const recordedCaptions = () => page.evaluate(() => window.captions);
    // The caption up as the last write holding the question came.
    const atQuestion = () => page.evaluate(() => window.captions.atWrite[
        window.recorded.written.findLastIndex((data) => data.includes('PLAY AGAIN'))]);

    await page.keyboard.type(` N${toTheMonster}`);
    await waitForText(page, /PLAY AGAIN \? \(Y\/N\)/);
    const heard = await recordedCaptions();
    check(heard.shown.length === 1 && heard.shown[0].text === named && heard.shown[0].underTheRows,
          `while the sound was on the captions were ${JSON.stringify(heard.shown.map(({ written, ...shown }) => shown))}`);
    check(/YOU LOSE\.\r?\n$/.test(heard.shown[0].written),
          `the caption came after ${JSON.stringify(heard.shown[0].written.slice(-40))}, not right after YOU LOSE.`);
    const heardAtQuestion = await atQuestion();
    check(heardAtQuestion === '', `the question came with the caption "${heardAtQuestion}" up`);

    // The sound off (F1, with the next Enter): the caption at the question, gone with the answer.
    await page.keyboard.type('Y');
    await waitForText(page, /YOU ARE IN THE ENTRANCE HALLWAY\.[^]*WHAT DO YOU WANT TO DO *\n\? *\n$/);
    await page.keyboard.press('F1');
    await page.keyboard.type(toTheMonster);
    await page.waitForFunction(() => window.pewscramble.transcript().split('PLAY AGAIN').length === 3);
    const skipped = await recordedCaptions();
    check(skipped.shown.length === 2 && skipped.shown[1].text === named,
          `with the sound off the captions were ${JSON.stringify(skipped.shown.map(({ text }) => text))}`);
    const skippedAtQuestion = await atQuestion();
    check(skippedAtQuestion === named, `with the sound off the question came with the caption "${skippedAtQuestion}"`);
    await page.keyboard.type('N');
    await page.waitForFunction(() => window.pewscramble.ended);
    check(await page.evaluate(() => document.querySelector('#caption').textContent) === '',
          'the caption stayed up after the answer');
    check(page.errors.length === 0, `page errors: ${page.errors.join('; ')}`);
}
