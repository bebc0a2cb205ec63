/*
 * Reads the exit letters that describeRoom stored in roomExits, both to list the open directions
 * and to let a move through. A move changes only the player's coordinate and returns describeRoom,
 * which then reads the exits of the new square; a refusal returns to the prompt.
 */
#include "rooms/Movement.h"

namespace pewscramble {

namespace {

// The exit letter at position index (0 north, 1 south, 2 east, 3 west).
bool hasExit(const std::string& exits, std::size_t index, char letter) {
    // The size test comes first, so an exits text shorter than four characters just has fewer
    // exits.
    return exits.size() > index && exits[index] == letter;
}

} // namespace

Entry exitsLine(Game& game) {
    Console& out = game.console();
    out.printLine("POSSIBLE DIRECTIONS :");
    const std::string& exits = game.state().roomExits;
    // For example, the exits "N E " print as "NORTH EAST ".
    if (hasExit(exits, 0, 'N')) {
        out.print("NORTH ");
    }
    if (hasExit(exits, 1, 'S')) {
        out.print("SOUTH ");
    }
    if (hasExit(exits, 2, 'E')) {
        out.print("EAST ");
    }
    if (hasExit(exits, 3, 'W')) {
        out.print("WEST ");
    }
    out.printLine("");
    out.printLine(std::string(77, '*'));
    return Entry::promptForCommand;
}

namespace {

// Steps one square along coordinate when the exit at index is open.
Entry move(Game& game, std::size_t index, char letter, int& coordinate, int by) {
    if (!hasExit(game.state().roomExits, index, letter)) {
        game.console().printLine("YOU CAN'T GO THAT WAY");
        return Entry::promptForCommand;
    }
    // coordinate refers to posRow or posCol in the game state itself.
    coordinate += by;
    return Entry::describeRoom;
}

} // namespace

Entry moveNorth(Game& game) {
    return move(game, 0, 'N', game.state().posRow, +1);
}
Entry moveSouth(Game& game) {
    return move(game, 1, 'S', game.state().posRow, -1);
}
Entry moveEast(Game& game) {
    return move(game, 2, 'E', game.state().posCol, +1);
}
Entry moveWest(Game& game) {
    return move(game, 3, 'W', game.state().posCol, -1);
}

} // namespace pewscramble
