#include "support/Walkthrough.h"

#include "shell/Program.h"
#include "support/ScriptConsole.h"

#include <array>
#include <cstdio>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pewscramble::test {
namespace {

using ::testing::HasSubstr;

// Seconds of play between two commands.
constexpr double secondsPerCommand = 6;

// The total time as the winning screen writes it: minutes as ##.##.
std::string totalTimeRow(double seconds) {
    std::array<char, 16> minutes{};
    std::snprintf(minutes.data(), minutes.size(), "%5.2f", seconds / 60);
    return std::string("TOTAL TIME (MINUTES) =") + minutes.data();
}

TEST(Walkthrough, FromTheHallwayToTheWinningScreen) {
    ScriptConsole console;
    console.keys(" N");
    for (const WalkthroughMove& move : winningGame()) {
        console.advanceClock(secondsPerCommand).line(move.command);
    }
    Game game(console);
    long pauseStepsBeforeTheGame = 0;
    for (Entry at = Entry::programStart; at != Entry::end; at = step(game, at)) {
        if (at == Entry::gameStart) {
            pauseStepsBeforeTheGame = console.pauseSteps();
        }
    }
    const std::string shown = console.transcript();

    std::size_t from = 0;
    for (const WalkthroughMove& move : winningGame()) {
        const std::size_t typed = shown.find("? " + move.command + "\n", from);
        ASSERT_NE(typed, std::string::npos) << "never typed: " << move.command;
        const std::size_t reply = shown.find(move.shows, typed);
        const std::size_t nextPrompt = shown.find("? ", typed + 2);
        ASSERT_NE(reply, std::string::npos) << move.command << " never showed " << move.shows;
        EXPECT_LT(reply, nextPrompt) << move.command << " should show " << move.shows;
        from = typed + 1;
    }
    // Every command's seconds, plus the pauses of the game itself (the
    // flashlight, the cat, the opener), not those of the opening screens.
    const long pauseStepsInTheGame = console.pauseSteps() - pauseStepsBeforeTheGame;
    EXPECT_GT(pauseStepsInTheGame, 0);
    const double seconds =
        static_cast<double>(winningGame().size()) * secondsPerCommand +
        static_cast<double>(pauseStepsInTheGame) * ScriptConsole::pauseStepSeconds();
    // The winning screen's last row, before the program ends.
    const std::vector<std::string>& log = console.log();
    ASSERT_GE(log.size(), 2U);
    EXPECT_THAT(log[log.size() - 2], ::testing::EndsWith(totalTimeRow(seconds)));
    EXPECT_THAT(shown, ::testing::Not(HasSubstr("PLAY AGAIN")));
    EXPECT_EQ(log.back(), "[END]");
    EXPECT_EQ(console.tunes().size(), 4U);
}

} // namespace
} // namespace pewscramble::test
