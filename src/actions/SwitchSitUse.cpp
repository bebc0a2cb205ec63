#include "actions/Handlers.h"
#include "endings/Endings.h"
#include "pacing/Pause.h"
#include "world/Carrying.h"

namespace pewscramble {

// SWITCH: the garage has a working ceiling light, the pitch black room not.
std::optional<Entry> handleSwitch(Game& game) {
    Console& out = game.console();
    GameState& s = game.state();
    WorldTables& w = game.world();
    const std::string& noun = s.nounText;
    if (noun == "LIGHT" && s.at(squares::blackRoom)) {
        printMessage(game,
                     "THE LIGHT IS OUT IN THIS ROOM ... YOU'LL HAVE TO 'USE' SOMETHING ELSE..");
        return std::nullopt;
    }
    if (noun == "LIGHT" && s.at(squares::garage)) {
        s.garageLit = true;
        w.object(ObjectId::button).objDesc =
            "A LOT OF JUNK .. A GARAGE DOOR .. AND A BUTTON FOR THE GARAGE DOOR OPENER.";
        return Entry::describeRoom;
    }
    out.printLine("I DON'T KNOW WHAT YOU MEAN");
    return std::nullopt;
}

// SIT, whatever the noun: the couch is a trap.
std::optional<Entry> handleSit(Game& game) {
    GameState& s = game.state();
    Console& out = game.console();
    if (s.at(squares::denWest)) {
        return couchEnding(game);
    }
    if (s.at(squares::bathroom)) {
        out.printLine("THERE'S NO TIME FOR THAT!");
    } else {
        out.printLine("GET UP... YOUR IN A HURRY");
    }
    return std::nullopt;
}

// USE: the flashlight lights the room it is used in, until the next other room.
std::optional<Entry> handleUse(Game& game) {
    Console& out = game.console();
    GameState& s = game.state();
    const std::string& noun = s.nounText;
    if (noun == "FLASHLIGHT" && carrying(s, "FLASHLIGHT")) {
        out.printLine("OK.. IT'S ON..(FOR NOW)");
        s.flashlightOn = true;
        pause(game, 1);
        return Entry::describeRoomTitle;
    }
    if (noun == "FLASHLIGHT") {
        out.printLine("YOU DON'T HAVE A FLASHLIGHT");
    } else if (noun == "TELEPHONE" && s.at(squares::denEast)) {
        out.printLine("YOU DON'T HAVE TIME");
    } else {
        printMessage(game, "I'M NOT SURE HOW TO USE A " + noun);
    }
    return std::nullopt;
}

} // namespace pewscramble
