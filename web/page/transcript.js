// The transcript: every row the game has written since the page loaded, one
// part for each start of the program. The page keeps it itself (the
// terminal's buffer forgets its oldest rows), and keeps all of it: the rows
// in blocks of text take about a byte a character, some 6 MB for 300,000
// rows, far more than a game of the longest time limit writes as it is
// played.
const rowsPerBlock = 1000;
const clearLine = '----- the screen is cleared -----';
const startLine = (startedAt) => `----- the program starts, ${startedAt} -----`;

const rowsText = (rows) => rows.map((row) => `${row}\n`).join('');

export function createTranscript() {
    const parts = [];
    let part = null;

    // The rows of a part, each ending in a line break.
    const partText = ({ blocks, rows }) => blocks.join('') + rowsText(rows);

    return {
        // The program starts (at startedAt, as the file shows it).
        start(startedAt) {
            part = { startedAt, blocks: [], rows: [], count: 0, clearedAt: [] };
            parts.push(part);
        },
        // A row the game can change no more.
        add(row) {
            part.rows.push(row);
            part.count += 1;
            if (part.rows.length === rowsPerBlock) {
                part.blocks.push(rowsText(part.rows));
                part.rows = [];
            }
        },
        // The screen is cleared: marked in the file if it showed anything.
        cleared() {
            if (part.count > (part.clearedAt.at(-1) ?? 0)) {
                part.clearedAt.push(part.count);
            }
        },
        // The rows of this start of the program, then `shown` (the rows of
        // the screen now).
        text: (shown) => (part ? partText(part) : '') + rowsText(shown),
        // The file: a heading with the time it was saved, then every start
        // of the program after a line with its time, and a line where each
        // screen was cleared.
        file(title, savedAt, shown) {
            let text = `${title}\n${savedAt}\n\n`;
            for (const each of parts) {
                const rows = partText(each).split('\n').slice(0, -1);
                if (each === part) {
                    rows.push(...shown);
                }
                text += `${startLine(each.startedAt)}\n`;
                let from = 0;
                for (const at of each.clearedAt) {
                    text += rowsText(rows.slice(from, at)) + `${clearLine}\n`;
                    from = at;
                }
                text += rowsText(rows.slice(from));
            }
            return text;
        },
    };
}
