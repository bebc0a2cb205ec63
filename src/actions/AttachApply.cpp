#include "shell/Game.h"

namespace pewscramble {

std::optional<Entry> Game::handleAttach() {
    return std::nullopt;
}

std::optional<Entry> Game::handleApply() {
    return std::nullopt;
}

} // namespace pewscramble
