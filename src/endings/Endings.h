#pragma once

#include "game/Game.h"

namespace pewscramble {

// Every way a game ends but QUIT. Each prints its screen, plays its tune and
// returns where the program goes on: PLAY AGAIN after a loss, the program's
// end after the win and the time-out.

// The player has stepped outside: won with the Bible, lost without it.
Entry exitCheck(Game& game);
Entry winEnding(Game& game);
Entry forgotBibleEnding(Game& game);
// The second command in the litter-box room.
Entry litterEnding(Game& game);
// LOOK MIRROR in the bathroom.
Entry monsterEnding(Game& game);
// The prompt finds the sixteen minutes over.
Entry timeOutEnding(Game& game);
// A room described after the cat's bite without a bandage.
Entry passOutEnding(Game& game);
// The master bedroom before the coffee.
Entry bedroomEnding(Game& game);
// The garage button pushed with the door already open.
Entry garageFireEnding(Game& game);
// SIT in the den, on the couch.
Entry couchEnding(Game& game);
// EAT with the donuts carried.
Entry jellyEnding(Game& game);

} // namespace pewscramble
