/*
 * Checks that the constants naming squares and objects still fit the numbered world data, and that
 * exits are read and written at fixed places in a map cell's text. The fixture loads the world's
 * tables, and its tests look up each named square or object there and compare what they find with
 * the expected texts. The cell tests at the end need no world and work on cells written out in
 * place.
 */
#include "world/Names.h"

#include "world/WorldData.h"
#include "world/WorldTables.h"

#include <charconv>
#include <gtest/gtest.h>

namespace pewscramble {
namespace {

// The rules name squares and objects instead of numbering them; the world
// data numbers them. Reordered data must fail here, not in a puzzle.
class Names : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so every test starts from freshly loaded
    // tables.
    Names() { loadWorld(reader, world); }

    // Goes from the square to its map cell, takes the two digits at offsets 8 and 9 as the room
    // number and looks up its name: NS*W**0107 gives room 7. The cell must be at least ten
    // characters long. If the digits cannot be read the number stays 0, which has no name, and the
    // result is "?".
    std::string roomAt(Square square) {
        const std::string& cell = world.mapCell(square);
        int number = 0;
        std::from_chars(cell.data() + 8, cell.data() + 10, number);
        return lookupRoomName(reader, number).value_or("?");
    }

    WorldDataReader reader;
    WorldTables world;
};

TEST_F(Names, EachSquareHoldsTheRoomItsNameSays) {
    // The texts are those of the data, not of the constants: the garage is called only "A DARK
    // ROOM".
    const std::pair<Square, std::string> rooms[] = {
        {squares::bathroom, "THE BATHROOM"},
        {squares::masterBedroom, "THE MASTER BEDROOM"},
        {squares::westHallway, "THE WEST SIDE OF A HALLWAY"},
        {squares::blackRoom, "A PITCH BLACK ROOM"},
        {squares::eastHallway, "THE EAST SIDE OF A HALLWAY"},
        {squares::guestRoom, "THE GUEST ROOM"},
        {squares::hallway, "THE ENTRANCE HALLWAY"},
        {squares::denWest, "THE WEST SIDE OF A LARGE DEN"},
        {squares::office, "THE OFFICE AREA"},
        {squares::denEast, "THE EAST SIDE OF A LARGE DEN"},
        {squares::garage, "A DARK ROOM"},
        {squares::diningRoom, "THE DINING ROOM"},
        {squares::kitchen, "THE KITCHEN"},
    };
    for (const auto& [square, room] : rooms) {
        // EXPECT lets the loop go on after a mismatch, and the coordinates tell which square
        // failed.
        EXPECT_EQ(roomAt(square), room) << square.column << "," << square.row;
    }
}

// The door rules of the garage's door room open its way south into the garage.
TEST_F(Names, TheGarageDoorRoomIsNorthOfTheGarageAndHoldsItsDoor) {
    // The object table below expects this same door on diningRoom, so both names must fit the
    // square where it starts.
    EXPECT_TRUE(world.object(ObjectId::southDoor).lyingOn(squares::garageDoorRoom));
    EXPECT_FALSE(hasExit(world.mapCell(squares::garageDoorRoom), Exit::south)) << "closed at first";
    EXPECT_TRUE(hasExit(world.mapCell(squares::garage), Exit::north)) << "the way back";
}

TEST_F(Names, EachObjectStartsOnItsSquareUnderItsWord) {
    struct Case {
        ObjectId id;
        Square square;
        std::string noun; // empty: hidden until revealed
    };
    // The noun alone does not identify an object: DOOR stands for three of them, told apart by id
    // and square.
    const Case objects[] = {
        {ObjectId::desk, squares::blackRoom, ""},
        {ObjectId::key, squares::guestRoom, ""},
        {ObjectId::flashlight, squares::masterBedroom, "FLASHLIGHT"},
        {ObjectId::note, squares::denWest, ""},
        {ObjectId::bandaid, squares::bathroom, "*"},
        {ObjectId::monitor, squares::office, "MONITOR"},
        {ObjectId::cup, squares::kitchen, "CUP"},
        {ObjectId::fireplace, squares::denWest, "FIREPLACE"},
        {ObjectId::computer, squares::office, "COMPUTER"},
        {ObjectId::boltedDoor, squares::hallway, "DOOR"},
        {ObjectId::cabinet, squares::bathroom, "CABINET"},
        {ObjectId::wire, squares::blackRoom, ""},
        {ObjectId::piano, squares::guestRoom, "PIANO"},
        {ObjectId::button, squares::garage, "BUTTON"},
        {ObjectId::ceilingLight, squares::garage, "LIGHT"},
        {ObjectId::donuts, squares::kitchen, "DONUTS"},
        {ObjectId::litterBox, squares::denEast, "LITTER"},
        {ObjectId::telephone, squares::denEast, "TELEPHONE"},
        {ObjectId::bible, squares::diningRoom, "BIBLE"},
        {ObjectId::table, squares::diningRoom, "TABLE"},
        {ObjectId::slidingDoor, squares::denEast, "DOOR"},
        {ObjectId::couch, squares::denWest, "COUCH"},
        {ObjectId::southDoor, squares::diningRoom, "DOOR"},
    };
    // An object added to the data without a row here fails the test, and ASSERT stops before the
    // rows are compared.
    ASSERT_EQ(std::size(objects), world.objects.size());
    for (const Case& c : objects) {
        const ObjectRecord& object = world.object(c.id);
        EXPECT_TRUE(object.lyingOn(c.square)) << "object " << static_cast<int>(c.id);
        EXPECT_EQ(object.objNoun, c.noun) << "object " << static_cast<int>(c.id);
    }
}

// An exit opened in a cell is its letter in its own place; the rest stays.
TEST(CellExits, OpeningOneKeepsTheOthersAndTheRoomNumber) {
    // The first four places belong to N, S, E and W in that order, with a star for a closed exit.
    // Here S and W are open, and opening north may change only place 0; the digits must survive
    // because roomAt reads the room from them.
    std::string cell = "*S*W**0107";
    openExit(cell, Exit::north);
    EXPECT_EQ(cell, "NS*W**0107");
    openExit(cell, Exit::east);
    EXPECT_EQ(cell, "NSEW**0107");
    openExit(cell, Exit::south); // already open
    EXPECT_EQ(cell, "NSEW**0107");
    EXPECT_TRUE(hasExit("***W**0101", Exit::west));
    EXPECT_FALSE(hasExit("***W**0101", Exit::east));
    // South belongs at place 1, which a cell of one character lacks.
    EXPECT_FALSE(hasExit("N", Exit::south)) << "a cell too short has no such exit";
    EXPECT_FALSE(hasExit("S***", Exit::north)) << "each letter only in its own place";
}

} // namespace
} // namespace pewscramble
