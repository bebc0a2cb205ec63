/*
 * Plays the game on a scripted console and checks the screen drawn for a room, the events a
 * description can set off, and the moves between rooms. Tests first set the player's square, flags
 * and counters by hand, then let the game continue at a chosen entry. describe() cuts the first
 * screen out of the console's log as rows; tests of a whole scene, such as a lost game, queue
 * their input and search the full output. State lives on between calls within a test, so one
 * description's flags and counters feed the next.
 */
#include "support/GameFixture.h"

#include <gmock/gmock.h>

namespace pewscramble::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class RoomDescription : public GameFixture {
  protected:
    // The rows of the first screen drawn when the game continues at entry.
    std::vector<std::string> describe(Square square, Entry entry = Entry::describeRoom) {
        // The move is made by hand, so it needs no exit and draws nothing before the game
        // continues.
        state().moveTo(square);
        play({}, entry);
        const auto& log = console.log();
        // The rows start after the first "[CLEAR]", which must be in the log, and stop before the
        // command prompt. Where no prompt follows, they run to the end of the log.
        const auto clear = std::find(log.begin(), log.end(), "[CLEAR]");
        const auto end = std::find(clear + 1, log.end(), "WHAT DO YOU WANT TO DO  ");
        return {clear + 1, end};
    }
};

TEST_F(RoomDescription, TitleObjectsAndExitsOfPlainRooms) {
    const std::string stars(77, '*');
    struct Case {
        Square square;
        std::vector<std::string> rows;
    };
    // Rows are compared whole: the blank after the last exit and the digit 0 in PIAN0 count.
    const Case cases[] = {
        {squares::hallway,
         {"YOU ARE IN THE ENTRANCE HALLWAY.", "YOU SEE-A BOLTED DOOR.",
          "POSSIBLE DIRECTIONS :", "NORTH EAST ", stars}},
        {squares::eastHallway,
         {"YOU ARE IN THE EAST SIDE OF A HALLWAY.", "YOU SEE NOTHING SPECIAL.",
          "POSSIBLE DIRECTIONS :", "NORTH EAST WEST ", stars}},
        {squares::guestRoom,
         {"YOU ARE IN THE GUEST ROOM.", "YOU SEE--A BEAUTIFUL PIAN0.",
          "POSSIBLE DIRECTIONS :", "SOUTH ", stars}},
        {squares::garage,
         {"YOU ARE IN A DARK ROOM.", "YOU SEE--A CEILING LIGHT.", "POSSIBLE DIRECTIONS :", "NORTH ",
          stars}},
        {squares::blackRoom,
         {"YOU ARE IN A PITCH BLACK ROOM.", "YOU SEE NOTHING.", "POSSIBLE DIRECTIONS :", "SOUTH ",
          stars}},
        {squares::diningRoom,
         {"YOU ARE IN THE DINING ROOM.", "YOU SEE--A DINING TABLE-A DOOR TO THE SOUTH.",
          "POSSIBLE DIRECTIONS :", "NORTH WEST ", stars}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(describe(c.square), c.rows) << c.rows.front();
    }
}

TEST_F(RoomDescription, ExitsOpenedInACellAreListed) {
    // An opened exit is kept in the map cell, not in the player's state, so it is set before the
    // description reads it. Row 3 holds the exits, after the title, the objects and the heading;
    // the new SOUTH appears between NORTH and WEST, not at the end.
    openExit(world().mapCell(squares::garageDoorRoom), Exit::south);
    const auto diningRoom = describe(squares::garageDoorRoom);
    EXPECT_EQ(diningRoom.at(0), "YOU ARE IN THE DINING ROOM.");
    EXPECT_EQ(diningRoom.at(3), "NORTH SOUTH WEST ");
    openExit(world().mapCell(squares::garage), Exit::south);
    EXPECT_EQ(describe(squares::garage).at(3), "NORTH SOUTH ");
}

TEST_F(RoomDescription, TheLitGarageLineIsBrokenAtABlank) {
    state().garageLit = true;
    world().object(ObjectId::button).objDesc =
        "A LOT OF JUNK .. A GARAGE DOOR .. AND A BUTTON FOR THE GARAGE DOOR OPENER.";
    // The first row takes 75 characters with its closing blank. "OPENER.-A", the next piece
    // without a blank in it, would bring it to 84, so it moves whole to the following row.
    const auto rows = describe(squares::garage);
    EXPECT_THAT(rows, ElementsAre("YOU ARE IN THE GARAGE.",
                                  "YOU SEE-A LOT OF JUNK .. A GARAGE DOOR .. AND A BUTTON FOR THE "
                                  "GARAGE DOOR ",
                                  "OPENER.-A CEILING LIGHT.", "POSSIBLE DIRECTIONS :", "NORTH ",
                                  std::string(77, '*')));
}

// Two descriptions in a row: the first leaves bleeding at 1, and that value sends the second to
// the pass-out screen before the room's title is drawn. Nothing may reset the state between them.
TEST_F(RoomDescription, TheCatBitesAtTheFirstLitDescriptionAndLookThenPassesOut) {
    state().flashlightOn = true;
    const auto rows = describe(squares::blackRoom, Entry::describeRoom);
    EXPECT_THAT(
        rows, ElementsAre("YOU ARE IN THE BLUE ROOM.", "YOU SEE--.", "SUDDENLY",
                          "THE CAT JUMPS OUT FROM BEHIND", "A CURTAIN AND BITES YOUR FEET.... ", "",
                          "IF YOU DON'T APPLY A BANDAGE", "IMMEDIATELY YOUR GOING TO PASS OUT !!",
                          "", "POSSIBLE DIRECTIONS :", "SOUTH ", std::string(77, '*')));
    EXPECT_EQ(console.pauseSteps(), 2 * 200);
    EXPECT_EQ(state().bleeding, 1);

    // LOOK without the bandage: straight to the pass-out screen.
    console.line("LOOK").key("N");
    const std::string shown = playScript();
    EXPECT_THAT(shown, Not(HasSubstr("YOU ARE IN THE BLUE ROOM")));
    EXPECT_THAT(shown, HasSubstr("? LOOK\n[CLEAR]\nTOO BAD..\n\nYOU PASSED OUT ON THE FLOOR.\n"
                                 "(LOSS OF BLOOD YOU KNOW).\n[TUNE O3 T200 L4;B-;O4;F;D;C;ML "
                                 "L4;O3;B-;MN P15 O4;L8;G;F;D;L4;F;L2;C;P50]\n\n"
                                 "OF COURSE... YOU DID RECOVER!!  HOWEVER, IT WAS CONSIDERABLY "
                                 "LATER AND YOU WERE \nTERRIBLY LATE FOR CHURCH.\nYOU LOSE.\n\n"
                                 "PLAY AGAIN ? (Y/N)\n"));
}

TEST_F(RoomDescription, AfterTheBandageTheDeskShowsAndTheCatStaysAway) {
    state().flashlightOn = true;
    // This description lets the cat bite and leaves bleeding at 1; the next line has to come after
    // it, or the bite would overwrite the 9.
    describe(squares::blackRoom);
    state().bleeding = 9; // the bandage applied
    const auto rows = describe(squares::blackRoom, Entry::describeRoomContents);
    EXPECT_EQ(rows.at(1), "YOU SEE- A LARGE DESK WITH A DRAWER-.");
    // The heading directly after the objects shows that no row of the cat's scene came between.
    EXPECT_EQ(rows.at(2), "POSSIBLE DIRECTIONS :");
    EXPECT_THAT(rows, Not(Contains("SUDDENLY")));
    // The count goes on from 9 to 10, beyond the 1 that makes the player pass out.
    EXPECT_EQ(state().bleeding, 10);
}

TEST_F(RoomDescription, AnyOtherRoomPutsTheFlashlightOutAndCalmsTheCat) {
    state().flashlightOn = true;
    // Set by hand as if the lit room had been described before. The expectations below then show
    // what a stop in another room does to the flashlight and to the cat.
    state().litBlackRoomVisits = 5;
    describe(squares::eastHallway);
    // Coming back later, the room is dark again; lit again, the cat bites again.
    EXPECT_EQ(describe(squares::blackRoom).at(0), "YOU ARE IN A PITCH BLACK ROOM.");
    state().flashlightOn = true;
    EXPECT_THAT(describe(squares::blackRoom), Contains("SUDDENLY"));
}

// The second call builds on the first: going from denEast to denWest, bleeding moves one step, 10
// to 11, while litterTurns goes from 0 to 7.
TEST_F(RoomDescription, CountersOfTheLitterBoxAndTheBleeding) {
    describe(squares::denEast);
    EXPECT_EQ(state().litterTurns, 0);
    EXPECT_EQ(state().bleeding, 10);
    describe(squares::denWest);
    EXPECT_EQ(state().litterTurns, 7);
    EXPECT_EQ(state().bleeding, 11);
}

TEST_F(RoomDescription, TheMasterBedroomWithoutCoffeeLosesTheGame) {
    state().moveTo(squares::masterBedroom);
    // The description itself ends the game here, with no command typed, so the answer to PLAY
    // AGAIN must be waiting before play starts.
    console.key("N");
    const auto rows = playScript(Entry::describeRoom);
    EXPECT_THAT(rows, HasSubstr("YOU ARE IN THE MASTER BEDROOM.\nYOU SEE-A K-MART FLASHLIGHT...\n"
                                "BUT YOU WERE SOOO TIRED..\n\nAND THE BED LOOKED SOOOO VERY "
                                "COMFORTABLE THAT YOU LAID DOWN AND FELL FAST \nASLEEP.\n"
                                "[TUNE O3 T120 L6;D;L14;D;L2;F;L6;D;L14;D;L2;F;L8;D;F;L4;B-;A;G;G;"
                                "F;P50]\n\nYOU WOKE UP LATER.. HORRIBLY LATE FOR CHURCH.  YOU "
                                "LOSE.\n\nPLAY AGAIN ? (Y/N)\n"));
    // The loss breaks off the description after the objects, before the exits are listed.
    EXPECT_THAT(rows, Not(HasSubstr("POSSIBLE DIRECTIONS")));
    EXPECT_EQ(console.pauseSteps(), 2 * 200);
}

TEST_F(RoomDescription, AfterTheCoffeeTheBedroomIsAnyRoom) {
    state().coffeeDrunk = true;
    // Row 2 is where the bed's scene would begin; finding the exits' heading there shows it was
    // left out.
    EXPECT_EQ(describe(squares::masterBedroom).at(2), "POSSIBLE DIRECTIONS :");
}

TEST_F(RoomDescription, BleedingPlayerPassesOutInAnyRoomWithoutSeeingIt) {
    state().bleeding = 1;
    // Starting from 3 rather than 0 makes both a reset and a further count visible: the pass-out
    // has to come before the room's counters are touched.
    state().litterTurns = 3;
    describe(squares::denEast);
    EXPECT_THAT(console.transcript(), HasSubstr("[CLEAR]\nTOO BAD.."));
    EXPECT_THAT(console.transcript(), Not(HasSubstr("YOU ARE")));
    EXPECT_EQ(state().litterTurns, 3);
}

class Movement : public GameFixture {};

// The two refused moves come first and leave the player in place, so N still starts from the
// fixture's first square. A refusal is a single reply line, with no new screen.
TEST_F(Movement, MovesOnlyThroughExits) {
    const std::string shown = play({"S", "W", "N"}, Entry::describeRoom);
    EXPECT_EQ(replyTo("S"), (std::vector<std::string>{"YOU CAN'T GO THAT WAY"}));
    EXPECT_EQ(replyTo("W"), (std::vector<std::string>{"YOU CAN'T GO THAT WAY"}));
    EXPECT_THAT(shown, HasSubstr("? N\n[CLEAR]\nYOU ARE IN THE WEST SIDE OF A LARGE DEN.\n"));
    EXPECT_EQ(state().position(), squares::denWest);
}

TEST_F(Movement, WalkingSouthOutOfTheOpenGarageLeavesTheHouse) {
    // The garage has no south exit until it is opened here; without this the S would be refused
    // and the N left over.
    openExit(world().mapCell(squares::garage), Exit::south);
    state().moveTo(squares::garage);
    console.line("S").key("N");
    EXPECT_THAT(playScript(Entry::describeRoom), HasSubstr("I ALMOST HATE TO TELL YOU THIS.."));
    // The position stays on the square outside after the game has ended there.
    EXPECT_EQ(state().position(), squares::outside);
}

} // namespace
} // namespace pewscramble::test
