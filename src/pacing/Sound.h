#pragma once

#include "game/Game.h"

#include <string_view>

namespace pewscramble {

// Plays a tune of the catalogue (pacing/Tunes.h) unless F1 has the sound off.
void playIfSoundOn(Game& game, std::string_view tune);

// The falling tones and the low note of the litter-box collapse, unless the
// sound is off.
void collapseSound(Game& game);

} // namespace pewscramble
