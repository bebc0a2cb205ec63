// Input: the bytes typed and not yet read, and the game when it waits for
// them. Keys come from the keyboard (through the terminal), the F-key
// buttons and, on touch screens, the visible input line: there a one-key
// question takes the first character typed at once, and a line is taken when
// Enter ends it.
const encoder = new TextEncoder();
const reading = { none: 0, key: 1, line: 2 };

// The keys that recall a line entered before (Up and Down, in either of
// the terminal's cursor modes).
const recallKeys = ['\x1b[A', '\x1b[B', '\x1bOA', '\x1bOB'];

export function createInput({ timer, onType, onWait, onRecalled }) {
    let typed = [];
    let reader = null;
    let readingNow = reading.none;
    let lineField = null;
    let recalling = false; // a recall key typed at a line, not yet drawn

    function type(text) {
        recalling ||= readingNow === reading.line && recallKeys.some((key) => text.includes(key));
        // Byte by byte: a paste of any length, however long, in order.
        for (const byte of encoder.encode(text)) {
            typed.push(byte);
        }
        onType();
        if (reader) {
            const { capacity, done, cancel } = reader;
            reader = null;
            cancel?.();
            done(typed.splice(0, capacity));
        }
    }

    // At a one-key question the input line's first character is the answer.
    function answerFromLine() {
        if (lineField && readingNow === reading.key && lineField.value.length > 0) {
            const [first] = lineField.value;
            lineField.value = '';
            type(first);
        }
    }

    // Up to capacity bytes typed, waiting up to timeoutMs (negative: no
    // limit) for the first, while the game reads `kind` (a reading).
    function read(capacity, timeoutMs, kind, done) {
        readingNow = kind;
        if (timeoutMs !== 0) {
            onWait();
            // The game has drawn the line recalled and waits for the next key.
            if (recalling) {
                recalling = false;
                onRecalled();
            }
            answerFromLine();
        }
        if (typed.length > 0 || timeoutMs === 0) {
            done(typed.splice(0, capacity));
            return;
        }
        reader = { capacity, done };
        if (timeoutMs > 0) {
            reader.cancel = timer.after(timeoutMs, () => {
                reader = null;
                done([]);
            });
        }
    }

    // The input line (a form with a text field and its Enter button).
    function attachLine(form, field, onEntered) {
        lineField = field;
        field.addEventListener('input', answerFromLine);
        form.addEventListener('submit', (event) => {
            event.preventDefault();
            const line = field.value;
            field.value = '';
            onEntered(line);
            type(`${line}\r`);
            field.focus();
        });
    }

    function reset() {
        typed = [];
        reader?.cancel?.();
        reader = null;
        readingNow = reading.none;
        recalling = false;
    }

    return { type, read, attachLine, reset };
}
