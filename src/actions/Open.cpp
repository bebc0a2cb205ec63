#include "shell/Game.h"

namespace pewscramble {

std::optional<Entry> Game::handleOpen() {
    return std::nullopt;
}

} // namespace pewscramble
