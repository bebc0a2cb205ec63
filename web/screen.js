// The game's screen: an 80 x 25 xterm.js terminal scaled to the window (or
// at the player's text size), its colours, and the transcript of every row
// it has shown.
import { Terminal } from './xterm.mjs';

const columns = 80;
const rows = 25;
const largestFontPx = 28;
const smallestFontPx = 6;
export const readableFontPx = 12; // below it, a phone reads the rows wrapped
export const textSizeRange = { min: 8, max: 72 };
// A screen between two clears is far shorter; the first row of the screen
// must stay in the buffer until the next clear, for the transcript.
const scrollbackRows = 5000;
// Erasing the whole display: the page's own clear is "\x1b[2J\x1b[H".
const eraseDisplay = 2;

// The device pixels of a CSS pixel at 100 % zoom: the smallest ratio this
// browser has shown the page at. The fit measures the window in these, so
// that browser zoom enlarges the game's text as it does any page's.
const ratioKey = 'pewscramble.unzoomedRatio';

function zoomFactor() {
    let unzoomed = window.devicePixelRatio;
    try {
        unzoomed = Math.min(unzoomed, Number(localStorage.getItem(ratioKey)) || unzoomed);
        localStorage.setItem(ratioKey, String(unzoomed));
    } catch {
        // this visit only
    }
    return Math.max(1, window.devicePixelRatio / unzoomed);
}

export function createScreen(element, layout) {
    const terminal = new Terminal({
        cols: columns,
        rows,
        convertEol: true,
        scrollback: scrollbackRows,
        fontFamily: '"DejaVu Sans Mono", "Liberation Mono", ui-monospace, monospace',
        fontSize: 16,
        theme: { background: '#07140c', foreground: '#7cf29a', cursor: '#7cf29a' },
    });
    terminal.open(element);

    // The transcript: the rows of every screen cleared so far, and the first
    // row of the screen now shown (a marker follows it as the buffer scrolls).
    const clearedRows = [];
    const clearedAt = []; // the count of rows before each clear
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

    // An erase of the display first keeps its rows; the next screen starts at
    // the top row once the erase is done (an erase disposes of the markers on
    // the rows it erases).
    let erased = false;
    terminal.parser.registerCsiHandler({ final: 'J' }, (params) => {
        if (params[0] === eraseDisplay) {
            clearedRows.push(...shownRows());
            clearedAt.push(clearedRows.length);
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

    // The transcript as a file: a heading with the time it was saved, and a
    // line where each screen was cleared.
    function transcriptFile(title, savedAt) {
        const all = clearedRows.concat(shownRows());
        let text = `${title}\n${savedAt}\n\n`;
        let from = 0;
        for (const at of clearedAt) {
            text += all.slice(from, at).map((row) => row + '\n').join('') + '----- the screen is cleared -----\n';
            from = at;
        }
        return text + all.slice(from).map((row) => row + '\n').join('');
    }

    // The terminal's font is the largest that lets its 80 x 25 fit the space
    // the layout leaves it: a first guess by proportion, then a pixel at a
    // time (cells round to pixels). The space is measured at 100 % zoom, so
    // that zoom enlarges the text. A text size the player has chosen is kept
    // as it is, the screen scrolling where it does not fit.
    let chosenPx = null;
    // The grid of cells, whatever part of it the screen shows.
    const grid = element.querySelector('.xterm-screen');
    function fittedPx(zoom) {
        const spare = layout.spareSize(element, zoom);
        const fits = (px) => {
            terminal.options.fontSize = px;
            return grid.offsetWidth <= spare.width && grid.offsetHeight <= spare.height;
        };
        const scale = Math.min(spare.width / grid.offsetWidth, spare.height / grid.offsetHeight);
        let fitted = Math.max(smallestFontPx, Math.min(largestFontPx, Math.floor(terminal.options.fontSize * scale)));
        while (fitted > smallestFontPx && !fits(fitted)) {
            fitted -= 1;
        }
        while (fitted < largestFontPx && fits(fitted + 1)) {
            fitted += 1;
        }
        terminal.options.fontSize = fitted;
        return fitted;
    }
    function fit() {
        if (chosenPx !== null) {
            terminal.options.fontSize = chosenPx;
            return chosenPx;
        }
        return fittedPx(zoomFactor());
    }

    return {
        terminal,
        transcript,
        transcriptFile,
        fit,
        fontPx: () => terminal.options.fontSize,
        // null: as fitted to the window.
        chooseTextSize(px) {
            chosenPx = px;
            return fit();
        },
        colour(theme) {
            terminal.options.theme = theme;
        },
        write: (bytes, done) => terminal.write(bytes, done),
        // The text of the line the cursor is in, its wrapped rows joined.
        cursorLine() {
            const buffer = terminal.buffer.active;
            let first = buffer.baseY + buffer.cursorY;
            while (first > 0 && buffer.getLine(first).isWrapped) {
                first -= 1;
            }
            let text = '';
            for (let row = first; row === first || buffer.getLine(row)?.isWrapped; ++row) {
                text += buffer.getLine(row).translateToString();
            }
            return text.trimEnd();
        },
        clear() {
            terminal.write('\x1b[2J\x1b[H');
        },
        // A new program: an empty screen and transcript.
        reset() {
            terminal.reset();
            clearedRows.length = 0;
            clearedAt.length = 0;
            screenTop.dispose();
            screenTop = terminal.registerMarker(0);
        },
    };
}
