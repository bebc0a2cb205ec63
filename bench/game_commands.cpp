// CPU time per command over the whole winning game, pauses and tunes
// excluded: the scripted console counts pause steps and records tunes
// instead of waiting for them.
#include "shell/Program.h"
#include "support/ScriptConsole.h"
#include "support/Walkthrough.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double playOnce() {
    using namespace pewscramble;
    test::ScriptConsole console;
    console.keys(" N");
    for (const auto& move : test::winningGame()) {
        console.line(move.command);
    }
    Game game(console);
    const std::clock_t start = std::clock();
    runFrom(game, Entry::programStart);
    const std::clock_t stop = std::clock();
    return static_cast<double>(stop - start) / CLOCKS_PER_SEC;
}

} // namespace

int main() {
    constexpr int runs = 200;
    std::vector<double> seconds;
    for (int i = 0; i < runs; ++i) {
        seconds.push_back(playOnce());
    }
    std::sort(seconds.begin(), seconds.end());
    const double median = seconds[seconds.size() / 2];
    const auto commands = static_cast<double>(pewscramble::test::winningGame().size());
    std::printf("winning game: %zu commands, median CPU %.3f ms per game over %d runs\n",
                pewscramble::test::winningGame().size(), median * 1e3, runs);
    std::printf("CPU per command: %.4f ms (aim: below 0.2 ms)\n", median * 1e3 / commands);
    return 0;
}
