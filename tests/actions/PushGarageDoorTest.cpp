#include "HandlerScene.h"
#include "pacing/Tunes.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace pewscramble::test {
namespace {

struct Refusal {
    std::string noun;
    int column, row, wireState;
    std::string reply;
};

TEST(Push, RefusalsLeaveTheGarageClosed) {
    const Refusal cases[] = {
        {"BAR", 5, 3, 0, "I TOLD YOU IT'S STUCK."},
        {"BAR", 6, 1, 1, "YOU CAN'T."},
        {"BARS", 5, 3, 0, "YOU CAN'T."},
        {"BUTTON", 6, 1, 0, "IT DOESN'T WORK."},
        {"BUTTON", 6, 2, 1, "YOU CAN'T."},
        {"BUTTONS", 6, 1, 1, "YOU CAN'T."},
    };
    for (const auto& c : cases) {
        HandlerScene t(c.column, c.row);
        t.state().wireState = c.wireState;
        EXPECT_EQ(t.run(handlePush, c.noun), std::nullopt) << c.noun;
        EXPECT_EQ(t.log(), Lines{c.reply}) << c.noun;
        EXPECT_EQ(t.state().garageDoorOpen, 0);
        EXPECT_EQ(t.world().mapCell({6, 1}), "N*****0104");
    }
}

TEST(Push, WiredButtonOpensTheDoorAfterAPause) {
    for (int delayCount : {200, 1300}) {
        HandlerScene t(6, 1);
        t.state().wireState = 1;
        t.state().delayCount = delayCount;
        EXPECT_EQ(t.run(handlePush, "BUTTON"), Entry::describeRoom);
        const Lines expected{
            "[CLEAR]", "", "", "", "",
            "",        "", "", "", "                               IT'S WORKING !!!"};
        EXPECT_EQ(t.log(), expected);
        EXPECT_EQ(t.console.pauseSteps(), 3L * delayCount);
        EXPECT_EQ(t.state().garageDoorOpen, 1);
        EXPECT_EQ(t.world().object(ObjectId::button).objDesc,
                  "A LOT OF JUNK .. AN OPEN GARAGE DOOR .. AND A BUTTON.");
        // Only the second character changes: the exits and room number stay.
        EXPECT_EQ(t.world().mapCell({6, 1}), "NS****0104");
    }
}

TEST(Push, SecondPushBurnsTheMotorEvenWithTheWireOff) {
    for (int soundOff : {0, 1}) {
        HandlerScene t(6, 1);
        t.state().garageDoorOpen = 1;
        t.state().wireState = 0;
        t.state().soundOff = soundOff;
        EXPECT_EQ(t.run(handlePush, "BUTTON"), Entry::playAgain);
        Lines expected{"[CLEAR]", "THE GARAGE DOOR SHUT, AND THE MOTOR BURNED UP..",
                       "YOU SPENT SO MUCH TIME TRYING TO PUT OUT THE",
                       "FIRE THAT YOU WERE HOPELESSLY LATE FOR CHURCH.", "YOU LOSE."};
        if (soundOff == 0) {
            expected.push_back(tuneEntry(tunes::garageFireTune));
        }
        EXPECT_EQ(t.log(), expected) << "soundOff " << soundOff;
        EXPECT_EQ(t.console.pauseSteps(), 0);
    }
}

class PushFlow : public GameFixture {};

TEST_F(PushFlow, PressOpensTheGarageAndSouthLeadsOutOfTheHouse) {
    state().wireState = 1;
    placeAt(6, 1);
    const std::string transcript = play({"PRESS BUTTON", "S"});
    Lines expected{"[CLEAR]"};
    expected.resize(9); // eight empty lines
    expected.insert(
        expected.end(),
        {"                               IT'S WORKING !!!", "[CLEAR]", "YOU ARE IN A DARK ROOM.",
         "YOU SEE-A LOT OF JUNK .. AN OPEN GARAGE DOOR .. AND A BUTTON.-A CEILING LIGHT.",
         "POSSIBLE DIRECTIONS :", "NORTH SOUTH ", std::string(77, '*')});
    EXPECT_EQ(replyTo("PRESS BUTTON"), expected);
    EXPECT_NE(transcript.find("I ALMOST HATE TO TELL YOU THIS.."), std::string::npos);
}

} // namespace
} // namespace pewscramble::test
