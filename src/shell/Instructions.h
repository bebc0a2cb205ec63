#pragma once

#include "game/Game.h"
#include "game/TimeLimit.h"

#include <string>

namespace pewscramble {

// The story and the seven instruction pages, each turned by its letter.
Entry showInstructions(Game& game);

// The hints page's line that tells the player how many minutes he has.
std::string timeLimitLine(TimeLimit limit);

} // namespace pewscramble
