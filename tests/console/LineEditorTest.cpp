#include "console/LineEditor.h"

#include "console/ColumnModel.h"
#include "console/KeyDecoder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pewscramble {
namespace {

// A terminal of the given width, as xterm behaves: writing into the last
// column leaves the cursor there with a wrap pending. It understands only
// what the line editor may send and records anything the picture of which
// would differ between widths: a character written with a wrap pending (an
// autowrap) or beyond column 80, or a move below the last row.
class Terminal {
  public:
    explicit Terminal(int width) : width_(width), rows_(1) {}

    void write(const std::string& bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (c == '\n') {
                newRow();
            } else if (c == '\r') {
                column_ = 1;
                pending_ = false;
            } else if (c == '\033') {
                ASSERT_LT(i + 1, bytes.size());
                ASSERT_EQ(bytes[i + 1], '[');
                std::size_t j = i + 2;
                int n = 0;
                while (j < bytes.size() && bytes[j] >= '0' && bytes[j] <= '9') {
                    n = n * 10 + (bytes[j++] - '0');
                }
                ASSERT_LT(j, bytes.size());
                move(bytes[j], n);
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
            r.erase(r.find_last_not_of(' ') + 1);
        }
        while (!out.empty() && out.back().empty()) {
            out.pop_back();
        }
        return out;
    }
    // The cursor as the 80-column model sees it: column 81 is a full row.
    [[nodiscard]] std::pair<int, int> cursor() const {
        return {row_, pending_ ? column_ + 1 : column_};
    }
    [[nodiscard]] const std::string& faults() const { return faults_; }

  private:
    void newRow() {
        ++row_;
        if (row_ >= static_cast<int>(rows_.size())) {
            rows_.emplace_back();
        }
        column_ = 1;
        pending_ = false;
    }
    void put(char c) {
        if (pending_) {
            faults_ += "autowrap;";
            newRow();
        }
        if (column_ > ColumnModel::width) {
            faults_ += "beyond column 80;";
        }
        std::string& r = rows_[static_cast<std::size_t>(row_)];
        if (static_cast<int>(r.size()) < column_) {
            r.resize(static_cast<std::size_t>(column_), ' ');
        }
        r[static_cast<std::size_t>(column_ - 1)] = c;
        if (column_ == width_) {
            pending_ = true;
        } else {
            ++column_;
        }
    }
    void move(char final, int n) {
        pending_ = false;
        switch (final) {
        case 'A':
            row_ = std::max(0, row_ - n);
            break;
        case 'B':
            row_ += n;
            if (row_ >= static_cast<int>(rows_.size())) {
                faults_ += "below the last row;";
                row_ = static_cast<int>(rows_.size()) - 1;
            }
            break;
        case 'C':
            column_ = std::min(width_, column_ + n);
            break;
        case 'D':
            column_ = std::max(1, column_ - n);
            break;
        default:
            faults_ += std::string("unknown sequence ") + final + ";";
        }
    }

    int width_;
    std::vector<std::string> rows_;
    int row_ = 0;
    int column_ = 1;
    bool pending_ = false;
    std::string faults_;
};

// Keys written as text: "{L}" left, "{R}" right, "{U}" up, "{D}" down,
// "{B}" Backspace, "{X}" Ctrl-U, "{E}" Enter, "{F1}" F1; anything else types.
std::vector<KeyEvent> keys(const std::string& script) {
    using Kind = KeyEvent::Kind;
    std::vector<KeyEvent> out;
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] == '{') {
            const std::size_t close = script.find('}', i);
            const std::string name = script.substr(i + 1, close - i - 1);
            i = close;
            if (name == "L") {
                out.push_back({Kind::left});
            } else if (name == "R") {
                out.push_back({Kind::right});
            } else if (name == "U") {
                out.push_back({Kind::up});
            } else if (name == "D") {
                out.push_back({Kind::down});
            } else if (name == "B") {
                out.push_back({Kind::backspace});
            } else if (name == "X") {
                out.push_back({Kind::clearLine});
            } else if (name == "E") {
                out.push_back({Kind::enter});
            } else if (name == "F1") {
                out.push_back({Kind::functionKey, 0, 1});
            }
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
std::vector<std::string> laidOut(const std::string& before, const std::string& text) {
    ColumnModel m;
    Terminal t(ColumnModel::width);
    t.write(m.put(before));
    t.write(m.put(text));
    return t.rows();
}

struct Edit {
    const char* name;
    std::string before; // already on the row when the prompt comes
    std::string prompt;
    std::string script;
    std::string line;
};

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
    {"cap holds when inserting in the middle", "", promptText, repeat("A", 255) + "{L}{L}B",
     repeat("A", 255)},
};

class LineEditorEdits : public ::testing::TestWithParam<int> {};

TEST_P(LineEditorEdits, ShowTheSamePictureOnEveryWidth) {
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        LineEditor editor(true);
        ColumnModel columns;
        Terminal terminal(GetParam());
        terminal.write(columns.put(e.before));
        terminal.write(editor.begin(columns, e.prompt));
        for (const KeyEvent& key : keys(e.script)) {
            terminal.write(editor.apply(key));
        }
        EXPECT_EQ(editor.line(), e.line);
        EXPECT_EQ(terminal.rows(), laidOut(e.before, e.prompt + e.line));
        // Enter leaves the cursor where the model says, and the model behind the line.
        terminal.write(editor.apply({KeyEvent::Kind::enter}));
        ColumnModel expected;
        expected.put(e.before + e.prompt + e.line);
        EXPECT_EQ(columns.column(), expected.column());
        EXPECT_EQ(terminal.cursor().second, expected.column());
        terminal.write(columns.lineEnd());
        terminal.write(columns.put("NEXT"));
        std::vector<std::string> rows = laidOut(e.before, e.prompt + e.line);
        rows.push_back("NEXT");
        EXPECT_EQ(terminal.rows(), rows);
        EXPECT_EQ(terminal.faults(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, LineEditorEdits, ::testing::Values(80, 132),
                         ::testing::PrintToStringParamName());

TEST(LineEditor, TheCursorStandsAtTheEditingPoint) {
    LineEditor editor(true);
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
    terminal.write(editor.apply({KeyEvent::Kind::right}));
    EXPECT_EQ(terminal.cursor(), std::make_pair(0, 81));
    terminal.write(editor.apply({KeyEvent::Kind::right}));
    EXPECT_EQ(terminal.cursor(), std::make_pair(1, 2));
}

TEST(LineEditor, ReshowWritesPromptAndLineAgainOnAFreshRow) {
    LineEditor editor(true);
    ColumnModel columns;
    Terminal terminal(80);
    const std::string prompt = "WHAT? ";
    terminal.write(editor.begin(columns, prompt));
    for (const KeyEvent& key : keys(repeat("A", 90) + "{L}{L}")) {
        terminal.write(editor.apply(key));
    }
    terminal.write("\n[1]+  Stopped\n$ fg\n"); // what the shell writes meanwhile
    terminal.write(editor.reshow());
    for (const KeyEvent& key : keys("B{E}")) {
        terminal.write(editor.apply(key));
    }
    EXPECT_EQ(editor.line(), repeat("A", 88) + "BAA");
    std::vector<std::string> rows = terminal.rows();
    ASSERT_GE(rows.size(), 2U);
    rows.erase(rows.begin(), rows.end() - 2);
    EXPECT_EQ(rows, laidOut("", prompt + editor.line()));
    terminal.write(columns.lineEnd());
    EXPECT_EQ(terminal.cursor().second, 1);
    EXPECT_EQ(terminal.faults(), "");
}

TEST(LineEditor, HistoryBringsBackEarlierLinesAndTheDraft) {
    LineEditor editor(true);
    ColumnModel columns;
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
    EXPECT_EQ(enter("{U}"), "LOOK");
    EXPECT_EQ(enter("{U}{U}"), "OPEN DOOR");
    EXPECT_EQ(enter("{U}{U}{U}{U}"), "OPEN DOOR"); // stops at the oldest
    EXPECT_EQ(enter("TAK{U}{U}{D}{D}E"), "TAKE");  // back down to the draft
    EXPECT_EQ(enter("{U}{B}{B}{B}{B}N{E}"), "N");  // edits a copy
    EXPECT_EQ(enter("{U}{U}"), "LOOK");
    EXPECT_EQ(enter("{D}{D}"), "");
}

TEST(LineEditor, NeverPutsAControlByteIntoTheLine) {
    LineEditor editor(true);
    ColumnModel columns;
    std::string echoed = editor.begin(columns, "? ");
    KeyDecoder decoder;
    std::vector<KeyEvent> events;
    const char raw[] = "A\x01\t\x00\x1b[5~\x1b[M!!!\xc3\xa9\x1bOP\x1b"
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
    EXPECT_EQ(echoed, "? AB");
}

TEST(LineEditor, WithoutLiveEchoTheLineIsWrittenOnceAtEnter) {
    LineEditor editor(false);
    ColumnModel columns;
    std::string out = editor.begin(columns, "WHAT? ");
    for (const KeyEvent& key : keys("LOKK{B}{B}OK")) {
        out += editor.apply(key);
    }
    EXPECT_EQ(out, "WHAT? ");
    out += editor.apply({KeyEvent::Kind::enter});
    EXPECT_EQ(out, "WHAT? LOOK");
    EXPECT_EQ(columns.column(), 11);
    EXPECT_TRUE(editor.done());
    EXPECT_EQ(editor.apply({KeyEvent::Kind::character, 'X'}), "");
}

} // namespace
} // namespace pewscramble
