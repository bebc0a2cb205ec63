#pragma once

#include "game/Game.h"

namespace pewscramble {

// Notes the start of a game and its deadline sixteen minutes on, across
// midnight if need be.
void startClock(Game& game);

// True once the game's time is up. Every comparison reads the clock afresh.
bool checkTimeLimit(Game& game);

// The minutes since the game started, counted across midnight, never
// negative.
float computeElapsedMinutes(Game& game);

} // namespace pewscramble
