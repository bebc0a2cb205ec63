#pragma once

#include "world/GameState.h"
#include "world/WorldTables.h"

#include <string>
#include <vector>

namespace pewscramble::test {

// Gives an object (hidden ones included) its description and noun word, as
// the puzzle step that reveals it would.
inline void reveal(WorldTables& world, int object, std::string desc, std::string noun) {
    world.object(object).objDesc = std::move(desc);
    world.object(object).objNoun = std::move(noun);
}

// Puts the thing with this noun word into the highest free slot and off its
// square, as a take would (flags aside).
inline void carry(GameState& state, WorldTables& world, const std::string& noun) {
    for (auto slot = state.inventory.rbegin(); slot != state.inventory.rend(); ++slot) {
        if (*slot == "*") {
            *slot = noun;
            break;
        }
    }
    for (auto& object : world.objects) {
        if (object.objNoun == noun) {
            object.objCol = -1;
            object.objRow = -1;
        }
    }
}

// The rows of a reply up to the room description's clear, if any.
inline std::vector<std::string> beforeClear(const std::vector<std::string>& reply) {
    std::vector<std::string> rows;
    for (const auto& row : reply) {
        if (row == "[CLEAR]") {
            break;
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace pewscramble::test
