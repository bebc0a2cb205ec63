/*
 * Checks single endings closely: their exact lines, the tune phrases between them, the pauses and
 * the moment at which they set in. The tests skip the opening: they set the game's state or the
 * player's square directly where needed, queue the input and enter the game through playScript.
 * State and input must be ready before that call; transcript, log, pause steps and leftover events
 * are examined after it.
 */
#include "console/NumberFormat.h"
#include "pacing/Tunes.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

namespace pewscramble::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Adds a short way to the two outcomes outside. The Bible's flag decides between them, so a test
// that wants to win sets it before stepOutside.
class Endings : public GameFixture {
  protected:
    // Stands outside, south of the garage, and lets the description find it.
    std::string stepOutside() {
        state().moveTo(squares::outside);
        // Answers the play-again question when there is one. The winning ending doesn't ask, so
        // there the key stays unread.
        console.key("N");
        return playScript(Entry::describeRoom);
    }
};

TEST_F(Endings, OutsideWithTheBibleWinsAndEndsTheProgram) {
    state().bibleCarried = true;
    console.passTime(570.0); // 9.5 minutes into the game
    stepOutside();
    const auto& log = console.log();
    // These 20 entries are the whole winning screen, from its [CLEAR] to [END]; going back 20
    // needs a log at least that long. The time comes from 570 / 60 = 9.5, shown with two decimals
    // as 9.50.
    const std::vector<std::string> tail(log.end() - 20, log.end());
    EXPECT_THAT(tail, ElementsAre("[CLEAR]", "", "                                OH JOY !", "",
                                  "[TUNE " + std::string(tunes::winTune.phrases[0]) + "]",
                                  "                      YOUR OUTSIDE!!! AND YOUR CAR",
                                  "                             IS STILL HERE!", "",
                                  "[TUNE " + std::string(tunes::winTune.phrases[1]) + "]",
                                  "                    YOU QUICKLY HOP INTO YOUR TRUSTY",
                                  "                     VEHICLE AND WHIZ OFF TO CHURCH.",
                                  "[TUNE " + std::string(tunes::winTune.phrases[2]) + "]", "",
                                  "                         ***CONGRATULATIONS!***", "",
                                  "                        YOU MADE IT JUST IN TIME.", "",
                                  "[TUNE " + std::string(tunes::winTune.phrases[3]) + "]",
                                  "                      TOTAL TIME (MINUTES) = 9.50", "[END]"));
    EXPECT_EQ(console.eventsLeft(), 1U); // no play-again question read the key
}

TEST_F(Endings, OutsideWithoutTheBibleAsksToPlayAgain) {
    const std::string shown = stepOutside();
    EXPECT_THAT(
        shown, HasSubstr("[CLEAR]\n\nI ALMOST HATE TO TELL YOU THIS..\nYOU MADE IT OUTSIDE OK, BUT "
                         "YOU FORGOT ONE IMPORTANT THING..... YOUR BIBLE.\n[TUNE " +
                         std::string(tunes::bibleTune.phrases[0]) +
                         "]\n\nYOU HAD TO GO BACK INSIDE...  AND YOU WERE EMBARRASSINGLY LATE "
                         "FOR CHURCH.\nYOU LOSE.\n\nPLAY AGAIN ? (Y/N)\n"));
    EXPECT_EQ(console.pauseSteps(), 200);
}

TEST_F(Endings, TheKittyLitterFumesComeWithTheSecondLineInTheDen) {
    placeAt(squares::denEast);
    // HELP is the first line and the empty one the second: a line without a command counts too. N
    // then answers the question.
    console.line("HELP").line("").key("N");
    const std::string shown = playScript(Entry::describeRoom);
    EXPECT_THAT(shown, HasSubstr("? HELP\nSORRY.. NO HELP HERE.\n"));
    std::string tones;
    // Ten tones, from 370 down to 37 in steps of 37; the >= keeps 37 itself in.
    for (int f = 370; f >= 37; f -= 37) {
        tones += "[TONE " + std::to_string(f) + " 1]\n";
    }
    EXPECT_THAT(shown, HasSubstr("? \n[CLEAR]\nOH.. SO SORRY..\n\n" + tones + "[TUNE " +
                                 std::string(tunes::lowNote) +
                                 "]\nYOU WERE OVERCOME BY THE KITTY-LITTER FUMES AND COLLAPSED ON "
                                 "THE FLOOR.\nYOU WOKE UP LATER.. AWFULLY LATE FOR CHURCH.        "
                                 "YOU LOSE.\n\nPLAY AGAIN ? (Y/N)\n"));
    EXPECT_EQ(console.pauseSteps(), 400);
}

TEST_F(Endings, LookAndMovingOutAvoidTheFumes) {
    placeAt(squares::denEast);
    // After the look come steps W, E and W again, so coming back east must not bring on the fumes
    // either.
    const std::string shown = play({"LOOK", "W", "E", "W", "QUIT"}, Entry::describeRoom);
    EXPECT_THAT(shown, Not(HasSubstr("SO SORRY")));
    EXPECT_THAT(shown, HasSubstr("GOODBYE"));
}

TEST_F(Endings, TimeOutComesAtTheNextPromptAndEndsTheProgram) {
    // The player sits at the prompt past the deadline: the line typed then
    // is carried out, and the next prompt reads no more.
    console.advanceClock(game.timeLimit().seconds() + 1).line("HELP").line("LOOK");
    const std::string shown = playScript(Entry::describeRoom);
    EXPECT_THAT(shown, HasSubstr("? HELP\nSORRY.. NO HELP HERE.\n"));
    EXPECT_THAT(shown, Not(HasSubstr("PLAY AGAIN")));
    // LOOK is the one left over: the prompt that follows HELP was shown without reading a line.
    EXPECT_EQ(console.eventsLeft(), 1U);
    const auto& log = console.log();
    const std::vector<std::string> tail(log.end() - 17, log.end());
    EXPECT_THAT(tail, ElementsAre("WHAT DO YOU WANT TO DO  ", "[CLEAR]", "",
                                  "                         I'M SORRY..  (TEARS..)",
                                  "                       THE TIME HAS JUST RUN OUT.", "",
                                  "[TUNE " + std::string(tunes::timeOutTune.phrases[0]) + "]",
                                  "                    MAYBE YOU'LL BE ABLE TO MAKE IT",
                                  "                    TO THE EVENING SERVICE.THAT IS..",
                                  "                      IF YOU'LL START RIGHT AWAY!", "", "",
                                  "                          THANKS FOR PLAYING!", "",
                                  "                       GOD BLESS YOU !  GOODBYE.", "", "[END]"));
}

TEST_F(Endings, ACommandTypedLateStillRunsAndShowsTheTime) {
    // The limit is tested only when the prompt is shown.
    state().bibleCarried = true;
    // With the garage's south exit open and the Bible carried, S wins the game, and the winning
    // screen prints the total time.
    openExit(world().mapCell(squares::garage), Exit::south);
    placeAt(squares::garage);
    // The player types S two minutes after the time has run out.
    const int minutes = game.timeLimit().minutes + 2;
    // A limit of 20 minutes, for example, gives 22: the clock moves 22 * 60 = 1320 seconds and the
    // screen shows 22.00, not the limit.
    console.advanceClock(minutes * secondsPerMinute).line("S");
    const std::string shown = playScript();
    EXPECT_THAT(shown, HasSubstr("TOTAL TIME (MINUTES) =" +
                                 formatUsing("##.##", static_cast<float>(minutes))));
}

TEST_F(Endings, WithTheSoundOffTheScreensKeepTheirLinesWithoutTunes) {
    state().soundOff = true;
    placeAt(squares::denEast);
    console.line("HELP").line("HELP").key("N");
    const std::string shown = playScript(Entry::describeRoom);
    // The tones and the low note leave no gap behind: the next text follows the blank line
    // directly.
    EXPECT_THAT(shown, HasSubstr("OH.. SO SORRY..\n\nYOU WERE OVERCOME"));
    EXPECT_THAT(shown, Not(HasSubstr("[TONE")));
    EXPECT_THAT(shown, Not(HasSubstr("[TUNE")));
    // The same 400 steps as with the sound on, so silence must not shorten the pauses.
    EXPECT_EQ(console.pauseSteps(), 400);
}

} // namespace
} // namespace pewscramble::test
