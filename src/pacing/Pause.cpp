#include "pacing/Pause.h"

namespace pewscramble {

void busyWait(Game& game, int multiplier) {
    // The length is fixed when the pause begins; F2 during it changes later pauses.
    game.console().pause(static_cast<long>(multiplier) * game.state().delayCount);
}

} // namespace pewscramble
