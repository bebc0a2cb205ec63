#pragma once

#include "game/Game.h"

namespace pewscramble {

// The pause lengths F2 switches between, in busy-wait steps per unit.
inline constexpr int fastLoops = 200;
inline constexpr int slowLoops = 1300;

// The game's only pause: multiplier times delayCount busy-wait steps.
void busyWait(Game& game, int multiplier);

} // namespace pewscramble
