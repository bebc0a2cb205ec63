#pragma once

#include "game/Game.h"

namespace pewscramble {

// The room description's three entry points, each going on to the next:
// the player's map cell read (exits and room number), the room's title
// looked up (stepping outside ends the game here), then the visible objects,
// the two lines "YOU ARE ..." and "YOU SEE...", the room events and the
// exits line.
Entry describeRoom(Game& game);
Entry describeRoomTitle(Game& game);
Entry describeRoomContents(Game& game);

} // namespace pewscramble
