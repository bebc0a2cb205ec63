/*
 * Scripted keys, typed lines and clock jumps are queued on a ScriptConsole, the game runs from its
 * program start, and the printed log, the game state and the clock are then checked around the
 * instruction pages. Each script that runs the game opens with a space and a Y, to pass the
 * opening notice and ask for the pages, and then needs six C and one S to reach the first room.
 * One test calls timeLimitLine directly, without a console.
 */
#include "shell/Instructions.h"

#include "pacing/GameClock.h"
#include "shell/Program.h"
#include "support/ScriptConsole.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pewscramble::test {
namespace {

using ::testing::HasSubstr;

constexpr const char* continueLine = "                         PRESS 'C' TO CONTINUE";
constexpr const char* beginLine = "                     ***** PRESS 'S' TO BEGIN *****";

// Rows before the first [CLEAR] are dropped and the marker itself is not kept, so front() and
// back() are the first and last rows printed on a screen.
std::vector<std::vector<std::string>> pagesOf(const std::vector<std::string>& log) {
    std::vector<std::vector<std::string>> pages;
    for (const auto& row : log) {
        if (row == "[CLEAR]") {
            pages.emplace_back();
        } else if (!pages.empty()) {
            pages.back().push_back(row);
        }
    }
    return pages;
}

TEST(Instructions, SevenPagesTurnedOnlyByTheirUpperCaseLetter) {
    ScriptConsole console;
    // Wrong keys on each page: lower case, the other page letter, other keys.
    console.keys(" Y");
    // On pages 1 to 6 every key before the closing C must do nothing, S included. Page 7 turns
    // this round: S leaves it and C is ignored.
    for (int page = 1; page <= 6; ++page) {
        console.keys("csSx C");
    }
    console.keys("scCS").line("QUIT");
    Game game(console);
    runFrom(game, Entry::programStart);
    const auto pages = pagesOf(console.log());
    // Opening notice, welcome, seven pages, the first room, the goodbye.
    ASSERT_EQ(pages.size(), 11U);
    // Index 2 is instruction page 1, because 0 and 1 hold the notice and the welcome screen. Page
    // 7, at index 8, is left out as it ends in a different line.
    for (std::size_t page = 2; page <= 7; ++page) {
        EXPECT_EQ(pages[page].size(), 15U) << "page " << page - 1;
        EXPECT_EQ(pages[page].back(), continueLine);
        EXPECT_EQ(pages[page].front(), "");
    }
    EXPECT_EQ(pages[8].back(), beginLine);
    EXPECT_EQ(pages[2][1], "                    YOU MUST NOT BE LATE FOR CHURCH.");
    EXPECT_EQ(pages[3][8], "                     YOUR TASK NOW IS TO FIND THE ");
    EXPECT_EQ(pages[8][5], "                      HOWEVER,THERE ARE TWO THINGS    ");
    EXPECT_EQ(pages[9][0], "YOU ARE IN THE ENTRANCE HALLWAY.");
    // The pages pass over lower case in silence, unlike the question before them, which prints
    // this warning.
    EXPECT_THAT(console.transcript(), ::testing::Not(HasSubstr("PLEASE USE ALL CAPS")));
}

TEST(Instructions, PageOnePausesAfterItsFirstLineWithoutEatingKeys) {
    ScriptConsole console;
    console.keys(" Y");
    console.functionKey(1); // arrives during the pause on page 1
    // If the pause swallowed one C, the S would arrive on page 6, where it turns nothing.
    console.keys("CCCCCCS").line("QUIT");
    Game game(console);
    runFrom(game, Entry::programStart);
    // The welcome screen accounts for 600 steps and page 1 for 400, both at a pause length of 200.
    EXPECT_EQ(console.pauseSteps(), 3 * 200 + 2 * 200);
    EXPECT_TRUE(game.state().soundOff);
    EXPECT_THAT(console.transcript(), HasSubstr("YOU ARE IN THE ENTRANCE HALLWAY."));
}

TEST(Instructions, TheClockStartsOnlyAfterTheLastPage) {
    ScriptConsole console(36000.0F);
    // Ten minutes pass on page 1 and ten on page 7, all before the S that begins play.
    console.keys(" Y").advanceClock(600).keys("CCCCCC").advanceClock(600).key("S").line("QUIT");
    Game game(console);
    runFrom(game, Entry::programStart);
    // Twenty minutes on the pages, none of them played.
    EXPECT_NEAR(computeElapsedMinutes(game), 0.0F, 0.01F);
    EXPECT_FALSE(checkTimeLimit(game));
}

TEST(Instructions, TheHintsPageStatesTheChosenLimit) {
    const std::string defaultMinutes = std::to_string(defaultTimeLimitMinutes) + " MINUTES.";
    struct Case {
        int minutes;
        std::string shown; // after the line's 28 leading blanks
    };
    // The blanks after the full stop shrink as the number grows, so AND keeps its column: "1
    // MINUTE." is 9 characters plus 6 blanks, "120 MINUTES." is 12 plus 3, both 15.
    const Case cases[] = {
        {defaultTimeLimitMinutes, defaultMinutes + "    AND"}, // the page as first written
        {1, "1 MINUTE.      AND"},
        {5, "5 MINUTES.     AND"},
        {120, "120 MINUTES.   AND"},
        {maxTimeLimitMinutes, std::to_string(maxTimeLimitMinutes) + " MINUTES.   AND"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(timeLimitLine(TimeLimit{c.minutes}), std::string(28, ' ') + c.shown) << c.minutes;
    }
}

TEST(Instructions, AChosenLimitIsShownAndKept) {
    const TimeLimit limit{3};
    ScriptConsole console;
    // HELP arrives one second before the limit and is still answered. The two seconds that follow
    // put the clock past it, so the next prompt ends the game.
    console.keys(" YCCCCCCS").advanceClock(limit.seconds() - 1).line("HELP");
    console.advanceClock(2).line("LOOK");
    playProgram(console, limit);
    const std::string shown = console.transcript();
    EXPECT_THAT(shown, HasSubstr("YOU ONLY HAVE ABOUT\n" + timeLimitLine(limit) + "\n"));
    EXPECT_THAT(shown, HasSubstr("SORRY.. NO HELP HERE.\nWHAT DO YOU WANT TO DO  \n[CLEAR]\n\n"
                                 "                         I'M SORRY..  (TEARS..)\n"));
    EXPECT_EQ(console.eventsLeft(), 1U); // LOOK was never read
}

// 601.2 / 60 gives the 10.02 expected below; counted from the start of the program it would be
// about 0.02.
TEST(Instructions, FThreeActsDuringThePauseAndCountsFromMidnight) {
    ScriptConsole console(600.0); // ten minutes past midnight
    // The key arrives during the pause of page 1, 601.2 s after midnight.
    console.keys(" Y").functionKey(3).keys("CCCCCCS").line("QUIT");
    Game game(console);
    runFrom(game, Entry::programStart);
    EXPECT_THAT(console.transcript(), HasSubstr("TIME (MINUTES) = 10.02"));
}

} // namespace
} // namespace pewscramble::test
