/*
 * Types a complete winning game, one command every 6 s, and then reads the transcript in order to
 * check that each command got its own reply.
 */
#include "support/Walkthrough.h"

#include "shell/Program.h"
#include "support/ScriptConsole.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pewscramble::test {
namespace {

using ::testing::HasSubstr;

TEST(Walkthrough, FromTheHallwayToTheWinningScreen) {
    ScriptConsole console;
    console.keys(" N");
    for (const WalkthroughMove& move : winningGame()) {
        console.advanceClock(6).line(move.command);
    }
    Game game(console);
    runFrom(game, Entry::programStart);
    const std::string shown = console.transcript();

    std::size_t from = 0;
    for (const WalkthroughMove& move : winningGame()) {
        // The newline keeps a short command from matching the start of a longer one, and starting
        // at from makes a repeated command match its next use.
        const std::size_t typed = shown.find("? " + move.command + "\n", from);
        ASSERT_NE(typed, std::string::npos) << "never typed: " << move.command;
        const std::size_t reply = shown.find(move.shows, typed);
        // The reply must come before the next prompt. After the last command there may be none;
        // find then gives npos, the largest value, and the comparison still holds.
        const std::size_t nextPrompt = shown.find("? ", typed + 2);
        ASSERT_NE(reply, std::string::npos) << move.command << " never showed " << move.shows;
        EXPECT_LT(reply, nextPrompt) << move.command << " should show " << move.shows;
        from = typed + 1;
    }
    // 49 commands 6 s apart, plus the pauses of the flashlight, the cat and the opener.
    EXPECT_THAT(shown, HasSubstr("TOTAL TIME (MINUTES) = 4.94"));
    EXPECT_THAT(shown, ::testing::Not(HasSubstr("PLAY AGAIN")));
    EXPECT_EQ(console.log().back(), "[END]");
    EXPECT_EQ(console.tunes().size(), 4U);
}

} // namespace
} // namespace pewscramble::test
