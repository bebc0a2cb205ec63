#include "shell/Game.h"

namespace pewscramble {

std::optional<Entry> Game::handleSwitch() {
    return std::nullopt;
}

std::optional<Entry> Game::handleSit() {
    return std::nullopt;
}

std::optional<Entry> Game::handleUse() {
    return std::nullopt;
}

Entry Game::sleepEnding() {
    return Entry::playAgain;
}

} // namespace pewscramble
