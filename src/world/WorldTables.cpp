/*
 * Turns the world data into tables in one forward pass, where the order of the reads is the
 * format. No read is checked, so one item too many or too few shifts everything behind it. The
 * room names aren't stored; lookupRoomName reads them again and moves the reader, so a loadWorld
 * after it needs rewindData first.
 */
#include "world/WorldTables.h"

#include <algorithm>

namespace pewscramble {

namespace {
constexpr int mapColumns = 6;
constexpr int mapRows = 4;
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
    for (int k = 1; k <= WorldTables::roomNameCount; ++k) {
        // Reads on past the match, so the reader ends up at the verbs whatever the number.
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

std::string cellText(std::string_view exits, int roomNumber) {
    std::string number = std::to_string(roomNumber);
    // Pads 3 to "03" and leaves 12 alone; min keeps the unsigned subtraction from wrapping when
    // the number has more than two digits.
    number.insert(0, 2 - std::min<std::size_t>(number.size(), 2), '0');
    return std::string(exits) + "**01" + number;
}

} // namespace pewscramble
