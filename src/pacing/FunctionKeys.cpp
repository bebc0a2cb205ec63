#include "game/Game.h"

namespace pewscramble {

namespace {
constexpr int fastLoops = 200;
constexpr int slowLoops = 1300;
} // namespace

void Game::installFunctionKeys() {
    state_.f1Toggle = 0;
    state_.f2Toggle = 0;
    for (int key = 1; key <= 3; ++key) {
        console_.enableFunctionKey(key);
    }
    console_.trapFunctionKey(1, [this] { toggleSound(); });
    console_.trapFunctionKey(2, [this] { toggleLoopSpeed(); });
    console_.trapFunctionKey(3, [this] { showStatus(); });
}

void Game::toggleSound() {
    state_.f1Toggle = state_.f1Toggle == 0 ? 1 : 0;
    state_.soundOff = state_.f1Toggle;
}

void Game::toggleLoopSpeed() {
    state_.f2Toggle = state_.f2Toggle == 0 ? 1 : 0;
    state_.delayCount = state_.f2Toggle == 1 ? slowLoops : fastLoops;
}

void Game::showStatus() {
    console_.printLine("");
    console_.printLine(state_.f1Toggle == 0 ? "F1 = SOUND ON" : "F1 = SOUND OFF");
    console_.printLine(state_.f2Toggle == 0 ? "F2 = FAST LOOPS (BETTER FOR XT'S)"
                                            : "F2 = SLOW LOOPS (BETTER FOR AT'S)");
    const float elapsedMinutes = computeElapsedMinutes();
    console_.print("TIME (MINUTES) = ");
    console_.printUsing("##.##", elapsedMinutes, true);
    console_.printLine("");
}

void Game::busyWait(int multiplier) {
    // The length is fixed when the pause begins; F2 during it changes later pauses.
    const long steps = static_cast<long>(multiplier) * state_.delayCount;
    for (long i = 0; i < steps; ++i) {
        console_.pauseStep();
    }
}

} // namespace pewscramble
