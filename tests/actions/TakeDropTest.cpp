/*
 * Checks how things move between the squares and the player's three inventory slots. A take or a
 * drop has to keep several records in step: the slot, the object's square and, for the Bible, the
 * bandaid and the wire, a flag that other commands read. The tests therefore play a command and
 * then look at slots and objects directly, or ask a second command such as LOOK for the flag's
 * effect. One table holds the successful takes and another the refusals, which must leave the
 * inventory as it was.
 */
#include "actions/ActionTestSupport.h"
#include "support/CaseName.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

namespace pewscramble::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Slots = std::array<std::string, 3>;

// Base of both table fixtures as well, so the setup in its constructor holds for their cases too.
class TakeDrop : public GameFixture {
  protected:
    TakeDrop() { state().coffeeDrunk = true; } // the bedroom lets us stay awake

    // State carries over from one call to the next, which lets a test take something with one
    // command and look at it with another.
    std::vector<std::string> command(const std::string& line) {
        play({line});
        return replyTo(line);
    }
    // Ends each row with a line break so that HasSubstr can search the whole reply at once. A text
    // that the screen has wrapped over two rows is not found this way.
    std::string joined(const std::vector<std::string>& rows) {
        std::string text;
        for (const auto& row : rows) {
            text += row + '\n';
        }
        return text;
    }
};

// The slots fill from the back: CUP goes to index 2, DONUTS to index 1 and BIBLE to index 0, so
// the array reads in the reverse order of the takes.
TEST_F(TakeDrop, TakesFillSlotThreeThenTwoThenOne) {
    placeAt(squares::kitchen);
    command("GET CUP");
    command("GET DONUTS");
    placeAt(squares::diningRoom);
    command("GET BIBLE");
    EXPECT_EQ(state().inventory, (Slots{"BIBLE", "DONUTS", "CUP"}));
    // Full: refused before looking whether the thing is here at all.
    EXPECT_THAT(command("GET FLASHLIGHT"), ElementsAre("YOU CAN'T CARRY ANY MORE"));
}

// One successful take. The noun is both the typed word and the word expected in the slot.
struct TakeCase {
    std::string noun;
    Square square;
    // When set, the test must reveal this object first, since it has no noun word to be taken by
    // until then.
    std::optional<ObjectId> hiddenObject; // nothing: visible from the start
    std::vector<std::string> acknowledgement;
};

void PrintTo(const TakeCase& c, std::ostream* os) {
    *os << c.noun << " at " << c.square;
}

class TakeAcknowledged : public TakeDrop, public ::testing::WithParamInterface<TakeCase> {};

// Follows one take through all its records: the rows before the clear, the slot, the object's
// square and the new room description.
TEST_P(TakeAcknowledged, PrintsItsLineAnEmptyLineThenDescribesTheRoom) {
    const auto& c = GetParam();
    if (c.hiddenObject) {
        // The made-up description serves as a marker: if it still appears in the reply, the room
        // description lists the object after it was taken.
        reveal(world(), *c.hiddenObject, "SOMETHING SMALL", c.noun);
    }
    placeAt(c.square);
    const auto reply = command("GET " + c.noun);

    // Only the rows ahead of the clear belong to the take itself. For the key that is a single
    // empty row, without an acknowledgement.
    EXPECT_EQ(beforeClear(reply), c.acknowledgement);
    ASSERT_THAT(reply, Contains("[CLEAR]"));
    // The first take into empty slots lands in slot three, index 2.
    EXPECT_EQ(state().inventory[2], c.noun);
    // Searches by noun word, because the cases for things visible from the start name no object
    // id. The check for end() must come before the iterator is used.
    const auto it = std::ranges::find(world().objects, c.noun, &ObjectRecord::objNoun);
    ASSERT_NE(it, world().objects.end());
    EXPECT_TRUE(it->lyingOn(squares::carried));
    EXPECT_THAT(joined(reply), ::testing::Not(HasSubstr("SOMETHING SMALL")));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Takeables, TakeAcknowledged, ::testing::Values(
        TakeCase{"FLASHLIGHT", squares::masterBedroom, std::nullopt, {"OK GOT IT !", ""}},
        TakeCase{"CUP", squares::kitchen, std::nullopt, {"OK.. GOT IT", ""}},
        TakeCase{"DONUTS", squares::kitchen, std::nullopt, {"OK.. GOT 'EM", ""}},
        TakeCase{"BIBLE", squares::diningRoom, std::nullopt, {"OK.. GOT IT", ""}},
        TakeCase{"NOTE", squares::denWest, ObjectId::note, {"OK.. GOT IT", ""}},
        TakeCase{"BANDAID", squares::bathroom, ObjectId::bandaid, {"OK.. GOT IT", ""}},
        TakeCase{"KEY", squares::guestRoom, ObjectId::key, {""}},
        TakeCase{"WIRE", squares::blackRoom, ObjectId::wire, {"OK.. GOT IT", ""}}),
    CaseNamedBy<&TakeCase::noun>{});
// clang-format on

struct RefusalCase {
    std::string command;
    Square square;
    // What the player carries beforehand; "*" marks an empty slot and is skipped, not carried.
    Slots slots;
    std::vector<std::string> reply;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.command << " at " << c.square;
}

// Inherits the command helper from TakeDrop, while the slots of each case are filled in the test
// itself.
class Refused : public TakeDrop, public ::testing::WithParamInterface<RefusalCase> {};

// The replies also fix the order of the checks: with three full slots, GET CUP says that the cup
// is already held, whereas GET COFFEE hears that nothing more can be carried.
TEST_P(Refused, AnswersOneLineAndChangesNothing) {
    const auto& c = GetParam();
    for (const auto& noun : c.slots) {
        if (noun != "*") {
            carry(noun);
        }
    }
    placeAt(c.square);
    // Copied after the setup, so the comparison covers only what the refused command does.
    const auto slotsBefore = state().inventory;

    EXPECT_EQ(command(c.command), c.reply);
    EXPECT_EQ(state().inventory, slotsBefore);
    // None of the cases carries the Bible, so this answer shows that a refusal, DROP BIBLE
    // included, has not marked it as held.
    EXPECT_THAT(command("LOOK BIBLE"), ElementsAre("YOU DON'T HAVE A BIBLE."));
}

// 5 + 65 = 70 characters, and with the 14 of "I DON'T SEE A " the refusal is 84 long. It is cut
// after exactly 80, leaving four X on the second row, while the refusal of LOOK breaks at the
// blank instead.
const std::string longNoun = "FLASH" + std::string(65, 'X');
const std::string longRefusal = "I DON'T SEE A " + longNoun;

// clang-format off
INSTANTIATE_TEST_SUITE_P(TakeAndDrop, Refused, ::testing::Values(
        // The whole typed word must be the object's noun word.
        RefusalCase{"GET FLASH", squares::masterBedroom, {"*", "*", "*"}, {"I DON'T SEE A FLASH"}},
        RefusalCase{"GET CUPS", squares::kitchen, {"*", "*", "*"}, {"I DON'T SEE A CUPS"}},
        // The note is not there before the fireplace door is opened.
        RefusalCase{"GET NOTE", squares::denWest, {"*", "*", "*"}, {"I DON'T SEE A NOTE"}},
        // Already carried wins over a full inventory.
        RefusalCase{"GET CUP", squares::kitchen, {"CUP", "DONUTS", "FLASHLIGHT"},
            {"YOU ALREADY HAVE THE CUP"}},
        RefusalCase{"GET COFFEE", squares::kitchen, {"CUP", "DONUTS", "FLASHLIGHT"},
            {"YOU CAN'T CARRY ANY MORE"}},
        RefusalCase{"GET COFFEE", squares::hallway, {"*", "*", "*"},
            {"DON'T YOU THINK IT WOULD BE LESS MESSY IN THE CUP?"}},
        RefusalCase{"DROP BIBLE", squares::diningRoom, {"*", "*", "*"},
            {"YOU ARE NOT CARRYING THAT"}},
        RefusalCase{"DROP FLASHLIGHTS", squares::masterBedroom, {"*", "*", "FLASHLIGHT"},
            {"YOU ARE NOT CARRYING THAT"}},
        // Written with printLine, so the screen wraps it at column 80.
        RefusalCase{"GET " + longNoun, squares::masterBedroom, {"*", "*", "*"},
            {longRefusal.substr(0, 80), longRefusal.substr(80)}}),
    CaseNamedBy<&RefusalCase::command>{});
// clang-format on

TEST_F(TakeDrop, BibleTakenAndDroppedElsewhereIsListedThere) {
    // Dropping in another room than the take shows that the Bible goes to the player's square and
    // not back to the dining room.
    placeAt(squares::diningRoom);
    command("GET BIBLE");
    EXPECT_THAT(command("LOOK BIBLE"), ElementsAre("THOMPSON CHAIN"));
    placeAt(squares::kitchen);
    const auto reply = command("DROP BIBLE");
    // front() needs at least one row, so an empty reply has to stop the test here.
    ASSERT_FALSE(reply.empty());
    EXPECT_EQ(reply.front(), "[CLEAR]"); // a drop says nothing
    EXPECT_THAT(joined(reply), HasSubstr("-A BEAUTIFUL BIBLE"));
    EXPECT_EQ(state().inventory, (Slots{"*", "*", "*"}));
    EXPECT_THAT(command("LOOK BIBLE"), ElementsAre("YOU DON'T HAVE A BIBLE."));
}

// PUT must work like DROP. The cup starts out in the kitchen, so finding it in the bathroom, both
// in the description and on the object, proves the move.
TEST_F(TakeDrop, DroppedCupLiesOnThePlayersSquare) {
    carry("CUP");
    placeAt(squares::bathroom);
    EXPECT_THAT(joined(command("PUT CUP")), HasSubstr("A FRESH CUP OF COFFEE"));
    EXPECT_TRUE(world().object(ObjectId::cup).lyingOn(squares::bathroom));
}

// LOOK BANDAID serves as the probe for bandaidCarried, since its answer follows the flag. The
// second half sets the flag by hand with no bandaid in a slot, a state in which the drop itself
// must fail.
TEST_F(TakeDrop, TheBandaidIsHeldFromItsTakeToEveryDropNamingIt) {
    reveal(world(), ObjectId::bandaid, "AN OLD BANDAID", "BANDAID");
    placeAt(squares::bathroom);
    command("GET BANDAID");
    EXPECT_THAT(command("LOOK BANDAID"), ElementsAre("JOHNSON & JOHNSON"));
    command("DROP BANDAID");
    EXPECT_THAT(command("LOOK BANDAID"), ElementsAre("YOU DON'T HAVE A BANDAID."));

    // Let go of even when the drop is refused.
    state().bandaidCarried = true;
    EXPECT_THAT(command("DROP BANDAID"), ElementsAre("YOU ARE NOT CARRYING THAT"));
    EXPECT_THAT(command("LOOK BANDAID"), ElementsAre("YOU DON'T HAVE A BANDAID."));
}

// Taking the wire has to clear wireAttached as well as fill a slot, which the answer about the
// button reveals. The wire is then dropped in the garage, beside the button, and the push still
// fails, so lying there is not the same as being fastened.
TEST_F(TakeDrop, TakingTheFastenedWireUnfastensIt) {
    reveal(world(), ObjectId::wire, "A BLUE WIRE", "WIRE");
    world().object(ObjectId::wire).moveTo(squares::garage);
    state().wireAttached = true;
    placeAt(squares::garage);
    command("GET WIRE");
    EXPECT_THAT(command("LOOK BUTTON"), ElementsAre("IT'S MISSING A WIRE"));
    // Putting it down again does not fasten it.
    command("DROP WIRE");
    EXPECT_THAT(command("PUSH BUTTON"), ElementsAre("IT DOESN'T WORK."));
}

} // namespace
} // namespace pewscramble::test
