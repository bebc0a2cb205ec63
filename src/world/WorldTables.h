#pragma once

#include "world/WorldData.h"

#include <array>
#include <optional>
#include <string>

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
};

// What the world-data load fills. Tables are indexed from 1 through the
// accessors, as the game numbers its verbs, nouns and objects.
struct WorldTables {
    static constexpr int verbCount = 20;
    static constexpr int nounCount = 34;
    static constexpr int objectCount = 23;

    std::array<VerbEntry, verbCount> verbs{};
    std::array<NounEntry, nounCount> nouns{};
    std::array<ObjectRecord, objectCount> objects{};
    // cells[row][column], rows 0..4 and columns 0..6; row 0 and column 0 stay empty.
    std::array<std::array<std::string, 7>, 5> cells{};

    std::string& mapCell(int row, int column) { return cells.at(row).at(column); }
    const std::string& mapCell(int row, int column) const { return cells.at(row).at(column); }
    ObjectRecord& object(int number) { return objects.at(number - 1); }
    const ObjectRecord& object(int number) const { return objects.at(number - 1); }
};

// Fills every table from the reader, which must stand at the first item.
// The room names are skipped: the room description reads them afresh.
void loadWorld(WorldDataReader& reader, WorldTables& tables);

// Rewinds the reader and reads all 13 room names; yields the one at
// roomNumber, or nothing for a number outside 1..13.
std::optional<std::string> lookupRoomName(WorldDataReader& reader, int roomNumber);

// Replaces characters 1 and 2 of a cell, keeping the rest of its text.
void rewriteCellExits(std::string& cell, const std::string& firstTwo);

} // namespace pewscramble
