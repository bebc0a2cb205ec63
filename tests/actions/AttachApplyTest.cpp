/*
 * Checks ATTACH and APPLY by playing typed commands and comparing the rows of each reply. The
 * tests set squares, slots and flags directly, then let command run one line. State carries over
 * between the commands of a test, so their order matters.
 */
#include "actions/ActionTestSupport.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

namespace pewscramble::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

class AttachApply : public GameFixture {
  protected:
    std::vector<std::string> command(const std::string& line) {
        play({line});
        return replyTo(line);
    }
    void carryWire() {
        // The wire starts without a noun word, so it is revealed before it is carried by that
        // word.
        reveal(world(), ObjectId::wire, "A BLUE WIRE", "WIRE");
        carry("WIRE");
    }
};

TEST_F(AttachApply, AttachRefusals) {
    placeAt(squares::garage);
    EXPECT_THAT(command("ATTACH WIRE"), ElementsAre("YOU DON'T HAVE A WIRE."));
    carryWire();
    EXPECT_THAT(command("ATTACH WIRES"), ElementsAre("I DON'T UNDERSTAND"));
    placeAt(squares::diningRoom);
    EXPECT_THAT(command("ATTACH WIRE"), ElementsAre("I DON'T UNDERSTAND"));
    EXPECT_TRUE(carrying(game.state(), "WIRE"));
    placeAt(squares::garage);
    // The button still lacks its wire, which shows that none of the refused commands attached it.
    EXPECT_THAT(command("LOOK BUTTON"), ElementsAre("IT'S MISSING A WIRE"));
}

TEST_F(AttachApply, AttachedWireLeavesTheSlotsForTheGarage) {
    carryWire();
    placeAt(squares::garage); // the garage light is off: no matter
    EXPECT_THAT(command("ATTACH WIRE"), ElementsAre("OK.. IT'S ON THERE"));
    EXPECT_THAT(command("LOOK BUTTON"), ElementsAre("IT LOOKS FINE."));
    EXPECT_EQ(state().inventory, (std::array<std::string, 3>{"*", "*", "*"}));
    // The world data puts the wire in the black room, so lying here proves that attaching moved
    // it.
    EXPECT_TRUE(world().object(ObjectId::wire).lyingOn(squares::garage));
    EXPECT_THAT(command("LOOK"), Contains("YOU SEE-A BLUE WIRE--A CEILING LIGHT."));
}

TEST_F(AttachApply, ApplyNeedsTheBandaidButNotItsWord) {
    state().bleeding = 1; // just bitten
    EXPECT_THAT(command("APPLY BANDAID"), ElementsAre("YOU DON'T HAVE ONE"));
    EXPECT_EQ(state().bleeding, 1);

    reveal(world(), ObjectId::bandaid, "AN OLD BANDAID", "BANDAID");
    carry("BANDAID");
    // BAN differs from the slot's BANDAID, so the carried object decides, not the typed word.
    EXPECT_THAT(command("APPLY BAN"),
                ElementsAre("THAT'S MUCH BETTER. I THINK YOU'LL BE FINE NOW"));
    // From 9 the next description counts to 10; from 1 it would have reached 2, where the player
    // passes out.
    EXPECT_EQ(state().bleeding, 9);
    EXPECT_TRUE(carrying(game.state(), "BANDAID"));
    // The next description finds the player well.
    EXPECT_THAT(command("LOOK"), Not(Contains("TOO BAD..")));
}

} // namespace
} // namespace pewscramble::test
