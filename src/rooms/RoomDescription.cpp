#include "rooms/RoomDescription.h"

#include "endings/Endings.h"
#include "rooms/RoomEvents.h"

#include <charconv>

namespace pewscramble {

namespace {

// Characters 9 and 10 of a cell as a number; 0 for a cell too short to hold them.
int roomNumberOf(const std::string& cell) {
    if (cell.size() < 10) {
        return 0;
    }
    int number = 0;
    std::from_chars(cell.data() + 8, cell.data() + 10, number);
    return number;
}

// The descriptions of the objects on the player's square, each after a "-".
std::string visibleObjects(const GameState& s, const WorldTables& w) {
    std::string list;
    for (const ObjectRecord& object : w.objects) {
        if (object.lyingOn(s.position())) {
            list += "-" + object.objDesc;
        }
    }
    return list.empty() ? " NOTHING SPECIAL" : list;
}

} // namespace

Entry describeRoom(Game& game) {
    GameState& s = game.state();
    const std::string& cell = game.world().mapCell(s.position());
    s.roomExits = cell.substr(0, 6);
    s.roomNumber = roomNumberOf(cell);
    return Entry::describeRoomTitle;
}

Entry describeRoomTitle(Game& game) {
    GameState& s = game.state();
    s.roomTitle = "IN " + lookupRoomName(game.worldData(), s.roomNumber).value_or("");
    if (s.at(squares::outside)) {
        return exitCheck(game);
    }
    return Entry::describeRoomContents;
}

Entry describeRoomContents(Game& game) {
    GameState& s = game.state();
    s.visibleList = visibleObjects(s, game.world());
    lightRoom(game);
    // A bleeding player sees nothing more: he passes out after it.
    if (s.bleeding != 1) {
        startLitterCount(game);
        game.console().clearScreen();
        printMessage(game, "YOU ARE " + s.roomTitle + ".");
        printMessage(game, "YOU SEE" + s.visibleList + ".");
        catBite(game);
    }
    return afterRoomDescribed(game);
}

} // namespace pewscramble
