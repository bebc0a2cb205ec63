#pragma once

#include "game/Game.h"

namespace pewscramble {

// What happens in a room while it is described, besides the description.

// The light: the lit garage and the blue room get their own titles, the blue
// room shows its desk and wakes the cat, darkness shows nothing. Outside the
// black room the flashlight goes out and the cat settles.
void lightRoom(Game& game);

// Entering the litter-box room starts the count of its fumes.
void startLitterCount(Game& game);

// The cat's bite, the first time the blue room is described lit.
void catBite(Game& game);

// After the two lines of the description: the bite's bleeding and the
// sleepy bedroom may end the game; otherwise the exits line.
Entry afterRoomDescribed(Game& game);

} // namespace pewscramble
