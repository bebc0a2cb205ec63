// The game's screen: an 80 x 25 xterm.js terminal at the player's text size,
// its colours, and the transcript of every row it has shown.
import { Terminal } from './xterm.mjs';
import { createTranscript } from './transcript.js';

const columns = 80;
const rows = 25;
// What the player can scroll back to on the screen; the transcript keeps
// every row whatever this is.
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

    // The transcript: the rows gone from the screen, by a clear or scrolled
    // off its top, and the rows of the screen now, from the top row (a
    // marker follows it as the buffer scrolls) to the cursor's.
    const kept = createTranscript();
    let screenTop = terminal.registerMarker(0);
    const rowText = (row) => terminal.buffer.active.getLine(row).translateToString(true);
    const markScreenTop = () => {
        screenTop.dispose();
        screenTop = terminal.registerMarker(-terminal.buffer.active.cursorY);
    };

    function shownRows() {
        const buffer = terminal.buffer.active;
        const last = buffer.baseY + buffer.cursorY - (buffer.cursorX === 0 ? 1 : 0);
        const shown = [];
        for (let row = screenTop.line; row >= 0 && row <= last; ++row) {
            shown.push(rowText(row));
        }
        return shown;
    }

    // A row scrolled above the screen is beyond the cursor's reach: it is
    // kept as it leaves, before the buffer's scrollback can drop it.
    terminal.onScroll(() => {
        const { baseY } = terminal.buffer.active;
        if (screenTop.line >= 0 && screenTop.line < baseY) {
            for (let row = screenTop.line; row < baseY; ++row) {
                kept.add(rowText(row));
            }
            markScreenTop();
        }
    });

    // An erase of the display first keeps its rows; the next screen starts at
    // the top row once the erase is done (an erase disposes of the markers on
    // the rows it erases).
    let erased = false;
    terminal.parser.registerCsiHandler({ final: 'J' }, (params) => {
        if (params[0] === eraseDisplay) {
            shownRows().forEach(kept.add);
            kept.cleared();
            erased = true;
        }
        return false; // xterm.js erases as usual
    });
    terminal.parser.registerCsiHandler({ final: 'H' }, () => {
        if (erased) {
            erased = false;
            markScreenTop();
        }
        return false;
    });

    // The grid of cells, whatever part of it the screen shows.
    const grid = element.querySelector('.xterm-screen');

    return {
        terminal,
        // The rows of the program now running, shown or gone from the screen.
        transcript: () => kept.text(shownRows()),
        // The transcript as a file: every start of the program since the
        // page loaded.
        transcriptFile: (title, savedAt) => kept.file(title, savedAt, shownRows()),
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
        // A new program, started at startedAt: an empty screen, its rows
        // kept after those of the programs before.
        reset(startedAt) {
            shownRows().forEach(kept.add);
            terminal.reset();
            kept.start(startedAt);
            markScreenTop();
        },
    };
}
