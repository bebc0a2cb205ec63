#include "pacing/Pause.h"

namespace pewscramble {

void busyWait(Game& game, int multiplier) {
    // The length is fixed when the pause begins; F2 during it changes later pauses.
    const long steps = static_cast<long>(multiplier) * game.state().delayCount;
    for (long i = 0; i < steps; ++i) {
        game.console().pauseStep();
    }
}

} // namespace pewscramble
