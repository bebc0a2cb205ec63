#pragma once

#include "game/Game.h"

namespace pewscramble {

// Notes the start of a game on the steady clock, and whether its deadline,
// the time limit on by the local clock, falls past midnight.
void startClock(Game& game);

// True once the game's time is up: more of it has passed on the steady clock
// than the limit allows (as much as the limit, for a deadline past midnight).
bool checkTimeLimit(Game& game);

// The minutes since the game started, by the steady clock, never negative.
// Before the first game: the minutes since midnight by the local clock.
float computeElapsedMinutes(Game& game);

} // namespace pewscramble
