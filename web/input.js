// Input: the bytes typed and not yet read, from the keyboard (through the
// terminal) and the F-key buttons, and the game when it waits for them.
const encoder = new TextEncoder();

export function createInput({ onType }) {
    const typed = [];
    let reader = null;

    function type(text) {
        typed.push(...encoder.encode(text));
        onType();
        if (reader) {
            const { capacity, done, timer } = reader;
            reader = null;
            clearTimeout(timer);
            done(typed.splice(0, capacity));
        }
    }

    // Up to capacity bytes typed, waiting up to timeoutMs (negative: no limit)
    // for the first.
    function read(capacity, timeoutMs, done) {
        if (typed.length > 0 || timeoutMs === 0) {
            done(typed.splice(0, capacity));
        } else {
            const timer = timeoutMs < 0 ? undefined : setTimeout(() => {
                reader = null;
                done([]);
            }, timeoutMs);
            reader = { capacity, done, timer };
        }
    }

    return { type, read };
}
