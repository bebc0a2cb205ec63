#pragma once

#include "game/Game.h"

namespace pewscramble {

// The story and the seven instruction pages, each turned by its letter.
Entry showInstructions(Game& game);

} // namespace pewscramble
