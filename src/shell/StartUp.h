#pragma once

#include "game/Game.h"

#include <string_view>

namespace pewscramble {

// The program's start, the start of each game and the way out.
Entry programStart(Game& game);  // the opening notice
Entry loadWorldData(Game& game); // empty slots and a fresh world
Entry awaitSpaceBar(Game& game);
Entry welcome(Game& game); // function keys, welcome screen, instructions question
Entry gameStart(Game& game);
Entry playAgain(Game& game);
Entry restart(Game& game); // "ONE MOMENT PLEASE" and a fresh load
Entry goodbye(Game& game);

// Polls until the given key is pressed; false if input ended first.
bool waitForLetter(Game& game, std::string_view letter);

} // namespace pewscramble
