import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { waitForText } from '../browser.mjs';
import { cdpDriven, check, checkRows, gameTimeoutMs, goldenDir, openPage, typedText } from '../helpers.mjs';

// The accessibility tree as Chromium builds it: the screen a region named
// for the game, the log without a name (which a reader says before each
// burst), each of the room's rows in the tree only within the log, and its
// separator row not at all.
async function checkAccessibilityTree(page) {
    const cdp = await page.context().newCDPSession(page);
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const named = (role, name) => nodes.find((node) => !node.ignored && node.role?.value === role &&
                                              name.test(node.name?.value ?? ''));
    check(named('region', /PEWSCRAMBLE/), 'the screen has no role and name');
    const logNode = nodes.find((node) => !node.ignored && node.role?.value === 'log');
    check(logNode, 'no log in the accessibility tree');
    check(!logNode.name?.value, `the log is named ${JSON.stringify(logNode.name?.value)}`);
    const inLog = (node) => {
        for (let at = node; at; at = byId.get(at.parentId)) {
            if (at === logNode) {
                return true;
            }
        }
        return false;
    };
    const hallway = nodes.filter((node) => !node.ignored && node.role?.value === 'StaticText' &&
                                           /ENTRANCE HALLWAY/.test(node.name?.value ?? ''));
    check(hallway.length > 0 && hallway.every(inLog),
          `the room's rows are in the tree ${hallway.length} times, ${hallway.filter(inLog).length} in the log`);
    const stars = nodes.filter((node) => !node.ignored && /\*\*\*/.test(node.name?.value ?? ''));
    check(stars.length === 0, `rows of stars in the tree: ${stars.length}`);
}

// The same facts from the DOM: the roles, names and live state, neither hidden
// from assistive technology (aria-hidden, display: none, hidden), each text
// holding the room's name that is not hidden lies within the log, and no row
// of stars is exposed.
async function checkAccessibleDom(page) {
    const facts = await page.evaluate(() => {
        const exposed = (node) => {
            for (let at = node instanceof Element ? node : node.parentElement; at; at = at.parentElement) {
                if (at.hidden || at.getAttribute('aria-hidden') === 'true' || getComputedStyle(at).display === 'none') {
                    return false;
                }
            }
            return true;
        };
        const screen = document.querySelector('[role="region"]');
        const log = document.querySelector('[role="log"]');
        const texts = [];
        let stars = 0;
        const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
            if (/ENTRANCE HALLWAY/.test(node.textContent) && exposed(node)) {
                texts.push(log?.contains(node) ?? false);
            }
            stars += /\*\*\*/.test(node.textContent) && exposed(node) ? 1 : 0;
        }
        return {
            screen: screen && exposed(screen) ? screen.getAttribute('aria-label') : null,
            log: log && exposed(log) ? log.getAttribute('aria-label') ?? '' : null,
            stars,
            live: log?.getAttribute('aria-live'),
            hallway: texts.length,
            inLog: texts.filter(Boolean).length,
        };
    });
    check(/PEWSCRAMBLE/.test(facts.screen ?? ''), `the screen has no role and name: ${JSON.stringify(facts)}`);
    check(facts.log === '' && ['polite', 'assertive'].includes(facts.live),
          `no log without a name read out as it changes: ${JSON.stringify(facts)}`);
    check(facts.hallway > 0 && facts.hallway === facts.inLog,
          `the room's rows are exposed ${facts.hallway} times, ${facts.inLog} in the log`);
    check(facts.stars === 0, `rows of stars exposed: ${facts.stars}`);
}

// What the live region receives: the rows of each element added, in order,
// as a reader gets them (a line break between rows, nothing hidden from it).
async function watchLog(page) {
    await page.evaluate(() => {
        window.announced = [];
        window.bursts = [];
        const spoken = (node) => {
            if (node.nodeType === Node.TEXT_NODE) {
                return node.textContent;
            }
            if (node.getAttribute('aria-hidden') === 'true') {
                return '';
            }
            return node.tagName === 'BR' ? '\n' : [...node.childNodes].map(spoken).join('');
        };
        window.announce = (node) => {
            const text = spoken(node);
            window.bursts.push(text);
            window.announced.push(...text.split('\n').map((row) => row.trim()).filter(Boolean));
        };
        new MutationObserver((changes) => {
            for (const change of changes) {
                change.addedNodes.forEach(window.announce);
            }
        }).observe(document.querySelector('[role="log"]'), { childList: true, subtree: true, characterData: true });
    });
    // The rows received since the last call (window.lastBursts their elements).
    return async () => page.evaluate(() => {
        window.lastBursts = window.bursts.splice(0);
        return window.announced.splice(0);
    });
}

// A row as a reader is to hear it: a row of one repeated symbol not at all,
// a row in a box without the box's edges.
function spokenRow(row) {
    if (/^([^\p{L}\p{N}\s])(\s*\1)+$/u.test(row)) {
        return null;
    }
    return /^([^\p{L}\p{N}\s])\s+(.*\S)\s+\1$/u.exec(row)?.[2] ?? row;
}

export default async function screen_reader(context, url) {
    const page = await openPage(context, url);
    const announced = await watchLog(page);
    await page.keyboard.press('Space');
    await waitForText(page, /DO YOU NEED INSTRUCTIONS/);
    await page.waitForFunction(() => window.announced.some((row) => row.includes('DO YOU NEED')));
    const welcome = await announced();
    check(welcome[0] === 'New screen.' && welcome.some((row) => row.includes("'PEWSCRAMBLE'")),
          `the clear and the welcome were announced as ${JSON.stringify(welcome)}`);
    await page.keyboard.type('N');
    await waitForText(page, /WHAT DO YOU WANT TO DO *\n\? *\n$/);
    await page.waitForFunction(() => window.announced.at(-1) === '?');
    await announced();

    // A command: each row of the answer announced once, in order; the
    // command typed is not announced again.
    const before = (await page.evaluate(() => window.pewscramble.transcript())).split('\n').length - 1;
    await page.keyboard.type('LOOK\r');
    await waitForText(page, /\? LOOK\n[^]*WHAT DO YOU WANT TO DO *\n\? *\n$/);
    await page.waitForFunction(() => window.announced.at(-1) === '?');
    const rows = (await page.evaluate(() => window.pewscramble.transcript())).split('\n').slice(before - 1, -1)
        .map((row) => row.trim()).filter(Boolean);
    const heard = await announced();
    // LOOK describes the room on a new screen, in one burst.
    const bursts = await page.evaluate(() => window.lastBursts);
    check(JSON.stringify(heard) === JSON.stringify(['New screen.', ...rows.slice(1).map(spokenRow).filter(Boolean)]) &&
          bursts.length === 1,
          `for the rows ${JSON.stringify(rows)} the live region received ${JSON.stringify(bursts)}`);
    check(!heard.some((row) => row.includes('LOOK')), 'the typed command was announced again');
    // A line that wraps onto more rows, and one the console refuses: the
    // game's answer is heard, the typing is not.
    for (const [line, answer] of [['X'.repeat(170), '---WHAT?---'], ['LOOK,NOW', 'Redo from start']]) {
        await page.keyboard.type(`${line}\r`);
        await page.waitForFunction(() => window.announced.at(-1) === '?');
        const answered = await announced();
        check(answered[0] === answer && !answered.some((row) => row.includes(line.slice(0, 4))),
              `for ${line.slice(0, 20)} the live region received ${JSON.stringify(answered)}`);
    }

    // Up recalls the last line: said once in the status, not in the log.
    await page.keyboard.press('ArrowUp');
    await page.waitForFunction(() => document.getElementById('heard').textContent.trim() === 'LOOK,NOW');
    await waitForText(page, /\? LOOK,NOW *\n$/);
    check((await announced()).length === 0, 'the recalled line went to the log');

    // The accessibility tree: the screen has a role and name, the log
    // holds the game's text, and no row is there a second time.
    if (cdpDriven) {
        await checkAccessibilityTree(page);
    } else {
        await checkAccessibleDom(page);
    }

    // The whole walkthrough to the winning screen, typed ahead: every row
    // once, in order, each clear as a new screen, each prompt without the
    // command.
    const walk = await openPage(context, url, { settings: { capitals: false } });
    await watchLog(walk);
    await walk.evaluate(() => document.querySelectorAll('#log > p').forEach(window.announce));
    await walk.keyboard.type(typedText('walkthrough'));
    await walk.waitForFunction(() => window.pewscramble.ended, null, { timeout: gameTimeoutMs });
    const expected = [];
    for (const row of readFileSync(join(goldenDir, 'walkthrough.transcript'), 'utf8').split('\n')) {
        const text = row.replace(/\|$/, '');
        if (text === '[CLEAR]') {
            expected.push('New screen.');
        } else if (!/^\[(TUNE .*|TONE .*|END)\]$/.test(text) && spokenRow(text.trim())) {
            expected.push(text.startsWith('? ') ? '?' : spokenRow(text.trim()));
        }
    }
    const masked = (shown) => shown.map((row) => row.replace(/\d+\.\d\d/g, '#.##'));
    checkRows(masked(await walk.evaluate(() => window.announced)), masked(expected), 'the walkthrough as announced');
    // No burst the same as the one before it, which a reader would take
    // for a repeat; the end said in the status, focus on Play again.
    const walked = await walk.evaluate(() => window.bursts);
    const repeat = walked.findIndex((text, i) => i > 0 && text === walked[i - 1]);
    check(repeat < 0, `burst ${repeat} is the same as the one before: ${JSON.stringify(walked[repeat])}`);
    await walk.waitForFunction(() => document.getElementById('heard').textContent.trim() === 'The program has ended.');
    check(await walk.evaluate(() => document.activeElement.id) === 'again', 'focus is not on Play again at the end');
}
