#pragma once

#include "world/Names.h"
#include "world/WorldData.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace pewscramble {

struct VerbEntry {
    std::string verbWord; // three letters
    std::string verbCode; // one letter "A".."P"
};

struct NounEntry {
    std::string nounWord;  // three letters
    std::string nounVerbs; // the verb codes the noun allows, in data order
};

struct ObjectRecord {
    int objCol = 0; // -1 while carried
    int objRow = 0; // -1 while carried
    std::string objDesc;
    std::string objNoun;

    [[nodiscard]] bool lyingOn(Square square) const {
        return objCol == square.column && objRow == square.row;
    }
    void moveTo(Square square) {
        objCol = square.column;
        objRow = square.row;
    }
};

// What the world-data load fills. Tables are indexed from 1 through the
// accessors, as the game numbers its verbs, nouns and objects.
struct WorldTables {
    // Counted from the world data: a verb or a noun is two items, an object four.
    static constexpr int roomNameCount = itemsOnLines(dataLines::roomNames, dataLines::verbs);
    static constexpr int verbCount = itemsOnLines(dataLines::verbs, dataLines::nouns) / 2;
    static constexpr int nounCount = itemsOnLines(dataLines::nouns, dataLines::map) / 2;
    static constexpr int objectCount = itemsOnLines(dataLines::objects, worldDataLines.size()) / 4;

    std::array<VerbEntry, verbCount> verbs{};
    std::array<NounEntry, nounCount> nouns{};
    std::array<ObjectRecord, objectCount> objects{};
    // cells[row][column], rows 0..4 and columns 0..6; row 0 and column 0 stay empty.
    std::array<std::array<std::string, 7>, 5> cells{};

    std::string& mapCell(Square square) { return cells.at(square.row).at(square.column); }
    const std::string& mapCell(Square square) const {
        return cells.at(square.row).at(square.column);
    }
    ObjectRecord& object(ObjectId id) { return objects.at(static_cast<std::size_t>(id) - 1); }
    const ObjectRecord& object(ObjectId id) const {
        return objects.at(static_cast<std::size_t>(id) - 1);
    }
};

static_assert(itemsOnLines(dataLines::verbs, dataLines::nouns) % 2 == 0,
              "a verb is a word and a code");
static_assert(itemsOnLines(dataLines::nouns, dataLines::map) % 2 == 0,
              "a noun is a word and codes");
static_assert(itemsOnLines(dataLines::objects, worldDataLines.size()) % 4 == 0,
              "an object is a column, a row, a description and a noun");

// Fills every table from the reader, which must stand at the first item.
// The room names are skipped: the room description reads them afresh.
void loadWorld(WorldDataReader& reader, WorldTables& tables);

// Rewinds the reader and reads all the room names; yields the one at
// roomNumber, or nothing for a number outside 1..roomNameCount.
std::optional<std::string> lookupRoomName(WorldDataReader& reader, int roomNumber);

// The exits of a map cell, in the order of its first four characters, each
// its letter ("N", "S", "E", "W") where it is open and "*" where not.
enum class Exit : std::size_t { north, south, east, west };

// True when the cell, or the exits part of one, has the exit open.
bool hasExit(std::string_view cell, Exit exit);

// Opens one exit of a cell, as a door opening does: the other exits and the
// room number stay as they are.
void openExit(std::string& cell, Exit exit);

} // namespace pewscramble
