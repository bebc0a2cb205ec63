#pragma once

#include "game/Game.h"

namespace pewscramble {

// INV: the descriptions of what the three slots hold.
void listInventory(Game& game);

// HELP: a hint in the bathroom, nothing anywhere else.
void showHelp(Game& game);

} // namespace pewscramble
