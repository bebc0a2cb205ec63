#pragma once

#include "game/Game.h"

namespace pewscramble {

// "POSSIBLE DIRECTIONS :" with the room's exits, then the prompt.
Entry exitsLine(Game& game);

// N, S, E and W: one square on when the room has that exit, else a refusal.
Entry moveNorth(Game& game);
Entry moveSouth(Game& game);
Entry moveEast(Game& game);
Entry moveWest(Game& game);

} // namespace pewscramble
