#include "console/ConsoleCore.h"

#include "console/ColumnModel.h"
#include "console/FunctionKeyTraps.h"
#include "console/LineFields.h"
#include "console/NumberFormat.h"

#include <chrono>
#include <deque>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pewscramble {
namespace {

TEST(FormatUsing, RoundsHalfUpAndRightAligns) {
    struct Case {
        float value;
        const char* shown;
    };
    const Case cases[] = {
        {7.5F, " 7.50"},     {12.345F, "12.35"}, {3.25F, " 3.25"},     {16.0F, "16.00"},
        {0.0F, " 0.00"},     {0.004F, " 0.00"},  {0.005F, " 0.01"},    {99.994F, "99.99"},
        {99.995F, "100.00"}, {710.0F, "710.00"}, {1234.5F, "1234.50"}, {-1.5F, "-1.50"},
        {-12.5F, "-12.50"},  {1.25F, " 1.25"},   {9.999F, "10.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatUsing("##.##", c.value), c.shown) << c.value;
    }
}

TEST(LineField, FollowsTheFieldRules) {
    struct Case {
        const char* typed;
        std::optional<std::string> field;
    };
    const Case cases[] = {
        {"OPEN DOOR", "OPEN DOOR"},
        {"   OPEN DOOR   ", "OPEN DOOR"},
        {"", ""},
        {"     ", ""},
        {"GET, NOTE", std::nullopt},
        {"GET,", std::nullopt},
        {",", std::nullopt},
        {"\"GET, NOTE\"", "GET, NOTE"},
        {"\" A \"  ", " A "},
        {"\"ABC\" DEF", std::nullopt},
        {"\"UNCLOSED, QUOTE", "UNCLOSED, QUOTE"},
        {"A\"B", "A\"B"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lineField(c.typed), c.field) << '[' << c.typed << ']';
    }
}

TEST(ColumnModel, WrapsOnlyWhenTheEightyFirstCharacterComes) {
    ColumnModel columns;
    const std::string eighty(80, 'X');
    EXPECT_EQ(columns.put(eighty), eighty);
    EXPECT_EQ(columns.column(), 81);
    EXPECT_EQ(columns.lineEnd(), "\n"); // no empty row after a full one
    EXPECT_EQ(columns.put(std::string(81, 'Y')), std::string(80, 'Y') + "\nY");
    EXPECT_EQ(columns.column(), 2);
    columns.home();
    EXPECT_EQ(columns.column(), 1);
}

TEST(FunctionKeyTraps, PendingHandlersRunOnceInKeyOrderAndOnlyWhenEnabled) {
    FunctionKeyTraps traps;
    std::vector<int> ran;
    for (int key = 1; key <= 3; ++key) {
        traps.trap(key, [&ran, key] { ran.push_back(key); });
    }
    EXPECT_FALSE(traps.press(1)); // not enabled yet: no effect
    traps.enable(1);
    traps.enable(3);
    EXPECT_TRUE(traps.press(3));
    EXPECT_TRUE(traps.press(1));
    EXPECT_TRUE(traps.press(1));
    EXPECT_FALSE(traps.press(2));
    EXPECT_FALSE(traps.press(4));
    traps.runPending();
    traps.runPending();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

TEST(FunctionKeyTraps, AHandlerThatPrintsDoesNotRunHandlersAgain) {
    FunctionKeyTraps traps;
    int runs = 0;
    traps.enable(1);
    traps.trap(1, [&] {
        ++runs;
        traps.press(1);     // pressed again while the handler runs
        traps.runPending(); // a print inside the handler
    });
    traps.press(1);
    traps.runPending();
    EXPECT_EQ(runs, 1);
    traps.runPending();
    EXPECT_EQ(runs, 2);
}

// A console that records what the core shows and the waits it asks for. Each
// wait takes the next input of the list; once the list is used up, input
// has ended.
class RecordingConsole : public ConsoleCore {
  public:
    using ConsoleCore::Deadline;
    using ConsoleCore::Input;
    using ConsoleCore::Reading;
    using ConsoleCore::TimePoint;
    using ConsoleCore::warnAtFirstKey;
    using ConsoleCore::writeCaptionRows;
    struct Wait {
        Reading reading;
        Deadline until;
    };

    explicit RecordingConsole(TypingRules rules = {},
                              std::optional<CursorControls> live = std::nullopt)
        : ConsoleCore(std::move(live), rules) {
        for (int key : {1, 3}) { // F2 stays untrapped
            enableFunctionKey(key);
            trapFunctionKey(key, [this, key] { printLine("F" + std::to_string(key)); });
        }
    }

    // One wait's input: '\r' is Enter, '\x04' Ctrl-D, '\x0c' Ctrl-L, '\x7f'
    // Backspace, "^1".."^3" are F1..F3.
    void type(std::string_view text) {
        Input input;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '^') {
                input.keys.push_back({KeyEvent::Kind::functionKey, 0, text[++i] - '0'});
            } else if (text[i] == '\r') {
                input.keys.push_back({KeyEvent::Kind::enter});
            } else if (text[i] == '\x04') {
                input.keys.push_back({KeyEvent::Kind::deleteOrEnd});
            } else if (text[i] == '\x0c') {
                input.keys.push_back({KeyEvent::Kind::redraw});
            } else if (text[i] == '\x7f') {
                input.keys.push_back({KeyEvent::Kind::backspace});
            } else {
                input.keys.push_back({KeyEvent::Kind::character, text[i]});
            }
        }
        inputs_.push_back(input);
    }

    std::string shown;
    std::vector<std::string> rows; // as a transcript gets them
    std::vector<Wait> waits;
    TimePoint pauseEnds = std::chrono::steady_clock::now() + std::chrono::hours(1);
    long pausedSteps = 0;

  private:
    void emit(std::string_view laidOut) override { shown += laidOut; }
    void emitClear() override { shown += "[CLEAR]"; }
    void rowShown(std::string_view row) override { rows.emplace_back(row); }
    void flush() override {}
    Input awaitInput(Reading reading, Deadline until) override {
        waits.push_back({reading, until});
        if (inputs_.empty()) {
            Input ended;
            ended.ended = true;
            return ended;
        }
        Input input = inputs_.front();
        inputs_.pop_front();
        return input;
    }
    float readClock() override { return 0.0F; }
    TimePoint pauseEnd(long steps) override {
        pausedSteps += steps;
        return pauseEnds;
    }
    void soundTune(std::string_view) override {}
    void soundTone(int, float) override {}
    void finishProgram() override { shown += "[END]"; }

    std::deque<Input> inputs_;
};

TEST(ConsoleCore, ReadsLinesWithTheEditorRedoFromStartAndPendingFunctionKeys) {
    struct Case {
        std::string before; // printed before the line is read
        const char* typed;
        std::optional<std::string> field;
        std::string shown;
    };
    const std::string x78(78, 'X');
    const std::string x76(76, 'X');
    const Case cases[] = {
        {"", "  OPEN DOOR  \r", "OPEN DOOR", "?   OPEN DOOR  \n"},
        // The keys typed after the malformed line answer the second question.
        {"", "TAKE,BOOK\r\"A, B\"\r", "A, B", "? TAKE,BOOK\n\nRedo from start\n? \"A, B\"\n"},
        // The prompt fills the row; the wrap waits for the line's first character.
        {x78, "AB\r", "AB", "? \nAB\n"},
        // A row filled by the line and its line end make one row.
        {x76, "AB\r", "AB", "? AB\n"},
        // F-keys typed in a line act after Enter, in key order; F2, not
        // trapped, is a key the line does not take.
        {"", "L^3O^2OK^1\r", "LOOK", "? LOOK\nF1\nF3\n"},
        // Input ends before Enter.
        {"", "AB", std::nullopt, "? "},
    };
    for (const auto& c : cases) {
        RecordingConsole console;
        console.print(c.before);
        console.type(c.typed);
        EXPECT_EQ(console.readLine(""), c.field) << c.typed;
        EXPECT_EQ(console.shown, c.before + c.shown) << c.typed;
    }
}

TEST(ConsoleCore, CtrlDOnAnEmptyLineEndsTheInput) {
    RecordingConsole console;
    console.type("\x04LOOK\r");
    EXPECT_EQ(console.readLine(""), std::nullopt);
    EXPECT_TRUE(console.inputEnded()); // what was typed after it is gone
    EXPECT_EQ(console.shown, "? ");
}

TEST(ConsoleCore, CapitalsTurnTypedLettersIntoCapitalsAtKeysAndLines) {
    struct Case {
        bool capitals;
        const char* typed;
        std::string line;
        std::string shown;
        std::string key; // the key polled after the line
    };
    const Case cases[] = {
        {true, "oPen d`z{1\r", "OPEN D`Z{1", "? OPEN D`Z{1\n", "Y"},
        {false, "oPen d`z{1\r", "oPen d`z{1", "? oPen d`z{1\n", "y"},
    };
    for (const auto& c : cases) {
        RecordingConsole console({.capitals = c.capitals});
        console.type(c.typed);
        console.type("y");
        EXPECT_EQ(console.readLine(""), c.line) << c.capitals;
        EXPECT_EQ(console.shown, c.shown) << c.capitals;
        EXPECT_EQ(console.pollKey(), c.key) << c.capitals;
    }
}

TEST(ConsoleCore, ALineEndDirectlyAfterAOneKeyAnswerBelongsToItWhenTheRuleIsOn) {
    struct Case {
        bool answersEndLines;
        const char* typed;
        const char* questions; // 'k' a one-key question, 'l' a line
        std::vector<std::string> answers;
    };
    const Case cases[] = {
        // One answer a line, as a script pipes them.
        {true, " \rN\rINV\r", "kkl", {" ", "N", "INV"}},
        {false, " \rN\rINV\r", "kkl", {" ", "\r", "N"}},
        // Keys and a line without line ends between them read as before.
        {true, " NINV\r", "kkl", {" ", "N", "INV"}},
        {false, " NINV\r", "kkl", {" ", "N", "INV"}},
        // Only one line end goes, and only right after the key.
        {true, "N\r\rINV\r", "kll", {"N", "", "INV"}},
        {true, "N \rINV\r", "kkl", {"N", " ", "INV"}},
        // A line's own line end leaves the next one alone.
        {true, "LOOK\r\rN", "llk", {"LOOK", "", "N"}},
    };
    for (const auto& c : cases) {
        RecordingConsole console({.answersEndLines = c.answersEndLines});
        for (const char* key = c.typed; *key != '\0'; ++key) {
            console.type(std::string(1, *key)); // a byte a wait, as from a pipe
        }
        std::vector<std::string> answers;
        for (const char* question = c.questions; *question != '\0'; ++question) {
            if (*question == 'l') {
                answers.push_back(console.readLine("").value_or("[ENDED]"));
                continue;
            }
            std::string key;
            while (key.empty() && !console.inputEnded()) {
                key = console.pollKey();
            }
            answers.push_back(key);
        }
        EXPECT_EQ(answers, c.answers) << c.typed << " rule " << c.answersEndLines;
    }
}

TEST(ConsoleCore, AWarningStandsOnItsOwnRowsAtTheFirstKeyWaitOnly) {
    RecordingConsole console;
    console.warnAtFirstKey({"TOO SMALL", "REALLY"});
    console.pauseEnds = std::chrono::steady_clock::now();
    console.print("LOADING");
    console.type(""); // nothing comes during the pause
    console.pause(1); // time passing is no question
    console.type("LOOK\r");
    EXPECT_EQ(console.readLine(""), "LOOK"); // nor is a line: the prompt keeps its row
    console.print("PRESS A KEY");
    console.type("Y");
    EXPECT_EQ(console.pollKey(), "Y");
    console.type("N");
    EXPECT_EQ(console.pollKey(), "N");
    EXPECT_EQ(console.shown, "LOADING? LOOK\nPRESS A KEY\nTOO SMALL\nREALLY\n");
}

// A terminal whose only control is Backspace.
std::optional<CursorControls> backspacing() {
    return CursorControls::backspaceOnly();
}

TEST(ConsoleCore, RowsShownGoOutOnceEachAsEnteredAndEachClearAsAnEmptyRow) {
    RecordingConsole console({}, backspacing());
    console.printLine("WELCOME");
    console.print("PRESS A KEY");
    console.clearScreen(); // the open row goes out with the clear
    console.print("TIME = ");
    console.printUsing("##.##", 3.5F, true);
    console.type("LOK\x7fOK\r");
    EXPECT_EQ(console.readLine("WHAT"), "LOOK");
    console.type("A,B\rX\r");
    EXPECT_EQ(console.readLine(""), "X");
    console.print(std::string(85, 'L')); // a row the 80 columns end
    console.endProgram();
    EXPECT_EQ(console.rows, (std::vector<std::string>{"WELCOME", "PRESS A KEY", "", "TIME =  3.50",
                                                      "WHAT? LOOK", "? A,B", "", "Redo from start",
                                                      "? X", std::string(80, 'L'), "LLLLL"}));
}

TEST(ConsoleCore, CaptionRowsStandOnRowsOfTheirOwnOnlyWhenAsked) {
    for (const bool asked : {false, true}) {
        RecordingConsole console;
        console.writeCaptionRows(asked);
        console.print("TOTAL ="); // a row left open
        console.tuneBegins("A tune");
        console.playTune("L4;C");
        console.tuneEnds();
        console.endProgram();
        EXPECT_EQ(console.shown, asked ? "TOTAL =\n[A tune]\n[END]" : "TOTAL =\n[END]");
        const std::vector<std::string> rows = asked
                                                  ? std::vector<std::string>{"TOTAL =", "[A tune]"}
                                                  : std::vector<std::string>{"TOTAL ="};
        EXPECT_EQ(console.rows, rows);
    }
}

TEST(ConsoleCore, CtrlLDrawsTheScreenAgainFromItsRecordThenTheLineBeingTyped) {
    RecordingConsole console({}, backspacing());
    console.printLine("OLD");
    console.clearScreen();
    console.printLine("ROOM");
    console.print("PRESS A KEY");
    console.type("\x0c");
    console.type("Y");
    EXPECT_EQ(console.pollKey(), "Y"); // Ctrl-L is no key
    console.printLine("");
    console.type("PRA");
    console.type("\x0c");
    console.type("Y\r");
    EXPECT_EQ(console.readLine(""), "PRAY");
    EXPECT_EQ(console.shown, "OLD\n[CLEAR]ROOM\nPRESS A KEY"
                             "[CLEAR]ROOM\nPRESS A KEY\n? PRA"
                             "[CLEAR]ROOM\nPRESS A KEY\n? PRAY\n");
    // A redraw shows again; it adds no row to a transcript.
    EXPECT_EQ(console.rows, (std::vector<std::string>{"OLD", "", "ROOM", "PRESS A KEY", "? PRAY"}));
}

TEST(ConsoleCore, WithoutLiveEchoCtrlLDrawsNothing) {
    RecordingConsole console;
    console.printLine("ROOM");
    console.type("LO\x0cOK\r");
    EXPECT_EQ(console.readLine(""), "LOOK");
    EXPECT_EQ(console.shown, "ROOM\n? LOOK\n");
}

TEST(ConsoleCore, WaitsOnlyAsLongAsEachOperationNeeds) {
    using Reading = RecordingConsole::Reading;
    const auto passed = [](const RecordingConsole::Wait& wait) {
        return wait.until && *wait.until <= std::chrono::steady_clock::now();
    };
    RecordingConsole console;

    // A poll takes what is waiting. Without a key it returns at once, but a
    // poll after one that found none waits for input without limit; an F-key
    // ends that wait and acts before the poll returns.
    console.type("^3^2^1A");
    console.type("");
    console.type("");
    console.type("^3");
    console.type("");
    console.type("B");
    EXPECT_EQ(console.pollKey(), std::string("\0<", 2)); // F2, not trapped, is a key
    EXPECT_EQ(console.shown, "F1\nF3\n");                // the others act before it returns
    EXPECT_EQ(console.pollKey(), "A");
    EXPECT_EQ(console.pollKey(), "");
    ASSERT_EQ(console.waits.size(), 2U);
    EXPECT_TRUE(passed(console.waits[1]));
    EXPECT_EQ(console.pollKey(), "");
    ASSERT_EQ(console.waits.size(), 4U);
    EXPECT_TRUE(passed(console.waits[2]));
    EXPECT_EQ(console.waits[3].until, std::nullopt);
    EXPECT_EQ(console.shown, "F1\nF3\nF3\n");
    EXPECT_EQ(console.pollKey(), "B");
    EXPECT_EQ(console.waits.back().until, std::nullopt);

    // A pause waits once until its end, again after each F-key, which acts at
    // once; a pause of no steps does not wait.
    console.waits.clear();
    console.pause(0);
    EXPECT_TRUE(console.waits.empty());
    console.type("^1");
    console.type("");
    console.pause(700);
    EXPECT_EQ(console.pausedSteps, 700);
    EXPECT_EQ(console.shown, "F1\nF3\nF3\nF1\n");
    ASSERT_EQ(console.waits.size(), 2U);
    for (const auto& wait : console.waits) {
        EXPECT_EQ(wait.reading, Reading::none);
        EXPECT_EQ(wait.until, console.pauseEnds);
    }

    // After a sound what was typed meanwhile is taken at once.
    console.waits.clear();
    console.playTune("L4;E");
    ASSERT_EQ(console.waits.size(), 1U);
    EXPECT_EQ(console.waits[0].reading, Reading::none);
    EXPECT_TRUE(passed(console.waits[0]));

    // A line waits without limit; once input has ended, a poll only looks.
    console.waits.clear();
    EXPECT_EQ(console.readLine("X"), std::nullopt);
    EXPECT_TRUE(console.inputEnded());
    EXPECT_EQ(console.pollKey(), "");
    ASSERT_EQ(console.waits.size(), 2U);
    EXPECT_EQ(console.waits[0].reading, Reading::line);
    EXPECT_EQ(console.waits[0].until, std::nullopt);
    EXPECT_EQ(console.waits[1].reading, Reading::key);
}

} // namespace
} // namespace pewscramble
