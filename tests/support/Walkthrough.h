#pragma once

#include <string>
#include <vector>

namespace pewscramble::test {

// One command of the winning game and a text that must follow it.
struct WalkthroughMove {
    std::string command;
    std::string shows;
};

// The whole puzzle chain, from the entrance hallway to the winning screen,
// after the space bar and "N" at the instructions question.
const std::vector<WalkthroughMove>& winningGame();

} // namespace pewscramble::test
