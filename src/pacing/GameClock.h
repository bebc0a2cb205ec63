#pragma once

#include "game/Game.h"

namespace pewscramble {

// Notes the start of a game on both clocks, and its deadline the game's time
// limit on by the local clock, across midnight if need be.
void startClock(Game& game);

// True once the game's time is up: more of it has passed on the steady clock
// than the limit allows (as much as the limit, for a deadline past midnight).
bool checkTimeLimit(Game& game);

// The minutes since the game started, by the steady clock, never negative.
// Before the first game: the minutes since midnight by the local clock.
float computeElapsedMinutes(Game& game);

} // namespace pewscramble
