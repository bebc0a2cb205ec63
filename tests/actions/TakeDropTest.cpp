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

class TakeDrop : public GameFixture {
  protected:
    TakeDrop() { state().coffeeDrunk = 1; } // the bedroom lets us stay awake

    std::vector<std::string> command(const std::string& line) {
        play({line});
        return replyTo(line);
    }
    std::string joined(const std::vector<std::string>& rows) {
        std::string text;
        for (const auto& row : rows) {
            text += row + '\n';
        }
        return text;
    }
};

TEST_F(TakeDrop, TakesFillSlotThreeThenTwoThenOne) {
    placeAt(6, 3);
    command("GET CUP");
    command("GET DONUTS");
    placeAt(6, 2);
    command("GET BIBLE");
    EXPECT_EQ(state().inventory, (Slots{"BIBLE", "DONUTS", "CUP"}));
    // Full: refused before looking whether the thing is here at all.
    EXPECT_THAT(command("GET FLASHLIGHT"), ElementsAre("YOU CAN'T CARRY ANY MORE"));
}

struct TakeCase {
    std::string noun;
    int column, row;
    int hiddenObject; // its number in the world data; 0: visible from the start
    std::vector<std::string> acknowledgement;
};

void PrintTo(const TakeCase& c, std::ostream* os) {
    *os << c.noun << " at " << c.column << "," << c.row;
}

class TakeAcknowledged : public TakeDrop, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(TakeAcknowledged, PrintsItsLineAnEmptyLineThenDescribesTheRoom) {
    const auto& c = GetParam();
    if (c.hiddenObject != 0) {
        reveal(world(), static_cast<ObjectId>(c.hiddenObject), "SOMETHING SMALL", c.noun);
    }
    placeAt(c.column, c.row);
    const auto reply = command("GET " + c.noun);

    EXPECT_EQ(beforeClear(reply), c.acknowledgement);
    ASSERT_THAT(reply, Contains("[CLEAR]"));
    EXPECT_EQ(state().inventory[2], c.noun);
    const auto it = std::ranges::find(world().objects, c.noun, &ObjectRecord::objNoun);
    ASSERT_NE(it, world().objects.end());
    EXPECT_EQ(it->objCol, -1);
    EXPECT_EQ(it->objRow, -1);
    EXPECT_THAT(joined(reply), ::testing::Not(HasSubstr("SOMETHING SMALL")));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Takeables, TakeAcknowledged, ::testing::Values(
        TakeCase{"FLASHLIGHT", 2, 2, 0, {"OK GOT IT !", ""}},
        TakeCase{"CUP", 6, 3, 0, {"OK.. GOT IT", ""}},
        TakeCase{"DONUTS", 6, 3, 0, {"OK.. GOT 'EM", ""}},
        TakeCase{"BIBLE", 6, 2, 0, {"OK.. GOT IT", ""}},
        TakeCase{"NOTE", 4, 3, 4, {"OK.. GOT IT", ""}},
        TakeCase{"BANDAID", 1, 3, 5, {"OK.. GOT IT", ""}},
        TakeCase{"KEY", 3, 4, 2, {""}},
        TakeCase{"WIRE", 2, 4, 12, {"OK.. GOT IT", ""}}),
    CaseNamedBy<&TakeCase::noun>{});
// clang-format on

struct RefusalCase {
    std::string command;
    int column, row;
    Slots slots;
    std::vector<std::string> reply;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.command << " at " << c.column << "," << c.row;
}

class Refused : public TakeDrop, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refused, AnswersOneLineAndChangesNothing) {
    const auto& c = GetParam();
    for (const auto& noun : c.slots) {
        if (noun != "*") {
            carry(noun);
        }
    }
    placeAt(c.column, c.row);
    const auto slotsBefore = state().inventory;

    EXPECT_EQ(command(c.command), c.reply);
    EXPECT_EQ(state().inventory, slotsBefore);
    EXPECT_EQ(state().bibleState, 1);
}

const std::string longNoun = "FLASH" + std::string(65, 'X');
const std::string longRefusal = "I DON'T SEE A " + longNoun;

// clang-format off
INSTANTIATE_TEST_SUITE_P(TakeAndDrop, Refused, ::testing::Values(
        // The whole typed word must be the object's noun word.
        RefusalCase{"GET FLASH", 2, 2, {"*", "*", "*"}, {"I DON'T SEE A FLASH"}},
        RefusalCase{"GET CUPS", 6, 3, {"*", "*", "*"}, {"I DON'T SEE A CUPS"}},
        // The note is not there before the fireplace door is opened.
        RefusalCase{"GET NOTE", 4, 3, {"*", "*", "*"}, {"I DON'T SEE A NOTE"}},
        // Already carried wins over a full inventory.
        RefusalCase{"GET CUP", 6, 3, {"CUP", "DONUTS", "FLASHLIGHT"}, {"YOU ALREADY HAVE THE CUP"}},
        RefusalCase{"GET COFFEE", 6, 3, {"CUP", "DONUTS", "FLASHLIGHT"},
            {"YOU CAN'T CARRY ANY MORE"}},
        RefusalCase{"GET COFFEE", 4, 2, {"*", "*", "*"},
            {"DON'T YOU THINK IT WOULD BE LESS MESSY IN THE CUP?"}},
        RefusalCase{"DROP BIBLE", 6, 2, {"*", "*", "*"}, {"YOU ARE NOT CARRYING THAT"}},
        RefusalCase{"DROP FLASHLIGHTS", 2, 2, {"*", "*", "FLASHLIGHT"},
            {"YOU ARE NOT CARRYING THAT"}},
        // Written with printLine, so the screen wraps it at column 80.
        RefusalCase{"GET " + longNoun, 2, 2, {"*", "*", "*"},
            {longRefusal.substr(0, 80), longRefusal.substr(80)}}),
    CaseNamedBy<&RefusalCase::command>{});
// clang-format on

TEST_F(TakeDrop, BibleTakenAndDroppedElsewhereIsListedThere) {
    placeAt(6, 2);
    command("GET BIBLE");
    EXPECT_EQ(state().bibleState, 0);
    placeAt(6, 3);
    const auto reply = command("DROP BIBLE");
    EXPECT_EQ(state().bibleState, 1);
    ASSERT_FALSE(reply.empty());
    EXPECT_EQ(reply.front(), "[CLEAR]"); // a drop says nothing
    EXPECT_THAT(joined(reply), HasSubstr("-A BEAUTIFUL BIBLE"));
    EXPECT_EQ(state().inventory, (Slots{"*", "*", "*"}));
}

TEST_F(TakeDrop, DroppedCupLiesOnThePlayersSquare) {
    carry("CUP");
    placeAt(1, 3);
    EXPECT_THAT(joined(command("PUT CUP")), HasSubstr("A FRESH CUP OF COFFEE"));
    EXPECT_EQ(world().object(ObjectId::cup).objCol, 1);
    EXPECT_EQ(world().object(ObjectId::cup).objRow, 3);
}

TEST_F(TakeDrop, BandaidFlagFollowsTakeAndEveryDropNamingIt) {
    reveal(world(), ObjectId::bandaid, "AN OLD BANDAID", "BANDAID");
    placeAt(1, 3);
    command("GET BANDAID");
    EXPECT_EQ(state().bandaidState, 1);
    command("DROP BANDAID");
    EXPECT_EQ(state().bandaidState, 0);

    // Cleared even when the drop is refused.
    state().bandaidState = 1;
    EXPECT_THAT(command("DROP BANDAID"), ElementsAre("YOU ARE NOT CARRYING THAT"));
    EXPECT_EQ(state().bandaidState, 0);
}

TEST_F(TakeDrop, TakingTheFastenedWireUnfastensIt) {
    reveal(world(), ObjectId::wire, "A BLUE WIRE", "WIRE");
    world().object(ObjectId::wire).objCol = 6;
    world().object(ObjectId::wire).objRow = 1;
    state().wireState = 1;
    placeAt(6, 1);
    command("GET WIRE");
    EXPECT_EQ(state().wireState, 0);
    // Putting it down again does not fasten it.
    command("DROP WIRE");
    EXPECT_EQ(state().wireState, 0);
}

} // namespace
} // namespace pewscramble::test
