#include "shell/Game.h"

namespace pewscramble {

std::optional<Entry> Game::handlePlay() {
    return std::nullopt;
}

std::optional<Entry> Game::handleFlush() {
    return std::nullopt;
}

std::optional<Entry> Game::handleRead() {
    return std::nullopt;
}

std::optional<Entry> Game::handleBreak() {
    return std::nullopt;
}

} // namespace pewscramble
