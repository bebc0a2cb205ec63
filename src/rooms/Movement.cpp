/*
 * Walking works from the exits text that describeRoom stored for the player's square: the exits
 * line prints it, and a step checks it before changing a coordinate and going on to describe the
 * new room.
 */
#include "rooms/Movement.h"

namespace pewscramble {

Entry exitsLine(Game& game) {
    Console& out = game.console();
    out.printLine("POSSIBLE DIRECTIONS :");
    const std::string& exits = game.state().roomExits;
    if (hasExit(exits, Exit::north)) {
        out.print("NORTH ");
    }
    if (hasExit(exits, Exit::south)) {
        out.print("SOUTH ");
    }
    if (hasExit(exits, Exit::east)) {
        out.print("EAST ");
    }
    if (hasExit(exits, Exit::west)) {
        out.print("WEST ");
    }
    out.printLine("");
    out.printLine(std::string(77, '*'));
    return Entry::promptForCommand;
}

namespace {

// Steps one square along coordinate when the room has the exit open.
Entry move(Game& game, Exit exit, int& coordinate, int by) {
    // The exits held here are those of the square being left; describeRoom replaces them after the
    // step. A refused step leaves the coordinate alone and skips the description.
    if (!hasExit(game.state().roomExits, exit)) {
        game.console().printLine("YOU CAN'T GO THAT WAY");
        return Entry::promptForCommand;
    }
    coordinate += by;
    return Entry::describeRoom;
}

} // namespace

Entry moveNorth(Game& game) {
    return move(game, Exit::north, game.state().posRow, +1);
}
Entry moveSouth(Game& game) {
    return move(game, Exit::south, game.state().posRow, -1);
}
Entry moveEast(Game& game) {
    return move(game, Exit::east, game.state().posCol, +1);
}
Entry moveWest(Game& game) {
    return move(game, Exit::west, game.state().posCol, -1);
}

} // namespace pewscramble
