// Time from the goodbye to the end of the process: the game is started on a
// pseudo-terminal and typed the space bar, N to the instructions question and
// QUIT at the prompt; the time runs from the goodbye's line on the screen
// until the process has ended (the sound output closed). The environment
// (SDL_AUDIODRIVER, PEWSCRAMBLE_SDL_LIBRARY) chooses an audio device or none.
//   exit_time GAME [RUNS]
#include "Median.h"
#include "PtyChild.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s GAME [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 11;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        bench::PtyChild game({argv[1], nullptr});
        if (!game.valid() || !game.waitFor("PRESS <SPACE BAR>")) {
            std::fprintf(stderr, "the game did not show its notice\n");
            return 1;
        }
        game.type(" ");
        if (!game.waitFor("DO YOU NEED INSTRUCTIONS")) {
            std::fprintf(stderr, "the game did not ask for instructions\n");
            return 1;
        }
        game.type("NQUIT\r");
        if (!game.waitFor("GOODBYE, AND GOD BLESS!")) {
            std::fprintf(stderr, "the game did not say goodbye\n");
            return 1;
        }
        const auto goodbye = bench::PtyChild::Clock::now();
        game.waitForExit();
        times.push_back(
            std::chrono::duration<double>(bench::PtyChild::Clock::now() - goodbye).count());
    }
    std::printf("median %.2f ms over %d runs\n", bench::median(times) * 1e3, runs);
    return 0;
}
