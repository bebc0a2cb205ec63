#include "shell/Game.h"

namespace pewscramble {

std::optional<Entry> Game::handleTake() {
    return std::nullopt;
}

std::optional<Entry> Game::handleDrop() {
    return std::nullopt;
}

} // namespace pewscramble
