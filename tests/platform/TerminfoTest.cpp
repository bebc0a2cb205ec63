#include "platform/Terminfo.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace pewscramble {
namespace {

using Kind = KeyEvent::Kind;
using EditingKeys = std::vector<std::pair<std::string, Kind>>;

// Entries of ncurses-base, which every Debian system has.
TEST(Terminfo, EditingKeysOfTheTerminalType) {
    struct Case {
        std::string name;
        EditingKeys keys;
    };
    const Case cases[] = {
        {"xterm-256color",
         {{"\033OH", Kind::home}, {"\033OF", Kind::end}, {"\033[3~", Kind::deleteChar}}},
        {"rxvt", {{"\033[7~", Kind::home}, {"\033[8~", Kind::end}, {"\033[3~", Kind::deleteChar}}},
        {"dumb", {}},
        {"no-such-terminal", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readTerminfo(c.name, STDOUT_FILENO).editingKeys, c.keys) << c.name;
    }
}

TEST(Terminfo, ClearOfTheTerminalTypeWithoutPadding) {
    struct Case {
        std::string name;
        std::optional<std::string> clear;
    };
    const Case cases[] = {
        {"xterm-256color", "\033[H\033[2J"},
        {"linux", "\033[H\033[J"},
        {"vt100", "\033[H\033[J"}, // "$<50>" in the entry
        {"dumb", std::nullopt},
        {"no-such-terminal", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readTerminfo(c.name, STDOUT_FILENO).clear, c.clear) << c.name;
    }
}

// The line editor's controls as the entry gives them, one step and three;
// "-" where the entry has none.
TEST(Terminfo, CursorControlsOfTheTerminalTypeWithoutPadding) {
    struct Case {
        std::string name;
        std::vector<std::string> steps; // left, right, up, down, delete: 1 and 3 each; erase
    };
    const std::string none = "-";
    const Case cases[] = {
        {"xterm-256color",
         {"\b", "\033[3D", "\033[C", "\033[3C", "\033[A", "\033[3A", "\033[1B", "\033[3B", "\033[P",
          "\033[3P", "\033[K"}},
        // vt100 pads its one-step forms ("$<2>") and has no delete.
        {"vt100",
         {"\b", "\033[3D", "\033[C", "\033[3C", "\033[A", "\033[3A", "\033[1B", "\033[3B", none,
          none, "\033[K"}},
        // Without cursor motion: Backspace, blank, Backspace.
        {"dumb", {"\b", "\b\b\b", none, none, none, none, none, none, none, none, none}},
        {"no-such-terminal",
         {"\b", "\b\b\b", none, none, none, none, none, none, none, none, none}},
    };
    for (const Case& c : cases) {
        const CursorControls controls = readTerminfo(c.name, STDOUT_FILENO).controls;
        std::vector<std::string> steps;
        for (const auto* sequence : {&controls.left, &controls.right, &controls.up, &controls.down,
                                     &controls.deleteChars}) {
            for (int count : {1, 3}) {
                steps.push_back(*sequence ? (*sequence)(count) : none);
            }
        }
        steps.push_back(controls.clearToRowEnd.empty() ? none : controls.clearToRowEnd);
        EXPECT_EQ(steps, c.steps) << c.name;
    }
}

} // namespace
} // namespace pewscramble
