// Prints the winning game as the bytes a player would type: the space bar,
// "N" at the instructions question, then one command per line. Piped into
// the game, it plays the whole game without a terminal.
#include "support/Walkthrough.h"

#include <cstdio>

int main() {
    std::fputs(" N", stdout);
    for (const auto& move : pewscramble::test::winningGame()) {
        std::printf("%s\n", move.command.c_str());
    }
    return 0;
}
