// The key decoder and the line editor, fed terminal bytes in arbitrary pieces.
//
// Input format:
//   byte 0   bit 0: live echo; bit 1: extra F-key sequences (as terminfo
//            would give them); bit 2: empty prompt instead of "? "
//   byte 1   number of characters (0..199) written before the prompt, so the
//            prompt starts anywhere on its row
//   then pieces: a header byte h, then (h & 63) bytes of input; bit 6 of h
//            means a quiet time follows the piece (the held Esc resolves)
//
// Checked after every key: the line holds printable ASCII only and at most
// 255 characters; with live echo, an 80-column terminal that receives the
// echo shows exactly the prompt and the line, with the cursor where writing
// them up to the editing point would leave it; without it, the line appears
// once, at Enter. (Where a full row stands before the editing point and a
// character follows, the cursor may stand on that character's cell.) A
// character the screen cannot show changes nothing and writes the bell
// alone (nothing without live echo). The decoder gives at most two keys per
// byte fed and holds nothing after a quiet time; split points without a
// quiet time change nothing.

#include "console/ColumnModel.h"
#include "console/CursorControls.h"
#include "console/KeyDecoder.h"
#include "console/LineEditor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using pewscramble::ColumnModel;
using pewscramble::CursorControls;
using pewscramble::KeyDecoder;
using pewscramble::KeyEvent;
using pewscramble::LineEditor;

constexpr int width = ColumnModel::width;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// Where a terminal cursor stands: row from the first row written, column
// 1..80, and the deferred wrap after the 80th column has been written.
struct Cursor {
    int row = 0;
    int column = 1;
    bool wrapPending = false;
    friend bool operator==(const Cursor&, const Cursor&) = default;
};

// An 80-column terminal that understands what the editor may send with the
// controls below: printable ASCII, line end (CR LF, as the tty's output
// processing makes of it), carriage return, the bell, ESC [ n A/B/C/D (moves),
// ESC [ n P (deletes characters) and ESC [ K (erases to the row's end).
class Terminal {
  public:
    void write(std::string_view bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (c >= 0x20 && c <= 0x7e) {
                put(c);
            } else if (c == '\n') {
                ++at_.row;
                at_.column = 1;
                at_.wrapPending = false;
            } else if (c == '\r') {
                at_.column = 1;
                at_.wrapPending = false;
            } else if (c == '\a') {
                // the bell: a character refused, the picture unchanged
            } else if (c == '\033') {
                i = motion(bytes, i);
            } else {
                fail("the echo holds a control byte");
            }
        }
    }

    [[nodiscard]] const Cursor& cursor() const { return at_; }

    // The rows with trailing blanks removed, trailing empty rows dropped.
    [[nodiscard]] std::vector<std::string> rows() const { return trimmed(rows_); }

    static std::vector<std::string> trimmed(std::vector<std::string> rows) {
        for (auto& row : rows) {
            row.erase(row.find_last_not_of(' ') + 1);
        }
        while (!rows.empty() && rows.back().empty()) {
            rows.pop_back();
        }
        return rows;
    }

  private:
    void put(char c) {
        if (at_.wrapPending) {
            ++at_.row;
            at_.column = 1;
            at_.wrapPending = false;
        }
        if (rows_.size() <= static_cast<std::size_t>(at_.row)) {
            rows_.resize(static_cast<std::size_t>(at_.row) + 1);
        }
        std::string& row = rows_[static_cast<std::size_t>(at_.row)];
        if (row.size() < static_cast<std::size_t>(at_.column)) {
            row.resize(static_cast<std::size_t>(at_.column), ' ');
        }
        row[static_cast<std::size_t>(at_.column - 1)] = c;
        if (at_.column == width) {
            at_.wrapPending = true;
        } else {
            ++at_.column;
        }
    }

    // Applies the sequence that starts at bytes[i]; returns its last index.
    std::size_t motion(std::string_view bytes, std::size_t i) {
        if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
            fail("the echo holds an escape that is no cursor motion");
        }
        std::size_t j = i + 2;
        int n = 0;
        bool digits = false;
        while (j < bytes.size() && bytes[j] >= '0' && bytes[j] <= '9') {
            n = std::min(n * 10 + (bytes[j] - '0'), 100000);
            digits = true;
            ++j;
        }
        if (j >= bytes.size()) {
            fail("the echo ends inside a cursor motion");
        }
        if (!digits) {
            n = 1;
        }
        switch (bytes[j]) {
        case 'A':
            at_.row = std::max(0, at_.row - n);
            break;
        case 'B':
            at_.row += n;
            break;
        case 'C':
            at_.column = std::min(width, at_.column + n);
            break;
        case 'D':
            at_.column = std::max(1, at_.column - n);
            break;
        case 'P':
        case 'K':
            if (static_cast<std::size_t>(at_.row) < rows_.size()) {
                std::string& row = rows_[static_cast<std::size_t>(at_.row)];
                const auto from = static_cast<std::size_t>(at_.column - 1);
                if (from < row.size()) {
                    row.erase(from,
                              bytes[j] == 'K' ? std::string::npos : static_cast<std::size_t>(n));
                }
            }
            break;
        default:
            fail("the echo holds an unknown escape sequence");
        }
        at_.wrapPending = false;
        return j;
    }

    std::vector<std::string> rows_;
    Cursor at_;
};

// The screen rows and the cursor after writing text on an empty screen.
struct Layout {
    std::vector<std::string> rows;
    Cursor cursor;
};

Layout layOut(std::string_view text) {
    ColumnModel model;
    const std::string laidOut = model.put(text);
    Layout result;
    std::string row;
    for (char c : laidOut) {
        if (c == '\n') {
            result.rows.push_back(row);
            row.clear();
        } else {
            row += c;
        }
    }
    result.rows.push_back(row);
    result.rows = Terminal::trimmed(result.rows);
    const int lineEnds = static_cast<int>(std::count(laidOut.begin(), laidOut.end(), '\n'));
    if (model.column() > width) {
        result.cursor = {lineEnds, width, true};
    } else {
        result.cursor = {lineEnds, model.column(), false};
    }
    return result;
}

bool printableLine(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

// One line being edited, with the terminal that shows it.
struct Session {
    std::string before; // written before the prompt
    std::string prompt;
    bool live = false;
    ColumnModel columns;
    Terminal terminal;
    std::optional<std::size_t> cursor; // in the line, while it is known

    void begin(LineEditor& editor) {
        columns = ColumnModel();
        terminal = Terminal();
        terminal.write(columns.put(before));
        terminal.write(editor.begin(columns, prompt));
        cursor = 0;
    }

    void check(const LineEditor& editor) const {
        const std::string& line = editor.line();
        if (!printableLine(line)) {
            fail("the line holds a byte that is not printable ASCII");
        }
        if (line.size() > LineEditor::maxLength) {
            fail("the line is longer than 255 characters");
        }
        const std::string head = before + prompt;
        const bool shown = live || editor.done();
        const Layout whole = layOut(shown ? head + line : head);
        if (terminal.rows() != whole.rows) {
            fail("the terminal does not show the prompt and the line");
        }
        if (!shown) {
            if (!(terminal.cursor() == whole.cursor)) {
                fail("without live echo the cursor moved before Enter");
            }
            return;
        }
        if (editor.done()) {
            if (!at(head, line, line.size())) {
                fail("after Enter the cursor is not behind the line");
            }
            if (columns.column() != whole.cursor.column + (whole.cursor.wrapPending ? 1 : 0)) {
                fail("after Enter the column model is not behind the line");
            }
            return;
        }
        if (cursor) {
            if (!at(head, line, *cursor)) {
                fail("the cursor is not at the editing point");
            }
            return;
        }
        for (std::size_t k = 0; k <= line.size(); ++k) {
            if (at(head, line, k)) {
                return;
            }
        }
        fail("the cursor stands at no place in the line");
    }

    // The terminal cursor stands where writing head and k characters of the
    // line leaves it. One allowance: with an empty prompt that starts behind
    // a full row, the start of the line is shown at column 80 without the
    // deferred wrap (there is no character of ours to write again to get
    // it); the editor's next output there begins with a line end or a
    // carriage return, so the picture is the same.
    [[nodiscard]] bool at(const std::string& head, const std::string& line, std::size_t k) const {
        const Cursor expected = layOut(head + line.substr(0, k)).cursor;
        const Cursor& actual = terminal.cursor();
        if (actual == expected) {
            return true;
        }
        if (expected.wrapPending && k < line.size() &&
            actual == Cursor{expected.row + 1, 1, false}) {
            return true; // on the next character's cell
        }
        return k == 0 && prompt.empty() && expected.wrapPending && !actual.wrapPending &&
               actual.row == expected.row && actual.column == expected.column;
    }

    // Follows the editing point where the key's effect shows it.
    void track(const KeyEvent& key, std::size_t sizeBefore, const std::string& lineBefore,
               const LineEditor& editor) {
        const std::size_t size = editor.line().size();
        switch (key.kind) {
        case KeyEvent::Kind::character:
        case KeyEvent::Kind::tab: // a blank
            if (cursor && size > sizeBefore) {
                ++*cursor;
            }
            break;
        case KeyEvent::Kind::backspace:
            if (cursor && size < sizeBefore) {
                --*cursor;
            }
            break;
        case KeyEvent::Kind::left:
            if (cursor && *cursor > 0) {
                --*cursor;
            }
            break;
        case KeyEvent::Kind::right:
            if (cursor && *cursor < size) {
                ++*cursor;
            }
            break;
        case KeyEvent::Kind::clearLine:
        case KeyEvent::Kind::home:
            cursor = 0;
            break;
        case KeyEvent::Kind::end:
            cursor = size;
            break;
        case KeyEvent::Kind::eraseWord:
            if (cursor) {
                *cursor -= sizeBefore - size;
            }
            break;
        case KeyEvent::Kind::up:
        case KeyEvent::Kind::down:
            if (editor.line() != lineBefore) {
                cursor = size;
            } else {
                cursor.reset(); // a history line equal to this one, or no move
            }
            break;
        default:
            break;
        }
    }
};

std::vector<KeyEvent> decodeWhole(const std::vector<std::pair<std::string, int>>& extras,
                                  std::string_view bytes) {
    KeyDecoder decoder(extras);
    std::vector<KeyEvent> out;
    decoder.feed(bytes, out);
    decoder.flushPending(out);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const bool live = (data[0] & 1) != 0;
    std::vector<std::pair<std::string, int>> extras;
    if ((data[0] & 2) != 0) {
        extras = {{"\033[25~", 1},
                  {"\033O2Q", 2},
                  {"\033[1;2R", 3},
                  {"\033\033[A", 1},
                  {"x", 2} /* not an escape: must be ignored */};
    }
    Session session;
    session.live = live;
    session.prompt = (data[0] & 4) != 0 ? "" : "? ";
    session.before = std::string(data[1] % 200, 'x');

    KeyDecoder decoder(extras);
    LineEditor editor(live ? std::optional(CursorControls::xterm()) : std::nullopt);
    session.begin(editor);
    session.check(editor);

    std::string allBytes;  // everything fed, for the split check
    bool anyQuiet = false; // a quiet time changes what a held Esc means
    std::vector<KeyEvent> allKeys;
    std::size_t i = 2;
    while (i < size) {
        const std::uint8_t header = data[i++];
        const std::size_t length = std::min<std::size_t>(header & 63U, size - i);
        const std::string_view piece(reinterpret_cast<const char*>(data + i), length);
        i += length;
        std::vector<KeyEvent> keys;
        decoder.feed(piece, keys);
        allBytes += piece;
        if ((header & 64U) != 0) {
            anyQuiet = true;
            decoder.flushPending(keys);
            if (decoder.hasPending()) {
                fail("the decoder still holds bytes after a quiet time");
            }
        }
        allKeys.insert(allKeys.end(), keys.begin(), keys.end());
        // Held bytes may resolve into several keys later, but never into more
        // than two per byte fed in all.
        if (allKeys.size() > 2 * allBytes.size()) {
            fail("the decoder gave more than two keys per byte");
        }
        for (const KeyEvent& key : keys) {
            if (key.kind == KeyEvent::Kind::character &&
                (key.character < 0x20 || key.character > 0x7e)) {
                fail("a character key that is not printable");
            }
            if (key.kind == KeyEvent::Kind::functionKey && (key.number < 1 || key.number > 3)) {
                fail("a function key outside F1..F3");
            }
            const std::string lineBefore = editor.line();
            const std::string echo = editor.apply(key);
            if (!live && !editor.done() && !echo.empty()) {
                fail("without live echo something was written before Enter");
            }
            if (key.kind == KeyEvent::Kind::unshowable &&
                (editor.line() != lineBefore || echo != (live ? "\a" : ""))) {
                fail("a character the screen cannot show was not refused by the bell alone");
            }
            session.terminal.write(echo);
            session.track(key, lineBefore.size(), lineBefore, editor);
            session.check(editor);
            if (editor.done()) {
                session.begin(editor);
                session.check(editor);
            }
        }
    }
    if (!anyQuiet) {
        decoder.flushPending(allKeys);
        if (decodeWhole(extras, allBytes) != allKeys) {
            fail("splitting the bytes changed the keys");
        }
    }
    return 0;
}
