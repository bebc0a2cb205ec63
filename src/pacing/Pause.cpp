#include "pacing/Pause.h"

namespace pewscramble {

void pause(Game& game, int units) {
    // The length is fixed when the pause begins; F2 during it changes later pauses.
    game.console().pause(static_cast<long>(units) * game.state().pauseLength);
}

} // namespace pewscramble
