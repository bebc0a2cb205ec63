/*
 * Follows the garage door from refused pushes through its opening to the burned motor. Handler
 * tests set the wire and door flags directly, then compare the log, the returned entry, the waited
 * steps and the garage's map cell with the loaded world. The state leads from one stage to the
 * next: a wired button opens the door, and once it is open another push ends the game. The last
 * test plays typed commands to show that the opened exit can be walked through.
 */
#include "HandlerScene.h"
#include "pacing/Tunes.h"
#include "support/GameFixture.h"
#include "support/LoadedWorld.h"

#include <gtest/gtest.h>

namespace pewscramble::test {
namespace {

// One push that must change nothing, with the wire's state as part of the setup.
struct Refusal {
    std::string noun;
    Square square;
    bool wireAttached;
    std::string reply;
};

TEST(Push, RefusalsLeaveTheGarageClosed) {
    // The cases vary one condition at a time: BUTTON fails in the garage without the wire and in
    // the dining room with it, and BUTTONS fails even in the garage with the wire on.
    const Refusal cases[] = {
        {"BAR", squares::denEast, false, "I TOLD YOU IT'S STUCK."},
        {"BAR", squares::garage, true, "YOU CAN'T."},
        {"BARS", squares::denEast, false, "YOU CAN'T."},
        {"BUTTON", squares::garage, false, "IT DOESN'T WORK."},
        {"BUTTON", squares::diningRoom, true, "YOU CAN'T."},
        {"BUTTONS", squares::garage, true, "YOU CAN'T."},
    };
    for (const auto& c : cases) {
        HandlerScene t(c.square);
        t.state().wireAttached = c.wireAttached;
        EXPECT_EQ(t.run(handlePush, c.noun), std::nullopt) << c.noun;
        EXPECT_EQ(t.log(), Lines{c.reply}) << c.noun;
        // The freshly loaded world is the yardstick: an equal cell means that the push has opened
        // no way out.
        EXPECT_EQ(t.world().mapCell(squares::garage), loadedWorld().mapCell(squares::garage));
    }
}

TEST(Push, WiredButtonOpensTheDoorAfterAPause) {
    // Two lengths show that the wait follows the setting: 3 * 200 = 600 steps and 3 * 1300 = 3900
    // steps.
    for (int pauseLength : {200, 1300}) {
        HandlerScene t(squares::garage);
        t.state().wireAttached = true;
        t.state().pauseLength = pauseLength;
        EXPECT_EQ(t.run(handlePush, "BUTTON"), Entry::describeRoom);
        // Ten entries: the clear, eight empty rows and the message.
        const Lines expected{
            "[CLEAR]", "", "", "", "",
            "",        "", "", "", "                               IT'S WORKING !!!"};
        EXPECT_EQ(t.log(), expected);
        EXPECT_EQ(t.console.pauseSteps(), 3L * pauseLength);
        EXPECT_EQ(t.world().object(ObjectId::button).objDesc,
                  "A LOT OF JUNK .. AN OPEN GARAGE DOOR .. AND A BUTTON.");
        EXPECT_EQ(t.world().mapCell(squares::garage), loadedCellOpenedSouth(squares::garage));
        // The door stays open: the next push burns the motor.
        EXPECT_EQ(t.run(handlePush, "BUTTON"), Entry::playAgain);
    }
}

// The open door is tested before the wire: with wireAttached false a closed door would only answer
// that the button doesn't work.
TEST(Push, SecondPushBurnsTheMotorEvenWithTheWireOff) {
    for (bool soundOff : {false, true}) {
        HandlerScene t(squares::garage);
        t.state().garageDoorOpen = true;
        t.state().wireAttached = false;
        t.state().soundOff = soundOff;
        EXPECT_EQ(t.run(handlePush, "BUTTON"), Entry::playAgain);
        Lines expected{"[CLEAR]", "THE GARAGE DOOR SHUT, AND THE MOTOR BURNED UP..",
                       "YOU SPENT SO MUCH TIME TRYING TO PUT OUT THE",
                       "FIRE THAT YOU WERE HOPELESSLY LATE FOR CHURCH.", "YOU LOSE."};
        // The tune is logged after the text, and with the sound off its entry is missing while the
        // text stays the same.
        if (!soundOff) {
            expected.push_back(tuneEntry(tunes::garageFireTune.phrases[0]));
        }
        EXPECT_EQ(t.log(), expected) << "soundOff " << soundOff;
        EXPECT_EQ(t.console.pauseSteps(), 0);
    }
}

class PushFlow : public GameFixture {};

// PRESS must lead to the same handler as PUSH. The reply holds two clears, the handler's and that
// of the room description, which names a dark room yet already lists SOUTH.
TEST_F(PushFlow, PressOpensTheGarageAndSouthLeadsOutOfTheHouse) {
    state().wireAttached = true;
    placeAt(squares::garage);
    const std::string transcript = play({"PRESS BUTTON", "S"});
    Lines expected{"[CLEAR]"};
    expected.resize(9); // eight empty lines
    expected.insert(
        expected.end(),
        {"                               IT'S WORKING !!!", "[CLEAR]", "YOU ARE IN A DARK ROOM.",
         "YOU SEE-A LOT OF JUNK .. AN OPEN GARAGE DOOR .. AND A BUTTON.-A CEILING LIGHT.",
         "POSSIBLE DIRECTIONS :", "NORTH SOUTH ", std::string(77, '*')});
    EXPECT_EQ(replyTo("PRESS BUTTON"), expected);
    // Searches the full transcript, since this text belongs to the second command, S, and not to
    // the reply compared above.
    EXPECT_NE(transcript.find("I ALMOST HATE TO TELL YOU THIS.."), std::string::npos);
}

} // namespace
} // namespace pewscramble::test
