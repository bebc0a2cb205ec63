#include "console/LineEditor.h"

#include "console/ColumnModel.h"
#include "console/CursorControls.h"
#include "console/KeyDecoder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace pewscramble {
namespace {

// A terminal of the given width, as xterm behaves: writing into the last
// column leaves the cursor there with a wrap pending, which a line end or a
// carriage return clears. It understands only the controls of the sets
// below: CR, LF, Backspace (one column left, never past column 1) and
// ESC [ n A/B/C/D (moves), ESC [ n P (deletes n characters, the rest of the
// row moving left), ESC [ K (erases to the end of the row). It records
// anything the picture of which would differ between widths of 80 and
// more: a character written with a wrap pending (an autowrap) or beyond
// column 80, or a move below the last row.
class Terminal {
  public:
    // Starts with one empty row, so that row index 0 is valid before anything is written.
    explicit Terminal(int width) : width_(width), rows_(1) {}

    void write(const std::string& bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (c == '\n') {
                newRow();
            } else if (c == '\r') {
                column_ = 1;
                pending_ = false;
            } else if (c == '\b') {
                pending_ = false;
                column_ = std::max(1, column_ - 1);
            } else if (c == '\a') {
                ++bells_; // the picture stays as it is
            } else if (c == '\033') {
                ASSERT_LT(i + 1, bytes.size());
                ASSERT_EQ(bytes[i + 1], '[');
                std::size_t j = i + 2;
                int n = 0;
                while (j < bytes.size() && bytes[j] >= '0' && bytes[j] <= '9') {
                    n = n * 10 + (bytes[j++] - '0');
                }
                ASSERT_LT(j, bytes.size());
                control(bytes[j], n);
                i = j;
            } else {
                ASSERT_GE(c, 0x20);
                ASSERT_LE(c, 0x7e);
                put(c);
            }
        }
    }

    [[nodiscard]] std::vector<std::string> rows() const {
        std::vector<std::string> out = rows_;
        for (auto& r : out) {
            // For an all-blank row the search gives npos, and npos + 1 is 0, so the whole row is
            // erased.
            r.erase(r.find_last_not_of(' ') + 1);
        }
        while (!out.empty() && out.back().empty()) {
            out.pop_back();
        }
        return out;
    }
    // The cursor as the column model sees it: one past the width is a full row.
    [[nodiscard]] std::pair<int, int> cursor() const {
        // The row counts from 0 and the column from 1; a full 80-column row gives column 81.
        return {row_, pending_ ? column_ + 1 : column_};
    }
    [[nodiscard]] const std::string& faults() const { return faults_; }
    [[nodiscard]] int bells() const { return bells_; }

  private:
    // After a move up, the next row already exists and is entered with its contents kept. A row is
    // appended just when the cursor leaves the last one.
    void newRow() {
        ++row_;
        if (row_ >= static_cast<int>(rows_.size())) {
            rows_.emplace_back();
        }
        column_ = 1;
        pending_ = false;
    }
    // Pads the current row with blanks to the full width before use, so an index up to width_ - 1
    // is valid. Deleting and erasing shorten a row, and the next access fills it up again from the
    // right, as blanks move in on a screen.
    std::string& row() {
        std::string& r = rows_[static_cast<std::size_t>(row_)];
        if (static_cast<int>(r.size()) < width_) {
            r.resize(static_cast<std::size_t>(width_), ' ');
        }
        return r;
    }
    void put(char c) {
        if (pending_) {
            // Windows narrower than 80 columns have to wrap by themselves, so a wrap counts as a
            // fault just from 80 columns upward.
            if (width_ >= ColumnModel::width) {
                faults_ += "autowrap;";
            }
            // The pending wrap is carried out now, and the character lands in column 1 of the next
            // row.
            newRow();
        }
        if (column_ > ColumnModel::width) {
            faults_ += "beyond column 80;";
        }
        row()[static_cast<std::size_t>(column_ - 1)] = c;
        // The column stays on the last one instead of moving past it; the pending flag alone tells
        // a full row from a cursor standing on its last cell.
        if (column_ == width_) {
            pending_ = true;
        } else {
            ++column_;
        }
    }
    void control(char final, int n) {
        // Cleared before any control acts, so a move one left from a full row of 80 ends in column
        // 79, like Backspace.
        pending_ = false;
        const auto at = static_cast<std::size_t>(column_ - 1);
        switch (final) {
        case 'A':
            row_ = std::max(0, row_ - n);
            break;
        case 'B':
            row_ += n;
            if (row_ >= static_cast<int>(rows_.size())) {
                faults_ += "below the last row;";
                // Brings the index back to an existing row after noting the fault, because row()
                // indexes the vector unchecked.
                row_ = static_cast<int>(rows_.size()) - 1;
            }
            break;
        case 'C':
            column_ = std::min(width_, column_ + n);
            break;
        case 'D':
            column_ = std::max(1, column_ - n);
            break;
        case 'P':
            // Deletes no more than is left of the row: at column 78 of 80 that is 3 characters,
            // whatever n says.
            row().erase(at, std::min<std::size_t>(static_cast<std::size_t>(n), row().size() - at));
            break;
        case 'K':
            row().erase(at);
            break;
        default:
            faults_ += std::string("unknown sequence ") + final + ";";
        }
    }

    int bells_ = 0;
    int width_;
    // Rows are added and never removed; the cursor must stay on one of them.
    std::vector<std::string> rows_;
    int row_ = 0;
    int column_ = 1;
    // True only while column_ equals width_.
    bool pending_ = false;
    // Collects the faults as text, so that a test comparing it with "" shows which ones occurred.
    std::string faults_;
};

// Capability sets such as terminfo gives: a terminal with every control the
// editor uses (an xterm's), one that cannot move up, one with Backspace only,
// and one with no way left at all.
CursorControls withoutUp() {
    // Takes the xterm set and empties three controls. Without a way up the editor cannot return to
    // an earlier row, so a changed line may have to be shown again further down.
    CursorControls controls = CursorControls::xterm();
    controls.up = {};
    controls.down = {};
    controls.deleteChars = {};
    return controls;
}

// Keys written as text: "{L}" left, "{R}" right, "{U}" up, "{D}" down,
// "{B}" Backspace, "{X}" Ctrl-U, "{E}" Enter, "{F1}" F1, "{Home}", "{End}",
// "{Del}" Delete, "{^W}" Ctrl-W, "{^D}" Ctrl-D; anything else types.
std::vector<KeyEvent> keys(const std::string& script) {
    using Kind = KeyEvent::Kind;
    const std::map<std::string, KeyEvent> named = {
        {"L", {Kind::left}},         {"R", {Kind::right}},
        {"U", {Kind::up}},           {"D", {Kind::down}},
        {"B", {Kind::backspace}},    {"X", {Kind::clearLine}},
        {"E", {Kind::enter}},        {"F1", {Kind::functionKey, 0, 1}},
        {"Home", {Kind::home}},      {"End", {Kind::end}},
        {"Del", {Kind::deleteChar}}, {"^W", {Kind::eraseWord}},
        {"^D", {Kind::deleteOrEnd}}, {"Tab", {Kind::tab}},
        {"é", {Kind::unshowable}},
    };
    std::vector<KeyEvent> out;
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] == '{') {
            const std::size_t close = script.find('}', i);
            const std::string name = script.substr(i + 1, close - i - 1);
            i = close;
            out.push_back(named.at(name));
        } else {
            out.push_back({Kind::character, script[i]});
        }
    }
    return out;
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

// The rows that writing text onto an empty screen through the model gives.
std::vector<std::string> laidOut(const std::string& before, const std::string& text,
                                 int width = ColumnModel::width) {
    // Both texts go through the same model, so the second carries on from the column where the
    // first ended. The result is the reference picture that edited lines are compared with.
    ColumnModel m;
    Terminal t(width);
    t.write(m.put(before));
    t.write(m.put(text));
    return t.rows();
}

// One editing session: the script is played after the prompt, and line is the text that must
// result, without the prompt.
struct Edit {
    const char* name;
    std::string before; // already on the row when the prompt comes
    std::string prompt;
    std::string script;
    std::string line;
};

// Has 26 characters, so 54 characters of the line fit on the first row of 80. Several cases below
// depend on this: 54 dashes before it fill a row exactly, and the 55th letter typed is the first
// of the second row.
const std::string promptText = "WHAT DO YOU WANT TO DO  ? ";

const std::vector<Edit> edits = {
    {"typing", "", promptText, "OPEN DOOR", "OPEN DOOR"},
    {"insert in the middle", "", promptText, "OPN{L}E", "OPEN"},
    {"backspace in the middle", "", promptText, "OPEN DXOOR{L}{L}{L}{B}", "OPEN DOOR"},
    {"left and right stay inside the line", "", promptText, "{L}AB{L}{L}{L}{L}C{R}{R}{R}D", "CABD"},
    {"backspace at the start does nothing", "", promptText, "AB{L}{L}{B}", "AB"},
    {"Ctrl-U empties the line", "", promptText, "HELLO THERE{L}{L}{X}LOOK", "LOOK"},
    {"F-keys are not typed", "", promptText, "LO{F1}OK", "LOOK"},
    {"long line across rows, edited back across a row end", "", promptText,
     repeat("A", 150) + repeat("{L}", 100) + "B" + repeat("{L}", 30) + "{B}{B}C" +
         repeat("{R}", 80) + "D",
     repeat("A", 19) + "C" + repeat("A", 29) + "B" + repeat("A", 50) + "D" + repeat("A", 50)},
    {"deleting the first character of a row", "", promptText, repeat("A", 55) + "B" + "{B}{B}{B}",
     repeat("A", 53)},
    {"prompt ending on column 80", repeat("-", 78), promptText.substr(24), "ABC{L}{L}{L}{B}X{B}{B}",
     "ABC"},
    {"prompt filling a row exactly", repeat("-", 54), promptText, "XY{B}{B}Z", "Z"},
    {"a line that shrinks by a row", "", promptText, repeat("A", 140) + "{X}", ""},
    {"cap of 255 characters", "", promptText, repeat("0123456789", 30),
     repeat("0123456789", 25) + "01234"},
    {"Home and End", "", promptText, "OK{Home}LO{End} DOOR", "LOOK DOOR"},
    {"a Tab is a blank", "", promptText, "LOOK{Tab}MIRROR{Home}{Tab}", " LOOK MIRROR"},
    {"a character the screen cannot show is refused, the rest kept", "", promptText,
     "P{é}RAY{L}{L}{é}{é}{End}{é}", "PRAY"},
    {"Home and End across rows", "", promptText, repeat("A", 150) + "{Home}B{End}C",
     "B" + repeat("A", 150) + "C"},
    {"Delete takes the character under the cursor", "", promptText,
     "OPENN DOOR{Home}{R}{R}{R}{Del}", "OPEN DOOR"},
    {"Delete at the end does nothing", "", promptText, "LOOK{Del}", "LOOK"},
    {"Ctrl-D on a line deletes like Delete", "", promptText, "XLOOK{Home}{^D}{End}{^D}", "LOOK"},
    {"Ctrl-W erases the word before the cursor with the blanks after it", "", promptText,
     "OPEN THE DOOR  {^W}{^W}BOX", "OPEN BOX"},
    {"Ctrl-W inside the line", "", promptText, "TAKE RED BOOK{L}{L}{L}{L}{L}{^W}", "TAKE  BOOK"},
    {"Ctrl-W at the start does nothing", "", promptText, "LOOK{Home}{^W}", "LOOK"},
    {"Ctrl-W back across a row end", "", promptText,
     repeat("A", 50) + " " + repeat("B", 40) + "{^W}", repeat("A", 50) + " "},
    {"Delete across a row end", "", promptText, repeat("A", 60) + "{L}{L}{L}{L}{Del}{Del}",
     repeat("A", 58)},
    {"cap holds when inserting in the middle", "", promptText, repeat("A", 255) + "{L}{L}B",
     repeat("A", 255)},
    // Three rows at 40 columns, edited at both ends.
    {"a 50-character line: Home, a character, End, 16 Backspaces", "", "? ",
     repeat("A", 50) + "{Home}B{End}" + repeat("{B}", 16), "B" + repeat("A", 34)},
};

// A window width and the controls its terminal has.
struct Screen {
    const char* name;
    int width;
    // A function instead of a ready set, so that each use gets a fresh copy, and withoutUp fits
    // here as well as the functions of CursorControls.
    CursorControls (*controls)();
};

// GoogleTest finds this by name to print the parameter; otherwise it would show the raw bytes of
// the struct.
void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

class LineEditorEdits : public ::testing::TestWithParam<Screen> {};

// Without a way up, a line may be shown again below: then its last rows
// show the prompt and line from column 1.
bool showsLine(const std::vector<std::string>& rows, const std::string& before,
               const std::string& text, int width) {
    // The exact picture is tried first, including the text that stood on the row before the
    // prompt.
    if (rows == laidOut(before, text, width)) {
        return true;
    }
    const std::vector<std::string> fresh = laidOut("", text, width);
    // The size check keeps the iterator from going before the first row. Rows above the last copy
    // of the line may hold anything, such as earlier states of it.
    return rows.size() >= fresh.size() &&
           std::equal(fresh.begin(), fresh.end(), rows.end() - static_cast<long>(fresh.size()));
}

TEST_P(LineEditorEdits, ShowTheLineAsEnteredWithTheCursorBehindIt) {
    const Screen& screen = GetParam();
    const bool canGoUp = static_cast<bool>(screen.controls().up);
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        LineEditor editor(screen.controls());
        editor.setWidth(screen.width);
        ColumnModel columns;
        Terminal terminal(screen.width);
        terminal.write(columns.put(e.before));
        std::string written = editor.begin(columns, e.prompt);
        terminal.write(written);
        for (const KeyEvent& key : keys(e.script)) {
            const std::string out = editor.apply(key);
            written += out;
            terminal.write(out);
        }
        EXPECT_EQ(editor.line(), e.line);
        const std::string text = e.prompt + e.line;
        if (canGoUp) {
            EXPECT_EQ(terminal.rows(), laidOut(e.before, text, screen.width));
        } else {
            EXPECT_TRUE(showsLine(terminal.rows(), e.before, text, screen.width));
        }
        // Enter leaves the cursor where the model says, so what follows
        // starts on the next row.
        terminal.write(editor.apply({KeyEvent::Kind::enter}));
        if (screen.width >= ColumnModel::width) {
            EXPECT_EQ(terminal.cursor().second, columns.column());
        }
        terminal.write(columns.lineEnd());
        terminal.write(columns.put("NEXT"));
        std::vector<std::string> rows = terminal.rows();
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.back(), "NEXT");
        rows.pop_back();
        EXPECT_TRUE(showsLine(rows, e.before, text, screen.width));
        EXPECT_EQ(terminal.faults(), "");
        // Each character refused rings the bell once.
        std::size_t refused = 0;
        for (std::size_t at = e.script.find("{é}"); at != std::string::npos;
             at = e.script.find("{é}", at + 1)) {
            ++refused;
        }
        EXPECT_EQ(terminal.bells(), static_cast<int>(refused));
        if (!screen.controls().right) {
            EXPECT_EQ(written.find('\033'), std::string::npos); // Backspace, blank, Backspace
        }
    }
}

// The widths are the model's own 80, a wider one and two narrower ones. 40 divides a row of 80
// evenly, while 33 cuts it into 33, 33 and 14. The function at the end gives each run its name,
// which GoogleTest requires to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Terminals, LineEditorEdits,
    ::testing::Values(Screen{"Columns80", 80, CursorControls::xterm},
                      Screen{"Columns132", 132, CursorControls::xterm},
                      Screen{"Columns40", 40, CursorControls::xterm},
                      Screen{"Columns33", 33, CursorControls::xterm},
                      Screen{"Columns80WithoutUp", 80, withoutUp},
                      Screen{"Columns40WithoutUp", 40, withoutUp},
                      Screen{"Columns80BackspaceOnly", 80, CursorControls::backspaceOnly},
                      Screen{"Columns40BackspaceOnly", 40, CursorControls::backspaceOnly}),
    [](const ::testing::TestParamInfo<Screen>& screen) { return std::string(screen.param.name); });

// What an edit writes, without the escape sequences: the characters it
// shows again.
std::string charactersWritten(const std::string& bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\033') {
            // In "\033[3Da" the search starts at the bracket and stops on D, and the loop goes on
            // with a. Each sequence must have its final byte, or the search would give npos.
            i = bytes.find_first_not_of("[0123456789", i + 1); // the final byte
        } else if (bytes[i] >= 0x20 && bytes[i] <= 0x7e) {
            out += bytes[i];
        }
    }
    return out;
}

// Looks at the bytes of one key press. Moving or deleting should use the terminal's controls, and
// characters may be sent again just where the terminal has no control for it.
TEST(LineEditor, LeftAndBackspaceWriteNoCharacterAgainWhereTheTerminalCanAvoidIt) {
    struct Case {
        const char* name;
        CursorControls (*controls)();
        std::string typed;  // before the key
        KeyEvent::Kind key; // its writing is checked
        std::string shown;  // the characters it writes
    };
    using Kind = KeyEvent::Kind;
    // In the last case the cursor stands behind the X of "OPEN DXOOR". Removing the X without a
    // delete control means writing OOR one column further left and a blank over the old R, hence
    // "OOR ".
    const Case cases[] = {
        {"Left", CursorControls::xterm, "OPEN DOOR", Kind::left, ""},
        {"Left, Backspace only", CursorControls::backspaceOnly, "OPEN DOOR", Kind::left, ""},
        {"Home", CursorControls::xterm, "OPEN DOOR", Kind::home, ""},
        {"Backspace at the end", CursorControls::xterm, "OPEN DOOR", Kind::backspace, ""},
        {"Backspace at the end, Backspace only", CursorControls::backspaceOnly, "OPEN DOOR",
         Kind::backspace, " "},
        {"Backspace in the middle", CursorControls::xterm, "OPEN DXOOR{L}{L}{L}", Kind::backspace,
         ""},
        {"Delete in the middle", CursorControls::xterm, "OPENN DOOR{Home}{R}{R}{R}",
         Kind::deleteChar, ""},
        {"Ctrl-W at the end", CursorControls::xterm, "OPEN THE", Kind::eraseWord, ""},
        // Without deleting, what follows the cursor moves: written again.
        {"Backspace in the middle, Backspace only", CursorControls::backspaceOnly,
         "OPEN DXOOR{L}{L}{L}", Kind::backspace, "OOR "},
    };
    for (const Case& c : cases) {
        LineEditor editor(c.controls());
        ColumnModel columns;
        Terminal terminal(80);
        terminal.write(editor.begin(columns, "? "));
        for (const KeyEvent& key : keys(c.typed)) {
            // Output before the checked key is played but not examined; the terminal needs it for
            // the final picture.
            terminal.write(editor.apply(key));
        }
        const std::string out = editor.apply({c.key});
        terminal.write(out);
        EXPECT_EQ(charactersWritten(out), c.shown) << c.name;
        terminal.write(editor.apply({Kind::enter}));
        // Few bytes are not enough: the screen must still show the line as it now is.
        EXPECT_EQ(terminal.rows(), laidOut("", "? " + editor.line())) << c.name;
    }
}

// With an empty control set nothing on the screen can be taken back, so the screen and the line
// drift apart. LOKK less two characters plus OK is LOOK, but the screen keeps LOKKOK. The X put in
// at the start and deleted again is not shown at all.
TEST(LineEditor, WithoutAWayLeftOnlyCharactersAddedAtTheEndAreEchoed) {
    LineEditor editor(CursorControls{});
    ColumnModel columns;
    std::string out = editor.begin(columns, "? ");
    for (const KeyEvent& key : keys("LOKK{B}{B}OK{Home}X{L}{Del}{End}")) {
        out += editor.apply(key);
    }
    EXPECT_EQ(out, "? LOKKOK");
    EXPECT_EQ(editor.line(), "LOOK");
    out += editor.apply({KeyEvent::Kind::enter});
    EXPECT_EQ(out, "? LOKKOK");
    // The prompt takes 2 columns and LOKKOK takes 6, so the cursor is in column 9. The model
    // follows the screen, not the shorter line.
    EXPECT_EQ(columns.column(), 9); // behind what the screen shows
    ColumnModel again;
    // The line was ended by Enter, and showing it again on a new model must write nothing.
    EXPECT_EQ(editor.reshow(again), "");
}

TEST(LineEditor, TheCursorStandsAtTheEditingPoint) {
    LineEditor editor(CursorControls::xterm());
    ColumnModel columns;
    Terminal terminal(80);
    terminal.write(editor.begin(columns, "? "));
    for (const KeyEvent& key : keys(repeat("A", 100) + repeat("{L}", 25))) {
        terminal.write(editor.apply(key));
    }
    // 2 prompt characters and 75 letters stand before the cursor: row 0, column 78.
    EXPECT_EQ(terminal.cursor(), std::make_pair(0, 78));
    terminal.write(editor.apply({KeyEvent::Kind::right}));
    terminal.write(editor.apply({KeyEvent::Kind::right}));
    // Now 77 letters and the prompt fill 79 columns, and the cursor stands on column 80 without a
    // pending wrap.
    EXPECT_EQ(terminal.cursor(), std::make_pair(0, 80));
    // Before the first character of the next row, on it.
    terminal.write(editor.apply({KeyEvent::Kind::right}));
    EXPECT_EQ(terminal.cursor(), std::make_pair(1, 1));
    terminal.write(editor.apply({KeyEvent::Kind::right}));
    EXPECT_EQ(terminal.cursor(), std::make_pair(1, 2));
}

TEST(LineEditor, ReshowWritesPromptAndLineAgainWhereTheModelStands) {
    LineEditor editor(CursorControls::xterm());
    ColumnModel columns;
    Terminal terminal(80);
    const std::string prompt = "WHAT? ";
    terminal.write(editor.begin(columns, prompt));
    for (const KeyEvent& key : keys(repeat("A", 90) + "{L}{L}")) {
        terminal.write(editor.apply(key));
    }
    // Goes around both the editor and the model, so the old model no longer knows where the cursor
    // is. The text ends with a line end, which puts the cursor in column 1.
    terminal.write("\n[1]+  Stopped\n$ fg\n"); // what the shell writes meanwhile
    // A new model starts in column 1, where the cursor now stands; from here on the editor uses
    // this one.
    ColumnModel fresh;
    terminal.write(editor.reshow(fresh));
    for (const KeyEvent& key : keys("B{E}")) {
        terminal.write(editor.apply(key));
    }
    // Two steps left of 90 letters is position 88. That B lands there shows that reshow kept the
    // editing point.
    EXPECT_EQ(editor.line(), repeat("A", 88) + "BAA");
    std::vector<std::string> rows = terminal.rows();
    ASSERT_GE(rows.size(), 2U);
    // The prompt and line have 6 + 91 = 97 characters, which is two rows of 80. The old copy and
    // the shell's text above are dropped; the check before this keeps end() - 2 within the rows.
    rows.erase(rows.begin(), rows.end() - 2);
    EXPECT_EQ(rows, laidOut("", prompt + editor.line()));
    terminal.write(fresh.lineEnd());
    EXPECT_EQ(terminal.cursor().second, 1);
    EXPECT_EQ(terminal.faults(), "");
}

TEST(LineEditor, HistoryBringsBackEarlierLinesAndTheDraft) {
    LineEditor editor(CursorControls::xterm());
    ColumnModel columns;
    // Plays one line on an empty screen and returns its text. The model carries on from call to
    // call, with no line end between them, so all the lines together have to stay short of column
    // 80; they add up to 64 columns.
    auto enter = [&](const std::string& script) {
        Terminal terminal(80);
        terminal.write(editor.begin(columns, "? "));
        for (const KeyEvent& key : keys(script)) {
            terminal.write(editor.apply(key));
        }
        EXPECT_EQ(terminal.rows(), laidOut("", "? " + editor.line())) << script;
        EXPECT_EQ(terminal.faults(), "");
        return editor.line();
    };
    enter("OPEN DOOR{E}");
    enter("LOOK{E}");
    enter("{E}"); // empty lines are not kept
    // Without {E} a recalled line is left unfinished and not added to the history, which still
    // holds OPEN DOOR and LOOK for the next calls.
    EXPECT_EQ(enter("{U}"), "LOOK");
    EXPECT_EQ(enter("{U}{U}"), "OPEN DOOR");
    EXPECT_EQ(enter("{U}{U}{U}{U}"), "OPEN DOOR"); // stops at the oldest
    // Up twice shows LOOK and OPEN DOOR, down twice shows LOOK and then the draft TAK, and the E
    // completes it.
    EXPECT_EQ(enter("TAK{U}{U}{D}{D}E"), "TAKE");  // back down to the draft
    EXPECT_EQ(enter("{U}{B}{B}{B}{B}N{E}"), "N");  // edits a copy
    // The newest entry is now N, and the LOOK it was made from is still there unchanged behind it.
    EXPECT_EQ(enter("{U}{U}"), "LOOK");
    // With nothing newer to go to, Down leaves the empty draft as it is.
    EXPECT_EQ(enter("{D}{D}"), "");
}

TEST(LineEditor, NeverPutsAControlByteIntoTheLine) {
    LineEditor editor(CursorControls::xterm());
    ColumnModel columns;
    std::string echoed = editor.begin(columns, "? ");
    KeyDecoder decoder;
    std::vector<KeyEvent> events;
    const char raw[] = "A\x02\x00\x1b[5~\x1b[M!!!\xc3\xa9\x1bOP\x1b"
                       "xB\x07\x1b";
    decoder.feed(std::string(raw, sizeof raw - 1), events);
    decoder.flushPending(events);
    events.push_back({KeyEvent::Kind::character, '\x07'});
    events.push_back({KeyEvent::Kind::character, '\x80'});
    for (const KeyEvent& key : events) {
        echoed += editor.apply(key);
    }
    EXPECT_EQ(editor.line(), "AB");
    for (char c : editor.line()) {
        EXPECT_TRUE(c >= 0x20 && c <= 0x7e);
    }
    EXPECT_EQ(echoed, "? A\aB"); // the bell for the é
}

// Runs with and without live echo, as the end of input must not depend on how the line is shown.
// Both done and inputEnded are set, which tells it from an empty line ended by Enter.
TEST(LineEditor, CtrlDOnAnEmptyLineEndsTheInputWithoutALine) {
    for (const bool live : {true, false}) {
        LineEditor editor(live ? std::optional(CursorControls::xterm()) : std::nullopt);
        ColumnModel columns;
        EXPECT_EQ(editor.begin(columns, "? "), "? ");
        EXPECT_EQ(editor.apply({KeyEvent::Kind::deleteOrEnd}), "");
        EXPECT_TRUE(editor.done());
        EXPECT_TRUE(editor.inputEnded());
        EXPECT_EQ(editor.line(), "");
        EXPECT_EQ(columns.column(), 3); // the cursor stays behind the prompt
        editor.begin(columns, "? ");
        EXPECT_FALSE(editor.inputEnded()); // each line starts afresh
    }
}

TEST(LineEditor, WithoutLiveEchoTheLineIsWrittenOnceAtEnter) {
    LineEditor editor(std::nullopt);
    ColumnModel columns;
    std::string out = editor.begin(columns, "WHAT? ");
    for (const KeyEvent& key : keys("LOKK{B}{B}OK")) {
        out += editor.apply(key);
    }
    out += editor.apply({KeyEvent::Kind::unshowable}); // no bell into a log
    EXPECT_EQ(out, "WHAT? ");
    out += editor.apply({KeyEvent::Kind::enter});
    EXPECT_EQ(out, "WHAT? LOOK");
    EXPECT_EQ(columns.column(), 11);
    EXPECT_TRUE(editor.done());
    EXPECT_EQ(editor.apply({KeyEvent::Kind::character, 'X'}), "");
}

} // namespace
} // namespace pewscramble
