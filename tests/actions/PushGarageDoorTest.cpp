#include "HandlerScene.h"
#include "pacing/Tunes.h"
#include "support/GameFixture.h"
#include "support/LoadedWorld.h"

#include <gtest/gtest.h>

namespace pewscramble::test {
namespace {

struct Refusal {
    std::string noun;
    Square square;
    int wireState;
    std::string reply;
};

TEST(Push, RefusalsLeaveTheGarageClosed) {
    const Refusal cases[] = {
        {"BAR", squares::denEast, 0, "I TOLD YOU IT'S STUCK."},
        {"BAR", squares::garage, 1, "YOU CAN'T."},
        {"BARS", squares::denEast, 0, "YOU CAN'T."},
        {"BUTTON", squares::garage, 0, "IT DOESN'T WORK."},
        {"BUTTON", squares::diningRoom, 1, "YOU CAN'T."},
        {"BUTTONS", squares::garage, 1, "YOU CAN'T."},
    };
    for (const auto& c : cases) {
        HandlerScene t(c.square);
        t.state().wireState = c.wireState;
        EXPECT_EQ(t.run(handlePush, c.noun), std::nullopt) << c.noun;
        EXPECT_EQ(t.log(), Lines{c.reply}) << c.noun;
        EXPECT_EQ(t.state().garageDoorOpen, 0);
        EXPECT_EQ(t.world().mapCell(squares::garage), loadedWorld().mapCell(squares::garage));
    }
}

TEST(Push, WiredButtonOpensTheDoorAfterAPause) {
    for (int delayCount : {200, 1300}) {
        HandlerScene t(squares::garage);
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
        EXPECT_EQ(t.world().mapCell(squares::garage), loadedCellOpenedSouth(squares::garage));
    }
}

TEST(Push, SecondPushBurnsTheMotorEvenWithTheWireOff) {
    for (int soundOff : {0, 1}) {
        HandlerScene t(squares::garage);
        t.state().garageDoorOpen = 1;
        t.state().wireState = 0;
        t.state().soundOff = soundOff;
        EXPECT_EQ(t.run(handlePush, "BUTTON"), Entry::playAgain);
        Lines expected{"[CLEAR]", "THE GARAGE DOOR SHUT, AND THE MOTOR BURNED UP..",
                       "YOU SPENT SO MUCH TIME TRYING TO PUT OUT THE",
                       "FIRE THAT YOU WERE HOPELESSLY LATE FOR CHURCH.", "YOU LOSE."};
        if (soundOff == 0) {
            expected.push_back(tuneEntry(tunes::garageFireTune.phrases[0]));
        }
        EXPECT_EQ(t.log(), expected) << "soundOff " << soundOff;
        EXPECT_EQ(t.console.pauseSteps(), 0);
    }
}

class PushFlow : public GameFixture {};

TEST_F(PushFlow, PressOpensTheGarageAndSouthLeadsOutOfTheHouse) {
    state().wireState = 1;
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
    EXPECT_NE(transcript.find("I ALMOST HATE TO TELL YOU THIS.."), std::string::npos);
}

} // namespace
} // namespace pewscramble::test
