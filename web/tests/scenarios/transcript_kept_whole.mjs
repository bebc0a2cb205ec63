import { screenText, waitForText } from '../browser.mjs';
import { check, clearLine, firstRoom, gameTimeoutMs, openPage, savedTranscript, startLine } from '../helpers.mjs';

// Waits until the rows the screen shows now match pattern (a RegExp).
async function waitForScreen(page, pattern, timeoutMs = gameTimeoutMs) {
    for (const until = Date.now() + timeoutMs; !pattern.test(await screenText(page));) {
        check(Date.now() < until, `the screen never showed ${pattern}`);
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
}

export default async function transcript_kept_whole(context, url) {
    // Thousands of rows between two clears, more than the screen's
    // scrollback: every one kept, in order, in the page's transcript and
    // the saved file, before the next clear and after it.
    const page = await openPage(context, url);
    await page.keyboard.type(' N');
    await waitForText(page, firstRoom);
    const commands = 2000;
    const inventory = ['? INV', 'YOU ARE NOT CARRYING ANYTHING', 'WHAT DO YOU WANT TO DO'];
    await page.evaluate((text) => window.pewscramble.terminal.paste(text), `${'INV\r'.repeat(commands)}XYZZY\r`);
    await waitForScreen(page, /\? XYZZY\n +---WHAT\?---\n/);
    const checkKept = (text, what) => {
        const rows = text.split('\n').map((row) => row.trimEnd());
        const from = rows.indexOf('? INV');
        const answers = rows.slice(from, rows.indexOf('? XYZZY'));
        const wrong = answers.findIndex((row, i) => row !== inventory[i % inventory.length]);
        check(rows.slice(0, from).some((row) => row.includes('PRESS <SPACE BAR> TO BEGIN.')) &&
              rows.slice(0, from).some((row) => row.includes('ENTRANCE HALLWAY')),
              `${what} lacks the rows before the inventories`);
        check(answers.length === commands * inventory.length && wrong < 0,
              `${what} holds ${answers.length} rows of ${commands} inventories, row ${wrong} ${JSON.stringify(answers[wrong])}`);
        return rows;
    };
    const transcript = () => page.evaluate(() => window.pewscramble.transcript());
    checkKept(await transcript(), 'the transcript');
    checkKept(await savedTranscript(page), 'the saved transcript');
    await page.click('#screen');
    await page.keyboard.type('LOOK\r'); // on a new screen
    await waitForText(page, /\? LOOK\n[^]*WHAT DO YOU WANT TO DO *\n\? *\n$/);
    checkKept(await transcript(), 'the transcript after a clear');
    const first = checkKept(await savedTranscript(page), 'the saved transcript after a clear');
    check(first[first.indexOf('? LOOK') + 1] === clearLine, 'the saved transcript does not mark the clear after LOOK');
    await page.click('#screen');

    // Three starts of the program, each in the saved file after a line
    // with its time: the first right after the file's heading, none
    // beginning with a clear.
    for (let start = 2; start <= 3; ++start) {
        await page.keyboard.type('QUIT\r');
        await page.waitForFunction(() => window.pewscramble.ended, null, { timeout: gameTimeoutMs });
        await page.click('#again');
        await waitForText(page, /PRESS <SPACE BAR> TO BEGIN\./);
        await page.keyboard.type(` N${'INV\r'.repeat(start)}`);
        await waitForText(page, new RegExp(`(\\? INV\\n[^?]*){${start}}\\? *\\n$`));
    }
    const rows = (await savedTranscript(page)).split('\n');
    const starts = rows.flatMap((row, i) => (startLine.test(row) ? [i] : []));
    check(starts.length === 3 && starts[0] === 3 && starts.every((at) => rows[at + 1] !== clearLine),
          `the program's starts are on rows ${JSON.stringify(starts)} of the saved transcript`);
    checkKept(rows.slice(0, starts[1]).join('\n'), 'the first program in the saved transcript');
    for (const [part, inventories] of [[1, 2], [2, 3]]) {
        const partRows = rows.slice(starts[part], starts[part + 1]);
        check(partRows.filter((row) => row === '? INV').length === inventories &&
              partRows.some((row) => row.includes('PRESS <SPACE BAR> TO BEGIN.')) && partRows.includes('? QUIT') === (part < 2),
              `start ${part + 1} of the program in the saved transcript: ${JSON.stringify(partRows.slice(-8))}`);
    }
    check(!(await transcript()).includes('? QUIT'), 'the page\'s transcript holds an earlier program');
}
