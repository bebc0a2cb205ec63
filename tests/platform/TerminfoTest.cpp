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

} // namespace
} // namespace pewscramble
