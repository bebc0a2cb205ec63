/*
 * Queues function keys among typed lines and single keys, then checks when they act and what they
 * change. playScript consumes the queue, and the results are read from the reply, the transcript
 * or the state. Within a test the state carries over from one playScript to the next, so a
 * repeated F1 switches the sound back on.
 */
#include "pacing/Tunes.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

namespace pewscramble::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using Rows = std::vector<std::string>;

class FunctionKeys : public GameFixture {};

TEST_F(FunctionKeys, FOneAtThePromptActsAfterEnterAndPrintsNothing) {
    console.line("").functionKey(1);
    const std::string shown = playScript();
    EXPECT_EQ(replyTo(""), Rows{});
    EXPECT_TRUE(state().soundOff);
    console.line("").functionKey(1);
    playScript();
    EXPECT_FALSE(state().soundOff);
}

TEST_F(FunctionKeys, FThreeShowsTheStatusBeforeTheCommandIsCarriedOut) {
    // The 120 seconds show as 2.00 minutes. F3 is queued behind HELP, yet its rows come ahead of
    // the answer.
    console.advanceClock(120).line("HELP").functionKey(3);
    playScript();
    EXPECT_EQ(replyTo("HELP"), (Rows{"", "F1 = SOUND ON", "F2 = FAST LOOPS (BETTER FOR XT'S)",
                                     "TIME (MINUTES) =  2.00", "", "SORRY.. NO HELP HERE."}));
    // Function keys behind the same line run in their queued order, so F3 already reports the
    // sound F1 has just switched off.
    console.line("").functionKey(2).line("").functionKey(1).functionKey(3);
    playScript();
    EXPECT_THAT(console.transcript(),
                HasSubstr("F1 = SOUND OFF\nF2 = SLOW LOOPS (BETTER FOR AT'S)\n"));
}

TEST_F(FunctionKeys, FTwoSwitchesThePauseLengthBackAndForth) {
    togglePauseLength(game);
    EXPECT_EQ(state().pauseLength, longPause);
    togglePauseLength(game);
    EXPECT_EQ(state().pauseLength, shortPause);
}

TEST_F(FunctionKeys, APauseRunsHandlersButKeepsItsOwnLength) {
    // F2 during the pause of the forgotten-Bible ending lengthens only later
    // pauses; F1 during it silences the tune that follows.
    state().moveTo(squares::outside);
    console.functionKey(2).functionKey(1).key("N");
    const std::string shown = playScript(Entry::describeRoom);
    // The steps counted come from the length in force when the pause began, not from the 1300 that
    // F2 leaves in the state.
    EXPECT_EQ(console.pauseSteps(), 200);
    EXPECT_EQ(state().pauseLength, 1300);
    EXPECT_THAT(shown, Not(HasSubstr("[TUNE")));
}

TEST_F(FunctionKeys, ActAtOnceAtThePlayAgainQuestion) {
    state().moveTo(squares::outside);
    // The x neither answers the question nor leaves a mark, so the status follows the question
    // directly, without Enter; N then answers it.
    console.key("x").functionKey(3).key("N");
    const std::string shown = playScript(Entry::describeRoom);
    EXPECT_THAT(shown, HasSubstr("PLAY AGAIN ? (Y/N)\n\nF1 = SOUND ON\n"));
}

TEST_F(FunctionKeys, APauseLastsItsUnitsTimesThePauseLength) {
    for (int units : {1, 2, 3}) {
        for (int length : {shortPause, longPause}) {
            state().pauseLength = length;
            // The console's count runs on through the loops, so each pause is measured as a
            // difference: 2 units at a length of 1300 add 2600 steps.
            const long before = console.pauseSteps();
            pause(game, units);
            EXPECT_EQ(console.pauseSteps() - before, units * length);
        }
    }
}

} // namespace
} // namespace pewscramble::test
