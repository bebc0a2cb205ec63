/*
 * Keeps the text in the shared state, where the printer consumes it.
 */
#include "game/Game.h"

#include "console/MessagePrinter.h"

namespace pewscramble {

void printMessage(Game& game, std::string text) {
    game.state().message = std::move(text);
    runMessagePrinter(game.console(), game.state().message);
}

} // namespace pewscramble
