/*
 * Checks the eating and drinking handlers, mostly by calling one directly in a fresh HandlerScene
 * and comparing its log, its return value and the changed state. Carried donuts end the game
 * through timed screens with tunes, so jellyScreens builds the expected log for sound on or off.
 * The last test instead plays typed commands, to see the emptied cup in the inventory.
 */
#include "HandlerScene.h"
#include "pacing/Tunes.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace pewscramble::test {
namespace {

// The donuts start in the kitchen, so they lie on the player's square but in no slot.
TEST(Eat, DonutsInTheRoomAreNotEnough) {
    HandlerScene t(squares::kitchen);
    EXPECT_EQ(t.run(handleEat, "DONUTS"), std::nullopt);
    EXPECT_EQ(t.log(), Lines{"YOU DON'T HAVE ANY DONUTS"});
}

// The jelly screens, with the nine phrases at their places when the sound is on.
Lines jellyScreens(bool sound) {
    const std::string one = "JELLY!";
    const std::string two = "JELLY!         JELLY!";
    auto phrase = [&](std::size_t i) { return tuneEntry(tunes::jellyTune.phrases.at(i)); };
    Lines out{"[CLEAR]", std::string(32, ' ') + one};
    for (std::size_t i = 0; i < 4; ++i) {
        out.push_back(std::string(24 + i, ' ') + one);
        // Each phrase follows its row in the log, so the comparison fixes the order of printing
        // and playing as well as the contents.
        if (sound) {
            out.push_back(phrase(i));
        }
    }
    out.insert(out.end(), {"[CLEAR]", std::string(32, ' ') + one});
    for (std::size_t i = 0; i < 4; ++i) {
        out.push_back(std::string(24 + i, ' ') + two);
        if (sound) {
            // The second screen takes phrases 4 to 7, after 0 to 3 on the first.
            out.push_back(phrase(4 + i));
        }
    }
    out.insert(out.end(), {"", std::string(26, ' ') + "THEY WERE JELLY DONUTS"});
    if (sound) {
        // The ninth phrase, index 8, falls between the two rows of the closing joke.
        out.push_back(phrase(8));
    }
    out.insert(out.end(),
               {std::string(26, ' ') + "....MESSY JELLY DONUTS", "",
                "YOU HAD TO GO AND CHANGE YOUR CLOTHES, AND THAT MADE YOU VERY VERY LATE FOR ",
                "CHURCH. YOU LOSE."});
    return out;
}

TEST(Eat, CarriedDonutsAreTheJellyEnding) {
    for (bool soundOff : {false, true}) {
        HandlerScene t(squares::eastHallway); // any square
        t.carry("DONUTS");
        t.state().soundOff = soundOff;
        t.state().pauseLength = 1300;
        // The typed DONUT need not equal the slot's DONUTS, and the returned entry sends the game
        // on to the play-again question.
        EXPECT_EQ(t.run(handleEat, "DONUT"), Entry::playAgain);
        EXPECT_EQ(t.log(), jellyScreens(!soundOff)) << "soundOff " << soundOff;
        // Five units of 1300 steps make 6500, with sound on or off: muting must not shorten the
        // pauses.
        EXPECT_EQ(t.console.pauseSteps(), (1 + 2 + 2) * 1300L);
    }
}

TEST(Eat, SoundSwitchedOffMidwaySilencesTheRest) {
    HandlerScene t(squares::eastHallway);
    t.carry("DONUTS");
    t.console.functionKey(1); // arrives during the first pause
    t.run(handleEat, "DONUTS");
    // No tune at all may sound, so the handler has to look at the switch after the pause; a value
    // taken at its start would miss the key.
    EXPECT_TRUE(t.console.tunes().empty());
}

struct DrinkCase {
    std::string carried;
    bool coffeeDrunk;
    bool drinks;
};

TEST(Drink, OnlyAFullCarriedCup) {
    // A full cup, a cup already drunk, and "*", the mark of an empty slot, which leaves nothing to
    // drink.
    const DrinkCase cases[] = {{"CUP", false, true}, {"CUP", true, false}, {"*", false, false}};
    for (const auto& c : cases) {
        HandlerScene t(squares::kitchen); // where the cup starts
        t.carry(c.carried);
        t.state().coffeeDrunk = c.coffeeDrunk;
        EXPECT_EQ(t.run(handleDrink, "COFFEES"), std::nullopt);
        if (c.drinks) {
            EXPECT_EQ(t.log(), Lines{"THAT WAS GOOD ... NOW YOU'RE WIDE AWAKE"});
            EXPECT_EQ(t.world().object(ObjectId::cup).objDesc, "AN EMPTY COFFEE CUP");
            // The noun word must stay CUP, because slots and objects are matched by it when
            // something is dropped.
            EXPECT_EQ(t.world().object(ObjectId::cup).objNoun, "CUP");
        } else {
            EXPECT_EQ(t.log(), (Lines{"YOU HAVEN'T GOT ANYTHING ", "TO DRINK."}));
            EXPECT_EQ(t.world().object(ObjectId::cup).objDesc, "A FRESH CUP OF COFFEE");
        }
        // Drinking sets the flag and a refusal leaves it alone, so the cases end as true, true and
        // false.
        EXPECT_EQ(t.state().coffeeDrunk, c.drinks || c.coffeeDrunk);
    }
}

class DrinkFlow : public GameFixture {};

TEST_F(DrinkFlow, TheCarriedCupIsListedEmptyAfterwards) {
    carry("CUP");
    play({"DRINK COFFEE", "INV"});
    const Lines inventory = replyTo("INV");
    // Stops the test before the index below could run past a shorter reply.
    ASSERT_GE(inventory.size(), 2U);
    EXPECT_EQ(inventory[1], "AN EMPTY COFFEE CUP");
}

} // namespace
} // namespace pewscramble::test
