#include "game/Game.h"
#include "pacing/Tunes.h"

namespace pewscramble {

void Game::playIfSoundOn(std::string_view tune) {
    if (state_.soundOff == 0) {
        console_.playTune(tune);
    }
}

void Game::collapseSound() {
    if (state_.soundOff != 0) {
        return;
    }
    for (int frequency = 370; frequency >= 37; frequency -= 37) {
        console_.tone(frequency, 1);
    }
    console_.playTune(tunes::lowNote);
}

} // namespace pewscramble
