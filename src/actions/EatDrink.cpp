#include "shell/Game.h"

namespace pewscramble {

std::optional<Entry> Game::handleEat() {
    return std::nullopt;
}

std::optional<Entry> Game::handleDrink() {
    return std::nullopt;
}

Entry Game::jellyEnding() {
    return Entry::playAgain;
}

} // namespace pewscramble
