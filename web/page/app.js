// The page of the browser edition: the game (pewscramble.js, the core built
// for WebAssembly) on the screen, the F-key buttons, the settings, sound, the
// accessible log, and what the page offers once the program has ended. The
// host object below is what the game's imports call (src/web/imports.js),
// and the one place where the page's parts meet.
//
// The performance marks pewscramble:<stage> time the page's start for the
// benchmark (web/bench/web.mjs): each stage marked the first time it comes.
import createPewscramble from './pewscramble.js';
import { createInput } from './input.js';
import { createLog } from './log.js';
import { createOffline } from './offline.js';
import { createScreen } from './screen.js';
import { createSettings, textSizeRange } from './settings.js';
import { createSound } from './sound.js';
import { timeLimitRange } from './time-limit.js';
import { createTimer } from './timer.js';

const gameTitle = 'PEWSCRAMBLE';
// The bytes xterm.js sends for F1, F2 and F3; the buttons send the same.
const functionKeyBytes = { 1: '\x1bOP', 2: '\x1bOQ', 3: '\x1bOR' };
// F1 and F2 as the program starts them: sound on, short pauses.
const startingState = { 1: true, 2: false };
const textSizeStepPx = 2;
const bellFlashMs = 150;
const downloadGraceMs = 10000;
const byId = (id) => document.getElementById(id);
const marked = new Set();
function mark(stage) {
    if (!marked.has(stage)) {
        marked.add(stage);
        performance.mark(`pewscramble:${stage}`);
    }
}
mark('modules-loaded');

const main = document.querySelector('main');
const screenElement = byId('screen');
const lineForm = byId('line');
const touch = window.matchMedia('(pointer: coarse)');

// The space the screen may take, in CSS px: the window less the page's
// margins, the screen's own frame and, on a touch screen, the input line
// under it. The other controls may lie below, the page scrolling down to
// them: one way only.
function screenSpace() {
    const style = getComputedStyle(main);
    const frame = getComputedStyle(screenElement);
    const sum = (...values) => values.reduce((total, value) => total + parseFloat(value), 0);
    const line = touch.matches ? lineForm.offsetHeight + parseFloat(style.rowGap) : 0;
    return {
        width: main.clientWidth - sum(style.paddingLeft, style.paddingRight, frame.borderLeftWidth,
                                      frame.borderRightWidth, frame.paddingLeft, frame.paddingRight),
        height: (window.visualViewport?.height ?? window.innerHeight) - line -
                sum(style.paddingTop, style.paddingBottom, frame.borderTopWidth, frame.borderBottomWidth,
                    frame.paddingTop, frame.paddingBottom),
    };
}

const settings = createSettings();
const screen = createScreen(screenElement);
mark('terminal-constructed');
const { terminal } = screen;
const timer = createTimer();
const sound = createSound(timer);
const logElement = byId('log');
const log = createLog(logElement);
// What is said once, beside the log: a line recalled at the prompt, the
// program's end. Every other message ends in a no-break space, so that one
// said again is not taken for a repeat.
const heard = byId('heard');
let messages = 0;
function say(text) {
    heard.textContent = messages++ % 2 === 1 ? text + '\u00a0' : text;
}
// The game's first screen, which the page shows from its first frame until
// the game has drawn it on the terminal: at the game's first wait, once the
// terminal has taken what came before it (it draws that in the next frame).
// In the reading view, which hides the screen, the log shows its rows
// until the game's own come.
let firstScreen = byId('snapshot');
log.showUntilFirstBurst([...firstScreen.children].map((row) => row.textContent));
function firstScreenDrawn() {
    const shown = firstScreen;
    firstScreen = null;
    if (shown) {
        screen.write('', () => shown.remove());
    }
}
const input = createInput({
    timer,
    onType: () => sound.resume(),
    onWait() {
        log.waiting();
        firstScreenDrawn();
    },
    // Once the game has drawn it.
    onRecalled: () => screen.write('', () => {
        const line = log.typedIn(screen.cursorLine());
        if (line) {
            say(line);
        }
    }),
});

// The keyboard: every key but Tab goes to the game (which reads no Tab), so
// Tab and Shift-Tab move between the screen and the controls.
terminal.attachCustomKeyEventHandler((event) => event.key !== 'Tab');
terminal.onData(input.type);
// The keys pressed before the terminal took them, which the page's first
// script kept, go to the game first.
for (const bytes of window.pewscrambleEarlyKeys?.take() ?? []) {
    input.type(bytes);
}
// The bell, which refuses a character the screen cannot show: heard where
// sound can play, and seen as a flash of the screen's frame.
let bellFlash;
terminal.onBell(() => {
    sound.bell();
    screenElement.classList.add('bell');
    clearTimeout(bellFlash);
    bellFlash = setTimeout(() => screenElement.classList.remove('bell'), bellFlashMs);
});
const lineField = byId('line-input');
input.attachLine(byId('line'), lineField, (line) => log.entered(settings.get('capitals') ? line.toUpperCase() : line));
// The input line is where the player types on a touch screen and in the
// reading view (the screen hidden); a tap on the game types into it.
const reading = () => document.body.classList.contains('reading');
const typesInLine = () => touch.matches || reading();
const focusGame = () => (typesInLine() ? lineField.focus() : terminal.focus());
for (const element of [screenElement, logElement]) {
    element.addEventListener('click', () => typesInLine() && lineField.focus());
}

// The F-key buttons: each sends its key; F1 and F2 show their state once
// the game has applied it (the game counts each time their handler runs).
const keyButtons = [...document.querySelectorAll('#keys button')];
function showState(button, applied) {
    const key = Number(button.dataset.key);
    if (key in startingState) {
        const on = startingState[key] !== (applied % 2 === 1);
        button.setAttribute('aria-pressed', String(on));
        button.querySelector('.state').textContent = on ? 'on' : 'off';
    }
}
function showFunctionKey(key, applied) {
    const button = keyButtons.find((candidate) => Number(candidate.dataset.key) === key);
    button.disabled = false;
    showState(button, applied);
}
// Before the game has set them up, the F-keys do nothing.
function resetFunctionKeys() {
    for (const button of keyButtons) {
        button.disabled = true;
        showState(button, 0);
    }
}
for (const button of keyButtons) {
    button.addEventListener('click', () => {
        input.type(functionKeyBytes[button.dataset.key]);
        focusGame();
    });
}

// Settings: the capitals switch (the game's console asks it as it takes the
// keys typed), the text size, the theme and the time limit.
const capsSwitch = byId('caps');
capsSwitch.checked = settings.get('capitals');
document.body.classList.toggle('caps-off', !capsSwitch.checked);
// A click on it goes back to the game; Space leaves focus on the switch,
// where the keyboard player is.
let capsClicked = false;
const capsLabel = capsSwitch.closest('label');
capsLabel.addEventListener('pointerdown', () => {
    capsClicked = true;
});
capsLabel.addEventListener('keydown', () => {
    capsClicked = false;
});
capsSwitch.addEventListener('change', () => {
    settings.set('capitals', capsSwitch.checked);
    document.body.classList.toggle('caps-off', !capsSwitch.checked);
    if (capsClicked) {
        focusGame();
    }
});

// The text size is the player's: the one chosen with A- and A+, or else the
// browser's default font size; browser zoom enlarges it as any text. The
// screen shows the game at that size where its 80 columns and 25 rows fit
// the window; elsewhere the reading view takes over, its rows wrapped at
// the same size, so that the page never scrolls sideways.
const defaultTextPx = () => Math.round(parseFloat(getComputedStyle(document.documentElement).fontSize));
const textPx = () => settings.get('textSize') ?? defaultTextPx();
function applyTextSize() {
    const px = textPx();
    document.documentElement.style.setProperty('--text-px', `${px}px`);
    const readingView = !screen.setFontPx(px, screenSpace());
    if (readingView === reading()) {
        return;
    }
    // The player typing goes on typing in the view now shown.
    const typing = document.activeElement === lineField || screenElement.contains(document.activeElement);
    document.body.classList.toggle('reading', readingView);
    logElement.classList.toggle('reading', readingView);
    // The reading view scrolls: the keyboard reaches it to scroll it too.
    if (readingView) {
        logElement.tabIndex = 0;
    } else {
        logElement.removeAttribute('tabindex');
    }
    log.show(readingView);
    if (typing) {
        focusGame();
    }
}
function stepTextSize(stepPx) {
    settings.set('textSize', Math.min(textSizeRange.max, Math.max(textSizeRange.min, textPx() + stepPx)));
    applyTextSize();
}
byId('smaller').addEventListener('click', () => stepTextSize(-textSizeStepPx));
byId('larger').addEventListener('click', () => stepTextSize(textSizeStepPx));
byId('default-size').addEventListener('click', () => {
    settings.set('textSize', null);
    applyTextSize();
});

const themeChoice = byId('theme');
const prefersContrast = window.matchMedia('(prefers-contrast: more)');
const prefersLight = window.matchMedia('(prefers-color-scheme: light)');
function applyTheme() {
    let theme = settings.get('theme');
    if (theme === 'auto') {
        theme = prefersContrast.matches ? 'contrast' : prefersLight.matches ? 'light' : 'green';
    }
    document.documentElement.dataset.theme = theme;
    const style = getComputedStyle(document.documentElement);
    const colour = (name) => style.getPropertyValue(name).trim();
    screen.colour({ background: colour('--glass'), foreground: colour('--phosphor'), cursor: colour('--phosphor') });
}
themeChoice.value = settings.get('theme');
themeChoice.addEventListener('change', () => {
    settings.set('theme', themeChoice.value);
    applyTheme();
});
prefersContrast.addEventListener('change', applyTheme);
prefersLight.addEventListener('change', applyTheme);

// A time limit the game cannot take is not saved; the message beside the
// field says so until a good one is given.
const minutesField = byId('minutes');
const minutesMessage = byId('minutes-message');
minutesField.min = timeLimitRange.min;
minutesField.max = timeLimitRange.max;
minutesField.value = settings.get('minutes');
minutesField.addEventListener('change', () => {
    const minutes = Number(minutesField.value);
    const saved = settings.set('minutes', minutes);
    if (saved) {
        minutesField.value = minutes; // as the game takes it: 1e2 is 100
    }
    minutesField.setAttribute('aria-invalid', String(!saved));
    minutesMessage.textContent = saved ? '' : `Not saved: a whole number from ${timeLimitRange.min} to ${timeLimitRange.max}.`;
});

// The date and time as the transcript gives them; the transcript saved at
// any time.
function dateAndTime() {
    return new Date().toLocaleString(undefined, { dateStyle: 'long', timeStyle: 'medium' });
}
byId('save').addEventListener('click', () => {
    const link = document.createElement('a');
    const text = screen.transcriptFile(`${gameTitle} transcript`, dateAndTime());
    link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    link.download = 'pewscramble-transcript.txt';
    link.click();
    // Some browsers start the download only after the click has returned.
    setTimeout(() => URL.revokeObjectURL(link.href), downloadGraceMs);
});

// The program: while a game is under way, leaving the page asks first; when
// the program ends, focus moves to "Play again", which starts it again in the
// page. A game is under way from its first command (the game asks for
// commands only once the instructions question is answered and its clock
// runs) until the program ends: at the opening notice and the instructions
// there is nothing to lose.
// window.pewscramble is for the tests: the terminal, the transcript, whether
// the program has ended, whether it runs and whether a game is under way.
const hook = { terminal, transcript: screen.transcript, ended: false, running: false, playing: false };
window.pewscramble = hook;
const endedLine = byId('ended');
const againButton = byId('again');
const endedText = 'The program has ended.';
window.addEventListener('beforeunload', (event) => {
    if (hook.playing) {
        event.preventDefault();
        event.returnValue = '';
    }
});

// While a tune plays, its caption under the screen's rows, for a player who
// cannot hear it.
const captionLine = byId('caption');
const showCaption = (text) => {
    captionLine.textContent = text && `♪ ${text}`;
};

const host = {
    write(bytes) {
        mark('first-write');
        screen.write(bytes);
        log.written(bytes);
    },
    clear() {
        screen.clear();
        log.cleared();
    },
    read(...args) {
        mark('first-read'); // ready for a key
        return input.read(...args);
    },
    capitals: () => capsSwitch.checked,
    clockHundredths() {
        const now = new Date();
        const seconds = (now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds();
        return seconds * 100 + Math.floor(now.getMilliseconds() / 10);
    },
    playSamples(samples, sampleRateHz, done) {
        log.waiting();
        sound.playSamples(samples, sampleRateHz, done);
    },
    functionKey: showFunctionKey,
    lineBegins(prompt) {
        hook.playing = true;
        log.lineBegins(prompt);
    },
    lineRead: log.lineRead,
    captionShown: (bytes) => showCaption(new TextDecoder().decode(bytes)),
    captionRemoved: () => showCaption(''),
    // A reader stops reading out what it has not yet read when focus moves:
    // the game's last rows and the end are announced after the move, the end
    // once the browser has shown the rows (a reader may still take the two
    // in either order).
    end() {
        hook.running = false;
        hook.playing = false;
        for (const button of keyButtons) { // nothing to send them to now
            button.disabled = true;
        }
        screen.write('', () => {
            hook.ended = true;
            endedLine.hidden = false;
            applyTextSize();
            againButton.focus();
            setTimeout(() => {
                log.waiting();
                requestAnimationFrame(() => setTimeout(() => say(endedText)));
            });
        });
    },
};

function startProgram() {
    hook.ended = false;
    hook.running = true;
    endedLine.hidden = true;
    heard.textContent = '';
    showCaption('');
    resetFunctionKeys();
    screen.reset(dateAndTime());
    applyTextSize();
    focusGame();
    // The time limit goes to the program as the terminal edition's option.
    mark('core-loading');
    createPewscramble({ host, arguments: ['--minutes', String(settings.get('minutes'))],
                        onRuntimeInitialized: () => mark('core-started') }).then(offline.keep, (error) => {
        hook.running = false;
        // Shown on the screen and in the log, which the reading view shows
        // and a screen reader reads.
        const message = `\r\nThe game could not start: ${error.message ?? error}\r\n`;
        screen.write(message);
        log.written(new TextEncoder().encode(message));
        log.waiting();
        firstScreenDrawn();
    });
}

// A new build that took over during a game is taken as the next starts, by
// "Play again" (a page always loads with the newest).
const offline = createOffline({
    onUpdateReady() {
        byId('update').hidden = false;
        applyTextSize();
    },
});

againButton.addEventListener('click', async () => {
    if (await offline.startsNewBuild()) {
        return;
    }
    input.reset();
    log.reset();
    startProgram();
});

// On a touch screen the page takes the part of the window the on-screen
// keyboard leaves (the visual viewport), so the prompt and the input line
// stay in view above it.
function followViewport() {
    const viewport = window.visualViewport;
    main.style.height = touch.matches && viewport ? `${viewport.height}px` : '';
    applyTextSize();
}
window.addEventListener('resize', followViewport);
window.visualViewport?.addEventListener('resize', followViewport);
document.fonts.ready.then(applyTextSize);
applyTheme();
offline.startsNewBuild().then((reloading) => reloading || startProgram());
