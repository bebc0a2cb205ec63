/*
 * Types commands into a game and compares the rows shown in answer. play feeds the lines to the
 * program, replyTo picks out the rows that follow one command, and state() and world() set up or
 * inspect the game around it. The first suite covers how a line is refused, answered or counted,
 * the second the carried objects and HELP.
 */
#include "support/GameFixture.h"

#include <gmock/gmock.h>

namespace pewscramble::test {
namespace {

using ::testing::HasSubstr;
using Rows = std::vector<std::string>;

class CommandParser : public GameFixture {};

TEST_F(CommandParser, AnswersWrongCommandsWithTheirFixedReplies) {
    struct Case {
        std::string typed;
        Rows reply;
    };
    // Spacing and spelling both matter: the second blank in OPEN  DOOR already makes it more than
    // two words, and KILLER does not pass for KILL. LOOKING does get past the verb check, and INV
    // OF ALL THINGS lists the inventory in spite of its four words.
    const Case cases[] = {
        {"n", {"          ---WHAT?---"}},
        {"IN", {"          ---WHAT?---"}},
        {"XYZZY", {"          ---WHAT?---"}},
        {"get note", {"I DON'T RECOGNIZE THE VERB"}},
        {"OPEN THE DOOR", {"ONLY TWO WORDS PLEASE"}},
        {"OPEN  DOOR", {"ONLY TWO WORDS PLEASE"}},
        {"GET X", {"I DON'T KNOW WHAT A X IS"}},
        {"GET NO", {"I DON'T KNOW WHAT A NO IS"}},
        {"EAT DOOR", {"I DON'T KNOW HOW TO EAT A DOOR"}},
        {"LOOKING NOTEBOOK", {"I DON'T KNOW HOW TO LOOKING A NOTEBOOK"}},
        {"KILL CAT", {"", "THOU SHALT NOT!", ""}},
        {"KILLER CAT", {"I DON'T RECOGNIZE THE VERB"}},
        {"PRAY NOW", {"I DON'T RECOGNIZE THE VERB"}},
        {"QUIT NOW", {"I DON'T RECOGNIZE THE VERB"}},
        {"GO NORTH", {"I DON'T RECOGNIZE THE VERB"}},
        {"XX YY", {"I DON'T RECOGNIZE THE VERB"}},
        {"PRAY",
         {"'LET PATIENCE HAVE HER PERFECT", " WORK, THAT YOU MAY BE PERFECT",
          " AND ENTIRE, WANTING NOTHING.'", "                    JAMES 1:4"}},
        {"HELP", {"SORRY.. NO HELP HERE."}},
        {"", {}},
        {"INVENTORY", {"YOU ARE NOT CARRYING ANYTHING"}},
        {"INV OF ALL THINGS", {"YOU ARE NOT CARRYING ANYTHING"}},
    };
    for (const auto& c : cases) {
        play({c.typed});
        EXPECT_EQ(replyTo(c.typed), c.reply) << '[' << c.typed << ']';
        // The cases share one fixture, and none of these lines, not even "n" or GO NORTH, may move
        // the player.
        EXPECT_EQ(state().position(), squares::hallway);
    }
}

TEST_F(CommandParser, QuotesLongWordsThroughTheMessagePrinter) {
    // The text before the word takes 20 columns, so 61 letters would end at column 81, one past
    // the row, and the word starts a new one.
    const std::string word(61, 'Z');
    play({"GET " + word});
    EXPECT_EQ(replyTo("GET " + word), (Rows{"I DON'T KNOW WHAT A ", word + " IS"}));
}

TEST_F(CommandParser, ACommaIsRefusedByLineInputAndAskedAgain) {
    const std::string shown = play({"GET, NOTE", "HELP"});
    EXPECT_THAT(shown,
                HasSubstr("? GET, NOTE\n\nRedo from start\n? HELP\nSORRY.. NO HELP HERE.\n"));
}

TEST_F(CommandParser, EveryLineCountsForTheLitterBoxEvenEmptyOnes) {
    state().litterTurns = 0; // just described in the den's east side
    // The empty line is the first turn and HELP the second, which brings the fumes before HELP is
    // answered. N then declines another game.
    console.line("").line("HELP").key("N");
    const std::string shown = playScript();
    EXPECT_THAT(shown, HasSubstr("OH.. SO SORRY.."));
    EXPECT_THAT(shown, ::testing::Not(HasSubstr("NO HELP HERE")));
}

TEST_F(CommandParser, LookDescribesTheContentsWithoutReadingTheCellAgain) {
    // The title is changed in the state alone, so finding it in the reply shows that LOOK prints
    // the stored one.
    state().roomTitle = "IN A PLACE OF OUR OWN";
    const std::string shown = play({"LOOK"});
    EXPECT_THAT(shown,
                HasSubstr("? LOOK\n[CLEAR]\nYOU ARE IN A PLACE OF OUR OWN.\nYOU SEE-A BOLTED "
                          "DOOR.\nPOSSIBLE DIRECTIONS :\nNORTH EAST \n"));
}

class InventoryAndHelp : public GameFixture {};

TEST_F(InventoryAndHelp, ListsCarriedDescriptionsInSlotOrder) {
    struct Case {
        std::array<std::string, 3> slots;
        Rows reply;
    };
    // A "*" marks an empty slot. GHOST yields no description and is passed over; with nothing else
    // carried, the reply is the one for empty hands. The closing empty row comes only after a
    // list.
    const Case cases[] = {
        {{"*", "*", "*"}, {"YOU ARE NOT CARRYING ANYTHING"}},
        {{"*", "*", "FLASHLIGHT"}, {"YOU ARE CARRYING :", "A K-MART FLASHLIGHT..", ""}},
        {{"DONUTS", "*", "CUP"},
         {"YOU ARE CARRYING :", "SOME DONUTS", "A FRESH CUP OF COFFEE", ""}},
        {{"GHOST", "*", "*"}, {"YOU ARE NOT CARRYING ANYTHING"}},
        {{"GHOST", "CUP", "*"}, {"YOU ARE CARRYING :", "A FRESH CUP OF COFFEE", ""}},
        // Several objects bear the noun: the last one in table order speaks.
        {{"DOOR", "*", "*"}, {"YOU ARE CARRYING :", "A DOOR TO THE SOUTH", ""}},
    };
    for (const auto& c : cases) {
        state().inventory = c.slots;
        play({"INV"});
        EXPECT_EQ(replyTo("INV"), c.reply) << c.slots[0] << c.slots[2];
    }
}

TEST_F(InventoryAndHelp, ShowsRewrittenDescriptions) {
    // The slot holds just the noun, and the text is taken from the object when the list is
    // printed.
    world().object(ObjectId::cup).objDesc = "AN EMPTY COFFEE CUP";
    state().inventory = {"*", "CUP", "*"};
    play({"INV"});
    EXPECT_EQ(replyTo("INV"), (Rows{"YOU ARE CARRYING :", "AN EMPTY COFFEE CUP", ""}));
}

TEST_F(InventoryAndHelp, HelpOnlyInTheBathroom) {
    state().moveTo(squares::bathroom);
    play({"HELP"});
    EXPECT_EQ(replyTo("HELP"),
              (Rows{"THINK.. WHAT'S USUALLY IN HERE? --AND  THEN  LOOK AT EVERYTHING."}));
    // The hint goes by where the player stands now, so it is gone in the next room.
    state().moveTo(squares::blackRoom);
    play({"HELP"});
    EXPECT_EQ(replyTo("HELP"), (Rows{"SORRY.. NO HELP HERE."}));
}

} // namespace
} // namespace pewscramble::test
