#include "world/WorldTables.h"

namespace pewscramble {

namespace {
constexpr int roomNameCount = 13;
}

void loadWorld(WorldDataReader& reader, WorldTables& tables) {
    for (int k = 0; k < roomNameCount; ++k) {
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
    for (auto& row : tables.cells) {
        row.fill({});
    }
    for (int column = 1; column <= 6; ++column) {
        for (int row = 1; row <= 4; ++row) {
            tables.mapCell(row, column) = reader.readItem();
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
    for (int k = 1; k <= roomNameCount; ++k) {
        std::string item = reader.readItem();
        if (k == roomNumber) {
            name = std::move(item);
        }
    }
    return name;
}

void rewriteCellExits(std::string& cell, const std::string& firstTwo) {
    cell.replace(0, firstTwo.size(), firstTwo);
}

} // namespace pewscramble
