// The accessible record of the game: each row the game writes goes once, in
// order, to a live region (role="log"), so that a screen reader reads it as
// it comes; the terminal's grid is hidden from assistive technology. A clear
// is announced as a new screen. What the player types at the prompt is
// echoed by the game, and not read out again: the reader has spoken it as
// it was typed. On a narrow upright screen the same record is shown as the
// reading view, its rows wrapped.
const keptRows = 2000; // the oldest rows go once the record holds more
const newScreenText = 'New screen.';

export function createLog(element) {
    const decoder = new TextDecoder();
    let pending = ''; // the game's text of the row being written, not yet announced
    let prompt = null; // while the game reads a line: its prompt, not yet written
    let echoing = false; // the rest of this row is the player's typed line
    let inEscape = false; // inside an escape sequence (a cursor motion)
    let lastPromptRow = null;

    function add(text, className) {
        const row = document.createElement('p');
        row.textContent = text;
        if (className) {
            row.className = className;
        }
        element.append(row);
        while (element.childElementCount > keptRows) {
            element.firstElementChild.remove();
        }
        element.scrollTop = element.scrollHeight; // the reading view follows the game
        return row;
    }

    function announcePending() {
        const text = pending.trim();
        pending = '';
        return text ? add(text) : null;
    }

    // A row end in the echo of a line is the line's end when nothing follows
    // it in the same write (the line entered is shown at once) or another
    // row end does (the game's answer to a line it refuses); else the typed
    // line wraps onto the next row.
    function take(character, next) {
        if (inEscape) {
            // ESC [ parameters, then a final character from @ to ~.
            inEscape = character === '[' || character < '@' || character > '~';
            return;
        }
        if (character === '\x1b') {
            inEscape = true;
        } else if (character === '\n') {
            if (!echoing) {
                announcePending();
            } else if (next === undefined || next === '\n') {
                echoing = false;
                pending = '';
            }
        } else if (!echoing && character >= ' ') {
            pending += character;
            if (prompt !== null && pending.endsWith(prompt)) {
                lastPromptRow = announcePending();
                echoing = true;
            }
        }
    }

    return {
        written(bytes) {
            const text = decoder.decode(bytes, { stream: true });
            for (let i = 0; i < text.length; ++i) {
                take(text[i], text[i + 1]);
            }
        },
        cleared() {
            announcePending();
            echoing = false;
            add(newScreenText, 'new-screen');
        },
        // The game waits: what it has written of the row is on the screen
        // now, so it is read out now.
        waiting() {
            announcePending();
        },
        // The game reads a line after this prompt (the line editor's, bytes),
        // until lineRead; each time the prompt is written, the rest of its
        // row is the player's typing.
        lineBegins(promptBytes) {
            prompt = new TextDecoder().decode(promptBytes);
        },
        lineRead() {
            prompt = null;
            echoing = false;
        },
        // The line the player has entered from the input line, shown (not
        // announced again) after the prompt in the reading view.
        entered(line) {
            if (lastPromptRow) {
                const typed = document.createElement('span');
                typed.setAttribute('aria-hidden', 'true');
                typed.textContent = ` ${line}`;
                lastPromptRow.append(typed);
                lastPromptRow = null;
            }
        },
        reset() {
            pending = '';
            prompt = null;
            echoing = false;
            inEscape = false;
            lastPromptRow = null;
        },
    };
}
