/*
 * Checks soundOff at each call, before any sound starts.
 */
#include "pacing/Sound.h"

#include "pacing/Tunes.h"

namespace pewscramble {

void playIfSoundOn(Game& game, std::string_view tune) {
    if (game.state().soundOff == 0) {
        game.console().playTune(tune);
    }
}

void collapseSound(Game& game) {
    if (game.state().soundOff != 0) {
        return;
    }
    // Ten tones, from 370 down to 37; the next value, 0, ends the loop.
    for (int frequency = 370; frequency >= 37; frequency -= 37) {
        game.console().tone(frequency, 1);
    }
    game.console().playTune(tunes::lowNote);
}

} // namespace pewscramble
