// The game's screen: an 80 x 25 xterm.js terminal scaled to the window, and
// the transcript of every row it has shown.
import { Terminal } from './xterm.mjs';

const columns = 80;
const rows = 25;
const largestFontPx = 28;
const smallestFontPx = 6;
// A screen between two clears is far shorter; the first row of the screen
// must stay in the buffer until the next clear, for the transcript.
const scrollbackRows = 5000;
// Erasing the whole display: the page's own clear is "\x1b[2J\x1b[H".
const eraseDisplay = 2;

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

    // The terminal's font grows or shrinks so that its 80 x 25 fill the space
    // the layout leaves it: first by proportion, then a pixel smaller at a
    // time while it is still too large (cells round to pixels).
    function fit() {
        const spare = layout.spareSize(element, terminal.element);
        const fontPx = terminal.options.fontSize;
        const scale = Math.min(spare.width / terminal.element.offsetWidth,
                               spare.height / terminal.element.offsetHeight);
        let fitted = Math.max(smallestFontPx, Math.min(largestFontPx, Math.floor(fontPx * scale)));
        terminal.options.fontSize = fitted;
        while (fitted > smallestFontPx && (terminal.element.offsetWidth > spare.width ||
                                           terminal.element.offsetHeight > spare.height)) {
            fitted -= 1;
            terminal.options.fontSize = fitted;
        }
    }

    return {
        terminal,
        transcript,
        fit,
        write: (bytes, done) => terminal.write(bytes, done),
        clear: () => terminal.write('\x1b[2J\x1b[H'),
    };
}
