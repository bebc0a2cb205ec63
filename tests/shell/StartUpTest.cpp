/*
 * Whole games are played from scripted input, from the opening notice through the welcome screen
 * and the instructions question to play, a loss, a restart or the goodbye, and the printed rows
 * and final state are compared with what is expected. A test fills the console's script first and
 * then calls run(), which drives the program to its end; log() then gives the single rows and
 * transcript() the joined text. One test instead calls the start, load and restart steps by hand,
 * so that it can alter the world between them. Several scripts simply run out, which the program
 * treats as a wish to leave.
 */
#include "shell/StartUp.h"

#include "shell/Program.h"
#include "support/LoadedWorld.h"
#include "support/ScriptConsole.h"
#include "world/Carrying.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pewscramble::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// From the start square to the master bedroom without the coffee: a loss.
const std::initializer_list<std::string> walkIntoBedroom = {"N", "W", "W", "S"};

// The whole row must match, leading blanks included, so a row that merely contains the text is not
// counted.
long countOf(const std::vector<std::string>& log, const std::string& row) {
    return std::count(log.begin(), log.end(), row);
}

// The console is declared before the game because members are initialised in that order and the
// game is built on the console.
struct Played {
    ScriptConsole console;
    Game game{console};
    std::string run() {
        runFrom(game, Entry::programStart);
        return console.transcript();
    }
};

// Line numbers here count from 1 as on the screen, so line n is notice[n - 1]. The notice is the
// 22 rows after the first [CLEAR], which is why the log must hold at least 23.
TEST(OpeningNotice, HasTheFixedLayout) {
    Played p;
    p.console.key(" ");
    p.run();
    const auto& log = p.console.log();
    ASSERT_EQ(log.at(0), "[CLEAR]");
    ASSERT_GE(log.size(), 23U);
    const std::vector<std::string> notice(log.begin() + 1, log.begin() + 23);
    for (int empty : {1, 3, 9, 14, 16, 21}) {
        EXPECT_EQ(notice.at(empty - 1), "") << "line " << empty;
    }
    EXPECT_EQ(notice[1].substr(0, 6), "     T");
    EXPECT_EQ(notice[3], "                         * * * * * * * * * * * *");
    EXPECT_EQ(notice[4], "                         *                     *");
    EXPECT_EQ(notice[6], notice[4]);
    EXPECT_EQ(notice[7], notice[3]);
    // The label, centred between the side stars.
    const std::string& label = notice[5];
    // 25 blanks, a star, 21 cells for the label and the closing star make 48, the same width as
    // the rows of stars above and below.
    ASSERT_EQ(label.size(), 48U);
    EXPECT_EQ(label.substr(0, 26), std::string(25, ' ') + "*");
    EXPECT_EQ(label.back(), '*');
    const std::string inner = label.substr(26, 21);
    const auto left = inner.find_first_not_of(' ');
    const auto right = inner.size() - 1 - inner.find_last_not_of(' ');
    // An odd number of spare cells cannot be split evenly: a label of 10 in 21 cells leaves 11, so
    // 5 and 6 pass. The counts are unsigned, so the smaller is taken from the larger to keep the
    // difference from wrapping round. A blank label fails too, because the search then returns
    // npos.
    EXPECT_LE(left > right ? left - right : right - left, 1U);
    for (int term = 10; term <= 13; ++term) {
        EXPECT_LE(notice[term - 1].size(), 79U);
        EXPECT_FALSE(notice[term - 1].empty());
    }
    EXPECT_EQ(notice[14].substr(0, 8), "       I");
    // An empty contact line would fail here as well, since the search gives npos instead of 28.
    for (int contact = 17; contact <= 20; ++contact) {
        EXPECT_EQ(notice[contact - 1].find_first_not_of(' '), 28U);
    }
    EXPECT_EQ(notice[21], "                        PRESS <SPACE BAR> TO BEGIN.");
}

TEST(OpeningNotice, OnlyTheSpaceBarLeavesIt) {
    Played p;
    // The length 2 is needed because a string built from the literal alone would stop at the
    // leading zero character and come out empty. The last N answers the instructions question, and
    // the input then ends at the first prompt.
    p.console.key("\r").key("N").key("Y").key("y").key(std::string("\0;", 2)).key(" ").key("N");
    const std::string shown = p.run();
    // The keys before the space did nothing: the welcome screen came once,
    // no caps warning was printed, and the game began with the "N" after it.
    EXPECT_EQ(countOf(p.console.log(), "                                WELCOME"), 1);
    EXPECT_THAT(shown, Not(HasSubstr("PLEASE USE ALL CAPS")));
    EXPECT_THAT(shown, HasSubstr("YOU ARE IN THE ENTRANCE HALLWAY."));
}

TEST(WelcomeScreen, PausesBeforeTheEditionLineAndAsks) {
    Played p;
    p.console.key(" ");
    p.run();
    const auto& log = p.console.log();
    const auto welcome =
        std::find(log.begin(), log.end(), "                                WELCOME");
    ASSERT_NE(welcome, log.end());
    const std::vector<std::string> expected = {
        "                                WELCOME",
        "                                  TO",
        "                             'PEWSCRAMBLE'",
        "",
        "                             (Edition 1A)",
        "",
        "",
        "                     DO YOU NEED INSTRUCTIONS ? (Y/N)",
    };
    // Comparing eight rows in a block also fixes their order and the empty rows between them.
    EXPECT_EQ(std::vector<std::string>(welcome, welcome + 8), expected);
    EXPECT_EQ(*(welcome - 6), "[CLEAR]"); // five empty lines before it
    // The pause is three times the starting pause length of 200, 600 steps in all. The script ends
    // at the question, so no later screen can add to the count.
    EXPECT_EQ(p.console.pauseSteps(), 3 * 200);
}

// Each y brings one warning, the x brings none, and the N still starts the game, so two warnings
// are expected from the five keys.
TEST(InstructionsQuestion, AnswersLowerCaseAndWaitsOn) {
    Played p;
    p.console.keys(" yxyN").line("QUIT");
    p.run();
    const auto& log = p.console.log();
    EXPECT_EQ(countOf(log, "PLEASE USE ALL CAPS"), 2);
    const auto first = std::find(log.begin(), log.end(), "PLEASE USE ALL CAPS");
    // The warning is set off from the question by an empty row.
    EXPECT_EQ(*(first - 1), "");
    EXPECT_THAT(p.console.transcript(), HasSubstr("YOU ARE IN THE ENTRANCE HALLWAY."));
}

// The three keys are used up by the notice and are not saved for later: had they taken effect
// after the space, the sound or the pause length would have changed.
TEST(OpeningNotice, FunctionKeysHaveNoEffectYet) {
    Played p;
    p.console.functionKey(1).functionKey(2).functionKey(3).keys(" N");
    const std::string shown = p.run();
    EXPECT_FALSE(p.game.state().soundOff);
    EXPECT_EQ(p.game.state().pauseLength, 200);
    EXPECT_THAT(shown, Not(HasSubstr("F1 = SOUND")));
}

TEST(PlayAgain, LowerCaseIsIgnoredAndYRestartsWithAFreshWorld) {
    Played p;
    // After the first loss, y, n and ? are passed over until Y restarts. The second walk into the
    // bedroom brings the question again, and N ends the program.
    p.console.keys(" N").lines(walkIntoBedroom).keys("yn?Y").lines(walkIntoBedroom).key("N");
    const std::string shown = p.run();
    const auto& log = p.console.log();
    EXPECT_EQ(countOf(log, "PLAY AGAIN ? (Y/N)"), 2);
    EXPECT_EQ(countOf(log, "                              ONE MOMENT"), 1);
    // Nothing printed between the question and the restart screen.
    const auto question = std::find(log.begin(), log.end(), "PLAY AGAIN ? (Y/N)");
    EXPECT_EQ(*(question + 1), "[CLEAR]");
    EXPECT_EQ(*(question + 6), "                              ONE MOMENT");
    // The restart skipped the opening screens and began in the hallway.
    EXPECT_EQ(countOf(log, "                                WELCOME"), 1);
    EXPECT_EQ(countOf(log, "YOU ARE IN THE ENTRANCE HALLWAY."), 2);
    EXPECT_EQ(log.back(), "[END]");
    EXPECT_THAT(shown, HasSubstr("OK.. GOODBYE, AND GOD BLESS!"));
}

// Sound and pause length are changed before the loss, so their values at the end show that they
// came through the restart. Position and inventory must be back at their starting values, with "*"
// in each slot.
TEST(PlayAgain, RestoresTheWorldAndKeepsTheSettings) {
    Played p;
    // F1 and F2 at the prompt act after Enter; then a loss and a new game.
    p.console.keys(" N").line("").functionKey(1).line("").functionKey(2);
    p.console.lines(walkIntoBedroom).key("Y").line("QUIT");
    Game& game = p.game;
    p.run();
    EXPECT_TRUE(game.state().soundOff);
    // F2 has raised the pause length from its starting 200.
    EXPECT_EQ(game.state().pauseLength, 1300);
    EXPECT_TRUE(game.state().playingAgain);
    EXPECT_EQ(game.state().position(), squares::hallway);
    EXPECT_EQ(game.state().inventory, (std::array<std::string, 3>{"*", "*", "*"}));
    EXPECT_TRUE(p.console.tunes().empty()); // the bedroom tune stayed silent
}

// Two map cells, an object's text and an object's place are altered, each a kind of change that
// play can make. After the reload, the cells are compared as a whole with a freshly loaded world,
// so a cell left open would show up.
TEST(PlayAgain, TheRestartReloadsEveryChangedRecordAndCell) {
    ScriptConsole console;
    Game game(console);
    programStart(game);
    loadWorldData(game);
    openExit(game.world().mapCell(squares::garageDoorRoom), Exit::south);
    openExit(game.world().mapCell(squares::garage), Exit::south);
    game.world().object(ObjectId::button).objDesc =
        "A LOT OF JUNK .. AN OPEN GARAGE DOOR .. AND A BUTTON.";
    carry(game.state(), game.world(), "FLASHLIGHT");
    // restart returns the entry to run next and does not call it, so the test has to do the reload
    // itself.
    EXPECT_EQ(restart(game), Entry::loadWorld);
    EXPECT_EQ(loadWorldData(game), Entry::gameStart);
    EXPECT_EQ(game.world().cells, loadedWorld().cells);
    EXPECT_EQ(game.world().object(ObjectId::button).objDesc, "");
    EXPECT_TRUE(game.world().object(ObjectId::flashlight).lyingOn(squares::masterBedroom));
    EXPECT_EQ(game.state().inventory, (std::array<std::string, 3>{"*", "*", "*"}));
}

// If a restart called the next game from inside the last, 500 of them would nest 500 games deep.
// The game after them ends by QUIT, which asks no question, so the count stays at 500.
TEST(PlayAgain, ManyGamesInARowRunOnAFlatStack) {
    Played p;
    p.console.keys(" N");
    for (int game = 0; game < 500; ++game) {
        p.console.lines(walkIntoBedroom).key("Y");
    }
    p.console.line("QUIT");
    p.run();
    EXPECT_EQ(countOf(p.console.log(), "PLAY AGAIN ? (Y/N)"), 500);
    EXPECT_EQ(p.console.log().back(), "[END]");
}

TEST(Goodbye, QuitEndsAtOnceWithoutTheQuestion) {
    Played p;
    p.console.keys(" N").line("QUIT").line("LOOK");
    const std::string shown = p.run();
    EXPECT_THAT(shown, Not(HasSubstr("PLAY AGAIN")));
    // The last five rows are taken from the end of the log, so nothing may be printed between the
    // goodbye and [END].
    const std::vector<std::string> tail(p.console.log().end() - 5, p.console.log().end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "[CLEAR]", "", "                        OK.. GOODBYE, AND GOD BLESS!", "",
                        "[END]"}));
    // LOOK is still waiting, so QUIT stopped the reading of input at once.
    EXPECT_EQ(p.console.eventsLeft(), 1U);
}

// The input ends at three places in turn: at the notice with no key at all, at the instructions
// question after the space, and at the first command prompt after the N.
TEST(Goodbye, EndOfInputLeavesAsQuitDoes) {
    for (int cut = 0; cut < 3; ++cut) {
        Played p;
        if (cut > 0) {
            p.console.key(" ");
        }
        if (cut > 1) {
            p.console.key("N");
        }
        const std::string shown = p.run();
        EXPECT_THAT(shown, HasSubstr("OK.. GOODBYE, AND GOD BLESS!")) << cut;
        EXPECT_TRUE(p.console.ended());
    }
}

} // namespace
} // namespace pewscramble::test
