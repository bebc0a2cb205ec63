#include "game/Game.h"

namespace pewscramble {

namespace {

// The exit letter at position index (0 north, 1 south, 2 east, 3 west).
bool hasExit(const std::string& exits, std::size_t index, char letter) {
    return exits.size() > index && exits[index] == letter;
}

} // namespace

Entry Game::exitsLine() {
    console_.printLine("POSSIBLE DIRECTIONS :");
    const std::string& exits = state_.roomExits;
    if (hasExit(exits, 0, 'N')) {
        console_.print("NORTH ");
    }
    if (hasExit(exits, 1, 'S')) {
        console_.print("SOUTH ");
    }
    if (hasExit(exits, 2, 'E')) {
        console_.print("EAST ");
    }
    if (hasExit(exits, 3, 'W')) {
        console_.print("WEST ");
    }
    console_.printLine("");
    console_.printLine(std::string(77, '*'));
    return Entry::promptForCommand;
}

namespace {

Entry move(Game& game, std::size_t index, char letter, int& coordinate, int by) {
    if (!hasExit(game.state().roomExits, index, letter)) {
        game.console().printLine("YOU CAN'T GO THAT WAY");
        return Entry::promptForCommand;
    }
    coordinate += by;
    return Entry::describeRoom;
}

} // namespace

Entry Game::moveNorth() {
    return move(*this, 0, 'N', state_.posRow, +1);
}
Entry Game::moveSouth() {
    return move(*this, 1, 'S', state_.posRow, -1);
}
Entry Game::moveEast() {
    return move(*this, 2, 'E', state_.posCol, +1);
}
Entry Game::moveWest() {
    return move(*this, 3, 'W', state_.posCol, -1);
}

} // namespace pewscramble
