// The page of the browser edition: the game (pewscramble.js, the core built
// for WebAssembly) on an 80 x 25 xterm.js terminal, buttons for F1 to F3, the
// capitals switch, sound through WebAudio, and what the page offers once the
// program has ended. The host object below is what the game's imports call
// (src/web/imports.js).
import { Terminal } from './xterm.mjs';
import createPewscramble from './pewscramble.js';

const columns = 80;
const rows = 25;
// The bytes xterm.js sends for F1, F2 and F3; the buttons send the same.
const functionKeyBytes = { 1: '\x1bOP', 2: '\x1bOQ', 3: '\x1bOR' };
const largestFontPx = 28;
const smallestFontPx = 6;
// A screen between two clears is far shorter; the first row of the screen
// must stay in the buffer until the next clear, for the transcript.
const scrollbackRows = 5000;
const sampleScale = 32768; // 16-bit samples to WebAudio's -1..1
const stuckSoundMarginMs = 500;
const downloadGraceMs = 10000;

const terminal = new Terminal({
    cols: columns,
    rows,
    convertEol: true,
    scrollback: scrollbackRows,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", ui-monospace, monospace',
    fontSize: 16,
    theme: { background: '#07140c', foreground: '#7cf29a', cursor: '#7cf29a' },
});
const screen = document.getElementById('screen');
terminal.open(screen);

// The transcript: the rows of every screen cleared so far, and the first row
// of the screen now shown (a marker follows it as the buffer scrolls).
const clearedRows = [];
let screenTop = terminal.registerMarker(0);

function shownRows() {
    const buffer = terminal.buffer.active;
    const last = buffer.baseY + buffer.cursorY - (buffer.cursorX === 0 ? 1 : 0);
    const shown = [];
    for (let row = screenTop.line; row >= 0 && row <= last; ++row) {
        shown.push(buffer.getLine(row).translateToString(true));
    }
    return shown;
}

// Erasing the screen (the page's own clear, "\x1b[2J\x1b[H") first keeps
// its rows; the next screen starts at the top row once the erase is done
// (an erase disposes of the markers on the rows it erases).
const eraseDisplay = 2;
let erased = false;
terminal.parser.registerCsiHandler({ final: 'J' }, (params) => {
    if (params[0] === eraseDisplay) {
        clearedRows.push(...shownRows());
        erased = true;
    }
    return false; // xterm.js erases as usual
});
terminal.parser.registerCsiHandler({ final: 'H' }, () => {
    if (erased) {
        erased = false;
        screenTop.dispose();
        screenTop = terminal.registerMarker(-terminal.buffer.active.cursorY);
    }
    return false;
});

function transcript() {
    return clearedRows.concat(shownRows()).map((row) => row + '\n').join('');
}

// Input: bytes typed and not yet read, and the game when it waits for them.
const typed = [];
let reader = null;
const encoder = new TextEncoder();

function type(text) {
    typed.push(...encoder.encode(text));
    resumeAudio();
    if (reader) {
        const { capacity, done, timer } = reader;
        reader = null;
        clearTimeout(timer);
        done(typed.splice(0, capacity));
    }
}

// The capitals switch: the game's console asks it as it takes the keys typed.
const capsSwitch = document.getElementById('caps');
capsSwitch.addEventListener('change', () => terminal.focus());
terminal.onData(type);
for (const button of document.querySelectorAll('#keys button')) {
    button.addEventListener('click', () => {
        type(functionKeyBytes[button.dataset.key]);
        terminal.focus();
    });
}

// Sound: the game's samples as they are; the context resamples them. A
// running context keeps the audio device busy (in Chromium about 1.5 % of a
// core, silent or not), so it rests (is suspended) once no sound has played
// for a while, and resumes for the next. A browser may hold the context
// until the player presses a key, which asks it to run. Whatever the context
// does (refused, held, a resume that never settles), each wait ends once the
// sound's length has passed: the game may go silent but keeps its pace.
const audioRestMs = 3000;
let audio = null;
try {
    audio = new AudioContext();
} catch {
    audio = null;
}
let audioRan = false; // the context has run at least once
let keyAsked = false; // a key has asked a held context to run
let restTimer;
let resting = Promise.resolve(); // the suspension under way, if any
let sounding = false;

function restAudioLater() {
    clearTimeout(restTimer);
    restTimer = setTimeout(() => {
        resting = audio.suspend().catch(() => {});
    }, audioRestMs);
}

if (audio) {
    audio.addEventListener('statechange', () => {
        if (audio.state === 'running') {
            audioRan = true;
            if (!sounding) {
                restAudioLater();
            }
        }
    });
}

// Until the context has run, every key press asks it to (browsers let it
// start only within a key's or a click's event).
function resumeAudio() {
    if (!audio || audioRan) {
        return;
    }
    keyAsked = true;
    audio.resume().catch(() => {});
}

function playSamples(samples, sampleRateHz, done) {
    const lengthMs = (samples.length / sampleRateHz) * 1000;
    if (!audio || !(audioRan || keyAsked)) {
        setTimeout(done, lengthMs);
        return;
    }
    clearTimeout(restTimer);
    sounding = true;
    let finished = false;
    const finish = () => {
        if (!finished) {
            finished = true;
            clearTimeout(timer);
            sounding = false;
            restAudioLater();
            done();
        }
    };
    // A context that has never run may never answer its resume (a browser
    // that holds it): then the wait ends after the sound's length.
    let timer = audioRan ? undefined : setTimeout(finish, lengthMs);
    resting.then(() => (audio.state === 'running' ? undefined : audio.resume())).then(() => {
        if (finished) {
            return;
        }
        if (audio.state !== 'running') {
            throw new Error('the audio is held');
        }
        const buffer = audio.createBuffer(1, samples.length, sampleRateHz);
        buffer.copyToChannel(Float32Array.from(samples, (s) => s / sampleScale), 0);
        const source = audio.createBufferSource();
        source.buffer = buffer;
        source.connect(audio.destination);
        // A context suspended while the sound plays never ends it: the wait ends anyway.
        clearTimeout(timer);
        timer = setTimeout(finish, lengthMs + stuckSoundMarginMs);
        source.onended = finish;
        source.start();
    }).catch(() => {
        timer ??= setTimeout(finish, lengthMs);
    });
}

// The end of the program.
const hook = { terminal, transcript, ended: false };
window.pewscramble = hook;
const endedLine = document.getElementById('ended');
document.getElementById('again').addEventListener('click', () => location.reload());
document.getElementById('save').addEventListener('click', () => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([transcript()], { type: 'text/plain' }));
    link.download = 'pewscramble-transcript.txt';
    link.click();
    // Some browsers start the download only after the click has returned.
    setTimeout(() => URL.revokeObjectURL(link.href), downloadGraceMs);
});

const host = {
    write(bytes) {
        terminal.write(bytes);
    },
    clear() {
        terminal.write('\x1b[2J\x1b[H');
    },
    read(capacity, timeoutMs, done) {
        if (typed.length > 0 || timeoutMs === 0) {
            done(typed.splice(0, capacity));
        } else {
            const timer = timeoutMs < 0 ? undefined : setTimeout(() => {
                reader = null;
                done([]);
            }, timeoutMs);
            reader = { capacity, done, timer };
        }
    },
    capitals() {
        return capsSwitch.checked;
    },
    clockHundredths() {
        const now = new Date();
        const seconds = (now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds();
        return seconds * 100 + Math.floor(now.getMilliseconds() / 10);
    },
    playSamples,
    end() {
        terminal.write('', () => {
            hook.ended = true;
            endedLine.hidden = false;
            fit();
        });
    },
};

// The terminal's font grows or shrinks so that its 80 x 25 fill the window
// above the buttons and lines below it: first by proportion, then a pixel
// smaller at a time while it is still too large (cells round to pixels).
const main = document.querySelector('main');

function spareSize() {
    const style = getComputedStyle(main);
    const shown = [...main.children].filter((element) => element !== screen && element.offsetHeight > 0);
    const below = shown.reduce((sum, element) => sum + element.offsetHeight, 0) +
                  shown.length * parseFloat(style.rowGap) +
                  parseFloat(style.paddingTop) + parseFloat(style.paddingBottom);
    const frameWidth = screen.offsetWidth - terminal.element.offsetWidth;
    const frameHeight = screen.offsetHeight - terminal.element.offsetHeight;
    return {
        width: main.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight) - frameWidth,
        height: window.innerHeight - below - frameHeight,
    };
}

function fit() {
    const spare = spareSize();
    const fontPx = terminal.options.fontSize;
    const scale = Math.min(spare.width / terminal.element.offsetWidth, spare.height / terminal.element.offsetHeight);
    let fitted = Math.max(smallestFontPx, Math.min(largestFontPx, Math.floor(fontPx * scale)));
    terminal.options.fontSize = fitted;
    while (fitted > smallestFontPx && (terminal.element.offsetWidth > spare.width ||
                                       terminal.element.offsetHeight > spare.height)) {
        fitted -= 1;
        terminal.options.fontSize = fitted;
    }
}
window.addEventListener('resize', fit);
document.fonts.ready.then(fit);
fit();
terminal.focus();

createPewscramble({ host }).catch((error) => {
    terminal.write(`\r\nThe game could not start: ${error.message ?? error}\r\n`);
});
