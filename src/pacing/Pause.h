#pragma once

#include "game/Game.h"

namespace pewscramble {

// The pause lengths F2 switches between: console steps per unit of pause.
inline constexpr int shortPause = 200;
inline constexpr int longPause = 1300;

// The game's only pause: units times the pause length in console steps.
void pause(Game& game, int units);

} // namespace pewscramble
