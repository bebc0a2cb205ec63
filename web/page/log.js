// The accessible record of the game: what the game writes goes once, in
// order, to a live region (role="log"), so that a screen reader reads it as
// it comes; the terminal's grid is hidden from assistive technology.
//
// The rows go in bursts: one element holds all the game writes until it next
// waits (for a key, a line or a pause), or a second at most, its rows
// separated by line breaks. A screen reader given several elements at once
// keeps only some of them (Orca with Firefox) or reads them in no fixed
// order (Chromium); one element is read whole and in order. The log has no
// name, which a reader would say before every burst. Every other burst ends
// in a no-break space, which readers do not speak, so that a burst with the
// same text as the one before (LOOK just after the room) is not taken for a
// repeat and dropped.
//
// A clear is announced as a new screen, the next burst's first line. What
// the player types at the prompt is echoed by the game, and not read out
// again: the reader has spoken it as it was typed. A row of one repeated
// symbol (a separator, a box's edge) is shown but not spoken, nor the
// symbol that frames a row in a box. On a narrow upright screen the same
// record is shown as the reading view, its rows wrapped; until the game's
// first burst it shows rows given in advance (the game's first screen),
// which are not spoken: the game's own are, as it writes them.
const keptBursts = 200; // about as many commands back; the oldest go, the saved transcript keeps all
const longestBurstMs = 1000;
const newScreenText = 'New screen.';
const noBreakSpace = '\u00a0';
// Two or more of one symbol, and spaces: nothing to say.
const symbolRow = /^([^\p{L}\p{N}\s])(\s*\1)+$/u;
// A symbol, spaces, the text, spaces and the same symbol: a row in a box.
const framedRow = /^([^\p{L}\p{N}\s])(\s+)(.*\S)(\s+)\1$/u;

function hidden(text) {
    const span = document.createElement('span');
    span.setAttribute('aria-hidden', 'true');
    span.textContent = text;
    return span;
}

// A row as shown, spoken without its symbols.
function rowElement(text, className) {
    const row = document.createElement('span');
    if (className) {
        row.className = className;
    }
    const framed = framedRow.exec(text);
    if (symbolRow.test(text)) {
        row.setAttribute('aria-hidden', 'true');
        row.textContent = text;
    } else if (framed) {
        const [, symbol, before, inside, after] = framed;
        row.append(hidden(symbol + before), inside, hidden(after + symbol));
    } else {
        row.textContent = text;
    }
    return row;
}

export function createLog(element) {
    const decoder = new TextDecoder();
    let pending = ''; // the game's text of the row being written, not yet announced
    let prompt = null; // while the game reads a line: its prompt, not yet written
    let echoing = false; // the rest of this row is the player's typed line
    let inEscape = false; // inside an escape sequence (a cursor motion)
    let lastPromptRow = null;
    let burst = null; // the rows written since the game last waited, not yet announced
    let burstTimer = null;
    let bursts = 0;
    let shown = false; // as the reading view, scrolled by the player
    let standIn = null; // the rows shown until the first burst, not spoken
    let followFrame = null;

    // The burst so far goes to the live region as one element.
    function announceBurst() {
        clearTimeout(burstTimer);
        burstTimer = null;
        if (!burst) {
            return;
        }
        if (bursts++ % 2 === 1) {
            burst.append(noBreakSpace);
        }
        // In the same task, so that no frame shows the rows twice or none.
        standIn?.remove();
        standIn = null;
        element.append(burst);
        burst = null;
        while (element.childElementCount > keptBursts) {
            element.firstElementChild.remove();
        }
        follow();
    }

    // The reading view follows the game: scrolled to the newest row once a
    // frame at most, when the frame lays the record out anyway, and not at
    // all while the record is hidden (reading its height lays the whole
    // record out at once).
    function follow() {
        if (shown && !followFrame) {
            followFrame = requestAnimationFrame(() => {
                followFrame = null;
                element.scrollTop = element.scrollHeight;
            });
        }
    }

    function add(text, className) {
        const row = rowElement(text, className);
        if (!burst) {
            burst = document.createElement('p');
            burstTimer = setTimeout(announceBurst, longestBurstMs);
        } else {
            // A row not spoken takes its line break along, so that no blank
            // line is spoken in its place.
            const lineBreak = document.createElement('br');
            row.hasAttribute('aria-hidden') ? row.prepend(lineBreak) : burst.append(lineBreak);
        }
        burst.append(row);
        return row;
    }

    function addPending() {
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
                addPending();
            } else if (next === undefined || next === '\n') {
                echoing = false;
                pending = '';
            }
        } else if (!echoing && character >= ' ') {
            pending += character;
            if (prompt !== null && pending.endsWith(prompt)) {
                lastPromptRow = addPending();
                echoing = true;
            }
        }
    }

    return {
        // Rows shown, and not spoken, until the game's first burst takes
        // their place: as the reading view shows the game's, the blank ones
        // left out.
        showUntilFirstBurst(rows) {
            standIn = document.createElement('p');
            standIn.setAttribute('aria-hidden', 'true');
            for (const row of rows.map((text) => text.trim()).filter(Boolean)) {
                if (standIn.hasChildNodes()) {
                    standIn.append(document.createElement('br'));
                }
                standIn.append(row);
            }
            element.append(standIn);
        },
        written(bytes) {
            const text = decoder.decode(bytes, { stream: true });
            for (let i = 0; i < text.length; ++i) {
                take(text[i], text[i + 1]);
            }
        },
        cleared() {
            addPending();
            announceBurst();
            echoing = false;
            add(newScreenText, 'new-screen');
        },
        // The game waits: what it has written is on the screen now, so it is
        // read out now.
        waiting() {
            addPending();
            announceBurst();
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
        // The player's typing in a row of the screen that holds the prompt.
        typedIn(row) {
            return prompt !== null && row.startsWith(prompt) ? row.slice(prompt.length).trim() : null;
        },
        // The line the player has entered from the input line, shown (not
        // announced again) after the prompt in the reading view.
        entered(line) {
            if (lastPromptRow) {
                lastPromptRow.append(hidden(` ${line}`));
                lastPromptRow = null;
            }
        },
        // The record shown as the reading view, or hidden (read only by a
        // screen reader); shown, it starts at the newest row.
        show(readingView) {
            shown = readingView;
            follow();
        },
        reset() {
            clearTimeout(burstTimer);
            burstTimer = null;
            burst = null;
            pending = '';
            prompt = null;
            echoing = false;
            inEscape = false;
            lastPromptRow = null;
        },
    };
}
