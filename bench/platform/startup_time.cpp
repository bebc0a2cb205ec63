// Start-up time on a terminal: from the fork that runs a program on a fresh
// pseudo-terminal (its controlling terminal) until the last line of the
// opening notice has come out of it. The game is measured against cat
// writing the same lines, so the figure is a ratio that holds on a slow or
// busy machine too.
//   startup_time GAME NOTICE-FILE [RUNS]
#include "Median.h"
#include "PtyChild.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// One run: seconds until `last` (followed by a line end) was read, or
// nothing if it did not come within ten seconds.
std::optional<double> timeUntil(const std::vector<const char*>& argv, const std::string& last) {
    bench::PtyChild program(argv);
    if (!program.valid() || !program.waitFor(last + "\r\n")) {
        return std::nullopt;
    }
    return std::chrono::duration<double>(bench::PtyChild::Clock::now() - program.started()).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s GAME NOTICE-FILE [RUNS]\n", argv[0]);
        return 2;
    }
    const char* game = argv[1];
    const char* notice = argv[2];
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 21;

    std::ifstream in(notice);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    if (lines.empty()) {
        std::fprintf(stderr, "no lines in %s\n", notice);
        return 1;
    }
    const std::string last = lines.back();

    std::vector<double> gameTimes;
    std::vector<double> catTimes;
    for (int i = 0; i < runs; ++i) { // interleaved, so both see the same load
        const auto g = timeUntil({game, nullptr}, last);
        const auto c = timeUntil({"/bin/cat", notice, nullptr}, last);
        if (!g || !c) {
            std::fprintf(stderr, "a run did not show the notice's last line within 10 s\n");
            return 1;
        }
        gameTimes.push_back(*g);
        catTimes.push_back(*c);
    }
    const double gameMedian = bench::median(gameTimes);
    const double catMedian = bench::median(catTimes);
    std::printf("start-up until the %zu-line opening notice is written, on a pseudo-terminal, "
                "median of %d runs:\n",
                lines.size(), runs);
    std::printf("  game %.2f ms, cat of the same lines %.2f ms: ratio %.1f\n", gameMedian * 1e3,
                catMedian * 1e3, gameMedian / catMedian);
    return 0;
}
