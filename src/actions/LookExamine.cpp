#include "shell/Game.h"

namespace pewscramble {

std::optional<Entry> Game::handleLook() {
    return std::nullopt;
}

} // namespace pewscramble
