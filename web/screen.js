// The game's screen: an 80 x 25 xterm.js terminal at the player's text size,
// its colours, and the transcript of every row it has shown.
import { Terminal } from './xterm.mjs';

const columns = 80;
const rows = 25;
export const textSizeRange = { min: 8, max: 72 };
// A screen between two clears is far shorter; the first row of the screen
// must stay in the buffer until the next clear, for the transcript.
const scrollbackRows = 5000;
// Erasing the whole display: the page's own clear is "\x1b[2J\x1b[H".
const eraseDisplay = 2;

export function createScreen(element) {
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

    // The grid of cells, whatever part of it the screen shows.
    const grid = element.querySelector('.xterm-screen');

    return {
        terminal,
        transcript,
        transcriptFile,
        // Sets the font's size in CSS px (browser zoom enlarges it as any
        // text's) and tells whether the grid of 80 x 25 cells then fits into
        // space (CSS px). Cells round to device pixels, so the grid is
        // measured, the screen shown for the moment if it is hidden.
        setFontPx(px, space) {
            const display = element.style.display;
            element.style.display = 'block';
            terminal.options.fontSize = px;
            const fits = grid.offsetWidth <= space.width && grid.offsetHeight <= space.height;
            element.style.display = display;
            return fits;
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
