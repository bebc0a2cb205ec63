/*
 * Pins down what looking at one named thing answers. A table of cases sets up a game through a
 * square, at most one state flag and some carried nouns, plays one command and compares the entire
 * reply, so a single extra row fails the case. Separate tests take what a table row cannot hold:
 * objects that must be revealed first, and looks that hand over to the room description or to the
 * end of the game. The setup has to be complete before the command is played, because the reply is
 * made from the state at that moment.
 */
#include "actions/ActionTestSupport.h"
#include "support/CaseName.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

namespace pewscramble::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// One row of the table: the first fields describe the setup and the command, and reply is the full
// answer, row by row.
struct LookCase {
    std::string command;
    Square square;
    // A pointer to member lets one table set different bool fields; the test binds it to the
    // running game's state with .* and must rule out null before that.
    bool GameState::*flag; // nullptr: flags as the game starts
    // Read only when flag is set, so the false in the rows with nullptr has no effect.
    bool value;
    // Handed to carry one noun at a time; an empty list adds nothing to the inventory.
    std::vector<std::string> carried;
    // An empty string is a printed empty row. The computer in the office therefore answers with
    // three rows, the first and the last of them empty.
    std::vector<std::string> reply;
};

// GoogleTest finds this overload through the namespace of LookCase, so it must stay beside the
// type. Without it a failing case would be shown as raw bytes instead of, say, its command and
// square.
void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.command << " at " << c.square;
}

// GoogleTest builds a new fixture object for each table row, so flags and carried things set for
// one row belong to that row's game.
class LookAnswers : public GameFixture, public ::testing::WithParamInterface<LookCase> {};

// Comparing the whole vector covers both halves of the test's name: the text must match exactly,
// and a room description following it would add rows and break the equality.
TEST_P(LookAnswers, WithItsFixedTextAndNoRoomDescription) {
    const auto& c = GetParam();
    placeAt(c.square);
    if (c.flag != nullptr) {
        // With &GameState::fireplaceOpen and true this sets state().fireplaceOpen, which changes
        // the fireplace's answer in the west den from the glass door to the burned note.
        state().*c.flag = c.value;
    }
    for (const auto& noun : c.carried) {
        carry(noun);
    }
    // Played only after square, flag and inventory are in place, since the answer depends on all
    // three.
    play({c.command});
    EXPECT_EQ(replyTo(c.command), c.reply);
}

// 3 + 67 = 70 characters fit on one row of 80, but "I DON'T SEE A " puts 14 in front, which makes
// 84. The reply must therefore break, and its first row keeps the blank at which it broke.
const std::string longNoun = "TAB" + std::string(67, 'X');

// clang-format off
INSTANTIATE_TEST_SUITE_P(Nouns, LookAnswers, ::testing::Values(
        // No light test: the desk answers in the dark too.
        LookCase{"LOOK DESK", squares::blackRoom, nullptr, false, {}, {"IT HAS A DRAWER"}},
        LookCase{"EXAMINE DESK", squares::blackRoom, nullptr, false, {}, {"IT HAS A DRAWER"}},
        LookCase{"LOOK COMPUTER", squares::office, nullptr, false, {},
            {"", "THE MONITOR HAS WRITING ON IT", ""}},
        LookCase{"LOOK COMPUTER", squares::kitchen, nullptr, false, {}, {"I DON'T SEE A COMPUTER"}},
        LookCase{"LOOK FIREPLACE", squares::kitchen, nullptr, false, {}, {"I DON'T SEE A FIREPLACE."}},
        LookCase{"LOOK FIREPLACE", squares::denWest, nullptr, false, {},
            {"IT'S JUST A FIREPLACE WITH A GLASS DOOR ON IT"}},
        // Flags that never go back keep speaking of things already taken.
        LookCase{"LOOK FIREPLACE", squares::denWest, &GameState::fireplaceOpen, true, {},
            {"THERE'S A PARTIALLY BURNED NOTE IN THE FIREPLACE"}},
        LookCase{"LOOK DRAWER", squares::blackRoom, &GameState::drawerOpen, true, {},
            {"THERE'S A WIRE IN THERE"}},
        LookCase{"LOOK CABINET", squares::bathroom, &GameState::cabinetOpen, true, {},
            {"THERE'S AN OLD BANDAID IN THERE"}},
        // The table follows the take and the drop of the Bible, not where it lies.
        LookCase{"LOOK TABLE", squares::diningRoom, nullptr, false, {}, {"THERE'S A BIBLE ON IT"}},
        LookCase{"LOOK TABLE", squares::diningRoom, &GameState::bibleCarried, true, {},
            {"THERE'S NOTHING ON IT"}},
        LookCase{"LOOK BIBLE", squares::diningRoom, nullptr, false, {}, {"YOU DON'T HAVE A BIBLE."}},
        LookCase{"LOOK BANDAID", squares::hallway, &GameState::bandaidCarried, true, {},
            {"JOHNSON & JOHNSON"}},
        LookCase{"LOOK WIRE", squares::kitchen, nullptr, false, {"WIRE"},
            {"IT LOOKS LIKE IT USED TO BE ATTACHED TO SOMETHING"}},
        LookCase{"LOOK BUTTON", squares::garage, &GameState::wireAttached, true, {}, {"IT LOOKS FINE."}},
        LookCase{"LOOK BUTTON", squares::garage, nullptr, false, {}, {"IT'S MISSING A WIRE"}},
        LookCase{"LOOK COFFEE", squares::kitchen, nullptr, false, {}, {"MAXWELL HOUSE"}},
        LookCase{"LOOK COFFEE", squares::diningRoom, nullptr, false, {"CUP"}, {"I DON'T SEE A COFFEE"}},
        // Each thing's own answer where it stands, and as its flag has it.
        LookCase{"LOOK BANDAID", squares::hallway, nullptr, false, {}, {"YOU DON'T HAVE A BANDAID."}},
        LookCase{"LOOK BIBLE", squares::hallway, &GameState::bibleCarried, true, {}, {"THOMPSON CHAIN"}},
        LookCase{"LOOK CABINET", squares::bathroom, nullptr, false, {},
            {"THERE MIGHT BE SOMETHING IN IT"}},
        LookCase{"LOOK BATHTUB", squares::bathroom, nullptr, false, {}, {"RUBBER DUCKY"}},
        LookCase{"LOOK DUCKY", squares::bathroom, nullptr, false, {}, {"QUACK QUACK !"}},
        LookCase{"LOOK SINK", squares::bathroom, nullptr, false, {}, {"IT'S JUST A SINK"}},
        LookCase{"LOOK TOILET", squares::bathroom, nullptr, false, {}, {"DON'T BE GROSS!"}},
        LookCase{"LOOK DRAWER", squares::blackRoom, nullptr, false, {},
            {"ALL YOU SEE IS A CLOSED DRAWER"}},
        LookCase{"LOOK PIANO", squares::guestRoom, nullptr, false, {}, {"WHY? DO YOU PLAY THE PIANO?"}},
        LookCase{"LOOK DOOR", squares::hallway, nullptr, false, {}, {"IT'S BIG AND BOLTED"}},
        LookCase{"LOOK MONITOR", squares::office, nullptr, false, {}, {"I THINK YOU SHOULD 'READ' IT"}},
        LookCase{"LOOK DONUTS", squares::kitchen, nullptr, false, {}, {"JELLY!!!"}},
        LookCase{"LOOK COUCH", squares::denWest, nullptr, false, {}, {"IT LOOKS COMFORTABLE"}},
        LookCase{"LOOK DOOR", squares::denWest, nullptr, false, {}, {"IT'S CLOSED."}},
        LookCase{"LOOK DOOR", squares::denWest, &GameState::fireplaceOpen, true, {}, {"IT'S OPEN."}},
        LookCase{"LOOK BAR", squares::denEast, nullptr, false, {}, {"IT'S STUCK."}},
        LookCase{"LOOK BOX", squares::denEast, nullptr, false, {}, {"IT'S FULL OF LITTER... ETC."}},
        LookCase{"LOOK DOOR", squares::denEast, nullptr, false, {}, {"THE LOCK BAR IS STUCK."}},
        LookCase{"LOOK TELEPHONE", squares::denEast, nullptr, false, {}, {"WESTERN ELECTRIC"}},
        LookCase{"LOOK DOOR", squares::garage, nullptr, false, {}, {"IT CAN'T OPENED BY HAND"}},
        LookCase{"LOOK JUNK", squares::garage, nullptr, false, {}, {"DON'T BOTHER LOOKING AT IT"}},
        // General replies: lying here, or carried, or not seen.
        LookCase{"LOOK FLASHLIGHT", squares::masterBedroom, nullptr, false, {},
            {"YOU SEE NOTHING SPECIAL"}},
        LookCase{"LOOK FLASHLIGHT", squares::kitchen, nullptr, false, {"FLASHLIGHT"},
            {"YOU SEE NOTHING SPECIAL"}},
        LookCase{"LOOK KEY", squares::guestRoom, nullptr, false, {}, {"I DON'T SEE A KEY"}},
        LookCase{"LOOK TEL", squares::denEast, nullptr, false, {}, {"I DON'T SEE A TEL"}},
        LookCase{"LOOK DOOR", squares::bathroom, nullptr, false, {}, {"I DON'T SEE A DOOR"}},
        LookCase{"LOOK DOOR", squares::garageDoorRoom, nullptr, false, {}, {"YEP.. IT'S A DOOR!"}},
        LookCase{"LOOK MIRROR", squares::kitchen, nullptr, false, {}, {"I DON'T SEE A MIRROR"}},
        // The general refusal goes through the message printer, broken at the blank.
        LookCase{"LOOK " + longNoun, squares::diningRoom, nullptr, false, {}, {"I DON'T SEE A ", longNoun}}),
    CaseNamedBy<&LookCase::command>{});
// clang-format on

class Look : public GameFixture {
  protected:
    // Plays a single line and returns only the rows that answer it. A test can call it repeatedly
    // and change the world or the state between calls.
    std::vector<std::string> command(const std::string& line) {
        play({line});
        return replyTo(line);
    }
};

// The table shows that an unrevealed key in the guest room is not seen. Here the same look finds
// it, because reveal has given the object its description and noun word.
TEST_F(Look, RevealedThingsLyingHere) {
    // The fallen key is an object on the square like any other.
    reveal(world(), ObjectId::key, "A SMALL SILVER KEY", "KEY");
    placeAt(squares::guestRoom);
    EXPECT_THAT(command("LOOK KEY"), ElementsAre("YOU SEE NOTHING SPECIAL"));

    // The fastened wire lies in the garage, but the wire answers by the slots.
    reveal(world(), ObjectId::wire, "A BLUE WIRE", "WIRE");
    // Object position and flag are separate pieces of state, so the fastened wire has to be built
    // from both: the object on the garage square and wireAttached set.
    world().object(ObjectId::wire).moveTo(squares::garage);
    state().wireAttached = true;
    placeAt(squares::garage);
    // No slot holds WIRE, and that alone decides the answer; neither the object on this square nor
    // the flag turns it into the general reply for things lying here.
    EXPECT_THAT(command("LOOK WIRE"), ElementsAre("YOU DON'T HAVE A WIRE"));
}

class LookHandOver : public GameFixture {};

// Both commands run in one play on the same square with nothing changed between them, so their
// replies can be compared directly. The row check then makes sure that the shared reply really
// lists the kitchen's objects, since two equally wrong replies would also be equal.
TEST_F(LookHandOver, LookRoomShowsWhatLookShows) {
    placeAt(squares::kitchen);
    play({"LOOK", "LOOK ROOM"});
    const auto room = replyTo("LOOK ROOM");
    EXPECT_EQ(room, replyTo("LOOK"));
    EXPECT_THAT(room, Contains("YOU SEE-A FRESH CUP OF COFFEE-SOME DONUTS."));
}

// The same noun in the kitchen is merely not seen. Here the reply runs on into the question for
// another game, and only the two telling rows are checked, each as a complete row with its leading
// blanks.
TEST_F(LookHandOver, MirrorInTheBathroomEndsTheGame) {
    placeAt(squares::bathroom);
    play({"LOOK MIRROR"});
    const auto reply = replyTo("LOOK MIRROR");
    EXPECT_THAT(reply, Contains("                      AAAAAGGGGGHHHH!! A MONSTER!!"));
    EXPECT_THAT(reply, Contains("PLAY AGAIN ? (Y/N)"));
}

} // namespace
} // namespace pewscramble::test
