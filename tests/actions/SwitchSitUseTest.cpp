/*
 * Covers the switch, sit and use handlers, including where each sends the game next. Refusals
 * return nothing and leave the light flags alone, the garage light and the flashlight go on to a
 * room description, and sitting in the west den ends the game. Most tests call the handler on a
 * scene and read its log and state. The flow tests at the end play typed commands, because what
 * the player finally sees, and when the flashlight goes out again, is settled by the description
 * that follows the handler.
 */
#include "HandlerScene.h"
#include "pacing/Tunes.h"
#include "support/GameFixture.h"
#include "support/LoadedWorld.h"

#include <gtest/gtest.h>

namespace pewscramble::test {
namespace {

// The text that lighting the garage must leave on the button object. Two tests compare against it,
// one with the door closed and one after it was opened.
const std::string litGarage =
    "A LOT OF JUNK .. A GARAGE DOOR .. AND A BUTTON FOR THE GARAGE DOOR OPENER.";

// Input and expected log of one handler call; the sit cases carry nothing and use only noun,
// square and reply.
struct Case {
    std::string noun;
    Square square;
    std::string carried; // "*" for nothing
    Lines reply;
};

TEST(Switch, RefusalsLeaveTheGarageDark) {
    const Case cases[] = {
        {"LIGHT",
         squares::blackRoom,
         "FLASHLIGHT",
         {"THE LIGHT IS OUT IN THIS ROOM ... YOU'LL HAVE TO 'USE' SOMETHING ELSE.."}},
        {"LIGHTS", squares::garage, "*", {"I DON'T KNOW WHAT YOU MEAN"}},
        {"LIGHT", squares::diningRoom, "*", {"I DON'T KNOW WHAT YOU MEAN"}},
    };
    for (const auto& c : cases) {
        HandlerScene t(c.square);
        t.carry(c.carried);
        // The flashlight is on in each case, so the test also shows that its light neither
        // replaces the room's dead light nor counts as lighting the garage.
        t.state().flashlightOn = true;
        EXPECT_EQ(t.run(handleSwitch, c.noun), std::nullopt) << c.noun;
        EXPECT_EQ(t.log(), c.reply);
        EXPECT_FALSE(t.state().garageLit);
    }
}

// The handler prints nothing itself. It sets the flag, rewrites the button's description and
// leaves all output to the room description it returns to, so a message here would show up as a
// log entry.
TEST(Switch, GarageLightGoesStraightToTheDescription) {
    HandlerScene t(squares::garage);
    EXPECT_EQ(t.run(handleSwitch, "LIGHT"), Entry::describeRoom);
    EXPECT_TRUE(t.log().empty());
    EXPECT_TRUE(t.state().garageLit);
    EXPECT_EQ(t.world().object(ObjectId::button).objDesc, litGarage);
}

// Order matters here: the push first writes its own text on the button object and opens the map to
// the south, then the light overwrites that text. The exit must survive, because it is kept in the
// map cell and not in the description.
TEST(Switch, LightAfterTheDoorOpenedInTheDarkKeepsTheWayOut) {
    HandlerScene t(squares::garage);
    t.state().wireAttached = true;
    t.state().pauseLength = 1;
    // The second half means something only if the door really opened, so a failure stops the test
    // here.
    ASSERT_EQ(t.run(handlePush, "BUTTON"), Entry::describeRoom);
    EXPECT_EQ(t.run(handleSwitch, "LIGHT"), Entry::describeRoom);
    EXPECT_EQ(t.world().object(ObjectId::button).objDesc, litGarage);
    EXPECT_EQ(t.world().mapCell(squares::garage), loadedCellOpenedSouth(squares::garage));
}

// Outside the west den the noun plays no part: DOWN gets the bathroom's answer, and TOILET in the
// east den gets the same one as COUCH in the kitchen.
TEST(Sit, RepliesBySquareWhateverTheNoun) {
    const Case cases[] = {
        {"DOWN", squares::bathroom, "*", {"THERE'S NO TIME FOR THAT!"}},
        {"COUCH", squares::kitchen, "*", {"GET UP... YOUR IN A HURRY"}},
        {"TOILET", squares::denEast, "*", {"GET UP... YOUR IN A HURRY"}},
    };
    for (const auto& c : cases) {
        HandlerScene t(c.square);
        EXPECT_EQ(t.run(handleSit, c.noun), std::nullopt);
        EXPECT_EQ(t.log(), c.reply) << c.noun;
    }
}

TEST(Sit, WestSideOfTheDenIsTheCouchEnding) {
    // Even TOILET ends the game here, though it is harmless in the east den, so the square alone
    // decides.
    for (const std::string noun : {"COUCH", "DOWN", "TOILET"}) {
        for (bool soundOff : {false, true}) {
            HandlerScene t(squares::denWest);
            t.state().soundOff = soundOff;
            EXPECT_EQ(t.run(handleSit, noun), Entry::playAgain);
            Lines expected{
                "[CLEAR]", "",
                "YOU MEANT ONLY TO SIT DOWN FOR JUST A MOMENT.. BUT YOU WERE SOON FAST ASLEEP.  ",
                "YOU WOKE UP LATER PITIFULLY LATE FOR CHURCH. YOU LOSE."};
            // The sound setting may only add or remove the closing tune entry; the text and the
            // ending stay the same.
            if (!soundOff) {
                expected.push_back(tuneEntry(tunes::sitTune.phrases[0]));
            }
            EXPECT_EQ(t.log(), expected) << noun << " soundOff " << soundOff;
        }
    }
}

// The handler waits one pauseLength, so 200 and 1300 steps, and returns with the flashlight still
// on. It is not the handler that puts it out: the flow test below finds the flag cleared after the
// description has run.
TEST(Use, FlashlightLightsForOnePauseThenTheTitleIsRedone) {
    for (int pauseLength : {200, 1300}) {
        HandlerScene t(squares::kitchen); // anywhere: the description decides what stays lit
        t.carry("FLASHLIGHT");
        t.state().pauseLength = pauseLength;
        EXPECT_EQ(t.run(handleUse, "FLASHLIGHT"), Entry::describeRoomTitle);
        EXPECT_EQ(t.log(), Lines{"OK.. IT'S ON..(FOR NOW)"});
        EXPECT_TRUE(t.state().flashlightOn);
        EXPECT_EQ(t.console.pauseSteps(), pauseLength);
    }
}

// FLASH fails even with the FLASHLIGHT in hand, and TELEPHONE is known only in the east den. A
// refused use must not switch anything on.
TEST(Use, Refusals) {
    const Case cases[] = {
        {"FLASHLIGHT", squares::blackRoom, "*", {"YOU DON'T HAVE A FLASHLIGHT"}},
        {"FLASH", squares::blackRoom, "FLASHLIGHT", {"I'M NOT SURE HOW TO USE A FLASH"}},
        {"TELEPHONE", squares::denEast, "*", {"YOU DON'T HAVE TIME"}},
        {"TELEPHONE", squares::kitchen, "*", {"I'M NOT SURE HOW TO USE A TELEPHONE"}},
        {"TEL", squares::denEast, "*", {"I'M NOT SURE HOW TO USE A TEL"}},
        {"BOX", squares::denEast, "*", {"I'M NOT SURE HOW TO USE A BOX"}},
    };
    for (const auto& c : cases) {
        HandlerScene t(c.square);
        t.carry(c.carried);
        EXPECT_EQ(t.run(handleUse, c.noun), std::nullopt) << c.noun;
        EXPECT_EQ(t.log(), c.reply);
        EXPECT_FALSE(t.state().flashlightOn);
    }
}

class SwitchUseFlow : public GameFixture {};

// The full reply shows three results of the flag together: the garage's real name, the long button
// text broken at a blank that stays on the first row, and NORTH as the only way while the door is
// closed.
TEST_F(SwitchUseFlow, GarageLightShowsTheLitGarageAtOnce) {
    placeAt(squares::garage);
    play({"SWITCH LIGHT"});
    const Lines expected{
        "[CLEAR]",
        "YOU ARE IN THE GARAGE.",
        "YOU SEE-A LOT OF JUNK .. A GARAGE DOOR .. AND A BUTTON FOR THE GARAGE DOOR ",
        "OPENER.-A CEILING LIGHT.",
        "POSSIBLE DIRECTIONS :",
        "NORTH ",
        std::string(77, '*')};
    EXPECT_EQ(replyTo("SWITCH LIGHT"), expected);
}

// The kitchen use spends the light, because its description clears the flag. The black room
// therefore needs a second USE, and only there does the light change what is shown.
TEST_F(SwitchUseFlow, FlashlightLightsOnlyThePitchBlackRoom) {
    carry("FLASHLIGHT");
    placeAt(squares::kitchen);
    play({"USE FLASHLIGHT"});
    Lines reply = replyTo("USE FLASHLIGHT");
    // Guards the fixed indexes below; a reply cut short stops the test instead of being read past
    // its end.
    ASSERT_GE(reply.size(), 3U);
    EXPECT_EQ(reply[1], "[CLEAR]");
    EXPECT_EQ(reply[2], "YOU ARE IN THE KITCHEN.");
    EXPECT_FALSE(state().flashlightOn);

    placeAt(squares::blackRoom);
    play({"USE FLASHLIGHT"});
    reply = replyTo("USE FLASHLIGHT");
    ASSERT_GE(reply.size(), 5U);
    EXPECT_EQ(reply[0], "OK.. IT'S ON..(FOR NOW)");
    EXPECT_EQ(reply[2], "YOU ARE IN THE BLUE ROOM.");
    EXPECT_EQ(reply[4], "SUDDENLY"); // the first lit visit: the cat
}

} // namespace
} // namespace pewscramble::test
