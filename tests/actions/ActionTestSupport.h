#pragma once

#include "world/Carrying.h"

#include <string>
#include <vector>

namespace pewscramble::test {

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
