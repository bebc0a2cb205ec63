#pragma once

#include "world/Names.h"

#include <ostream>

namespace pewscramble {

// "6,1": how a failing test shows a square.
inline std::ostream& operator<<(std::ostream& os, const Square& square) {
    return os << square.column << ',' << square.row;
}

} // namespace pewscramble
