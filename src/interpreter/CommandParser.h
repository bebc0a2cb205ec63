#pragma once

#include "game/Game.h"

namespace pewscramble {

// "WHAT DO YOU WANT TO DO", the time check, one line read and answered: a
// one-word command, or a verb and a noun matched on their first three
// letters and handed to the verb's handler.
Entry promptForCommand(Game& game);

} // namespace pewscramble
