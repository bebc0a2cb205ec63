/*
 * Turns the world data's flat run of items into tables, and reads or opens exits in the map cells
 * loaded from it. Items have no labels, so each loop must consume exactly its share or everything
 * after it shifts.
 */
#include "world/WorldTables.h"

namespace pewscramble {

namespace {
constexpr int mapColumns = 6;
constexpr int mapRows = 4;

// The letter of each open exit, in the order of Exit.
constexpr std::string_view exitLetters = "NSEW";

char letterOf(Exit exit) {
    return exitLetters.at(static_cast<std::size_t>(exit));
}
} // namespace

void loadWorld(WorldDataReader& reader, WorldTables& tables) {
    for (int k = 0; k < WorldTables::roomNameCount; ++k) {
        reader.readItem();
    }
    for (auto& verb : tables.verbs) {
        verb.verbWord = reader.readItem();
        verb.verbCode = reader.readItem();
    }
    for (auto& noun : tables.nouns) {
        noun.nounWord = reader.readItem();
        noun.nounVerbs = reader.readItem();
    }
    // The map loop starts at row 1 and column 1, so this is what empties the border cells on a
    // reload.
    for (auto& row : tables.cells) {
        row.fill({});
    }
    for (int column = 1; column <= mapColumns; ++column) {
        for (int row = 1; row <= mapRows; ++row) {
            tables.mapCell(Square{column, row}) = reader.readItem();
        }
    }
    for (auto& object : tables.objects) {
        object.objCol = reader.readNumber();
        object.objRow = reader.readNumber();
        object.objDesc = reader.readItem();
        object.objNoun = reader.readItem();
    }
}

std::optional<std::string> lookupRoomName(WorldDataReader& reader, int roomNumber) {
    reader.rewindData();
    std::optional<std::string> name;
    // Reading goes on after the match, leaving the reader at the first verb whichever room was
    // asked for.
    for (int k = 1; k <= WorldTables::roomNameCount; ++k) {
        std::string item = reader.readItem();
        if (k == roomNumber) {
            name = std::move(item);
        }
    }
    return name;
}

bool hasExit(std::string_view cell, Exit exit) {
    const auto at = static_cast<std::size_t>(exit);
    // The length check makes an empty border cell answer false.
    return cell.size() > at && cell[at] == letterOf(exit);
}

void openExit(std::string& cell, Exit exit) {
    // Opening south in "**E***0112" gives "*SE***0112"; an empty cell makes at() throw.
    cell.at(static_cast<std::size_t>(exit)) = letterOf(exit);
}

} // namespace pewscramble
