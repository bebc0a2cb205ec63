#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pewscramble {

// What terminfo says F1, F2 and F3 send on the terminal named by $TERM, as
// (bytes, key 1..3) pairs; empty when $TERM or its entry is unknown.
std::vector<std::pair<std::string, int>> terminfoFunctionKeys(int fd);

} // namespace pewscramble
