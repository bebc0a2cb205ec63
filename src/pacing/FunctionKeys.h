#pragma once

#include "game/Game.h"

namespace pewscramble {

// Installs and enables the handlers of F1 to F3 on the game's console.
void installFunctionKeys(Game& game);

// F1: the sound off or on again.
void toggleSound(Game& game);
// F2: short or long pauses.
void togglePauseLength(Game& game);
// F3: both settings and the minutes played.
void showStatus(Game& game);

} // namespace pewscramble
