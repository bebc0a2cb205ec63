// The page of the browser edition: the game (pewscramble.js, the core built
// for WebAssembly) on the screen, buttons for F1 to F3, the capitals switch,
// sound, and what the page offers once the program has ended. The host
// object below is what the game's imports call (src/web/imports.js), and the
// one place where the page's parts meet.
import createPewscramble from './pewscramble.js';
import { createInput } from './input.js';
import { createScreen } from './screen.js';
import { createSound } from './sound.js';

// The bytes xterm.js sends for F1, F2 and F3; the buttons send the same.
const functionKeyBytes = { 1: '\x1bOP', 2: '\x1bOQ', 3: '\x1bOR' };
const downloadGraceMs = 10000;

// The space the screen may take: the window less the page's other parts
// shown below it and the screen's own frame.
const main = document.querySelector('main');
const screenElement = document.getElementById('screen');
const layout = {
    spareSize(element, terminalElement) {
        const style = getComputedStyle(main);
        const shown = [...main.children].filter((child) => child !== element && child.offsetHeight > 0);
        const below = shown.reduce((sum, child) => sum + child.offsetHeight, 0) +
                      shown.length * parseFloat(style.rowGap) +
                      parseFloat(style.paddingTop) + parseFloat(style.paddingBottom);
        const frameWidth = element.offsetWidth - terminalElement.offsetWidth;
        const frameHeight = element.offsetHeight - terminalElement.offsetHeight;
        return {
            width: main.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight) - frameWidth,
            height: window.innerHeight - below - frameHeight,
        };
    },
};

const screen = createScreen(screenElement, layout);
const { terminal } = screen;
const sound = createSound();
const input = createInput({ onType: () => sound.resume() });

// The capitals switch: the game's console asks it as it takes the keys typed.
const capsSwitch = document.getElementById('caps');
capsSwitch.addEventListener('change', () => terminal.focus());
terminal.onData(input.type);
for (const button of document.querySelectorAll('#keys button')) {
    button.addEventListener('click', () => {
        input.type(functionKeyBytes[button.dataset.key]);
        terminal.focus();
    });
}

// The end of the program.
const hook = { terminal, transcript: screen.transcript, ended: false };
window.pewscramble = hook;
const endedLine = document.getElementById('ended');
document.getElementById('again').addEventListener('click', () => location.reload());
document.getElementById('save').addEventListener('click', () => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([screen.transcript()], { type: 'text/plain' }));
    link.download = 'pewscramble-transcript.txt';
    link.click();
    // Some browsers start the download only after the click has returned.
    setTimeout(() => URL.revokeObjectURL(link.href), downloadGraceMs);
});

const host = {
    write: (bytes) => screen.write(bytes),
    clear: () => screen.clear(),
    read: input.read,
    capitals: () => capsSwitch.checked,
    clockHundredths() {
        const now = new Date();
        const seconds = (now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds();
        return seconds * 100 + Math.floor(now.getMilliseconds() / 10);
    },
    playSamples: sound.playSamples,
    end() {
        screen.write('', () => {
            hook.ended = true;
            endedLine.hidden = false;
            screen.fit();
        });
    },
};

window.addEventListener('resize', screen.fit);
document.fonts.ready.then(screen.fit);
screen.fit();
terminal.focus();

createPewscramble({ host }).catch((error) => {
    terminal.write(`\r\nThe game could not start: ${error.message ?? error}\r\n`);
});
