#include "shell/Game.h"

namespace pewscramble {

std::optional<Entry> Game::handlePush() {
    return std::nullopt;
}

Entry Game::garageFireEnding() {
    return Entry::playAgain;
}

} // namespace pewscramble
