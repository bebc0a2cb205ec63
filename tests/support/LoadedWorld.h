#pragma once

#include "world/WorldTables.h"

#include <string>

namespace pewscramble::test {

// The tables as the world data fills them when a game starts.
inline WorldTables loadedWorld() {
    WorldDataReader reader;
    WorldTables tables;
    loadWorld(reader, tables);
    return tables;
}

// A square's cell as loaded, with the exit south added: what opening a door
// to the south makes of it (room number and all else unchanged).
inline std::string loadedCellOpenedSouth(Square square) {
    std::string cell = loadedWorld().mapCell(square);
    cell[1] = 'S';
    return cell;
}

} // namespace pewscramble::test
