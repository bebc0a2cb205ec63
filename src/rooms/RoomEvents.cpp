/*
 * These events hang on two counters that carry over from one room description to the next.
 * lightRoom has to run before the title and the visible list are printed, since it may replace
 * both, and before catBite, which tests the visit count it raises.
 */
#include "rooms/RoomEvents.h"

#include "endings/Endings.h"
#include "pacing/Pause.h"
#include "rooms/Movement.h"

namespace pewscramble {

void lightRoom(Game& game) {
    GameState& s = game.state();
    if (s.at(squares::garage) && s.garageLit) {
        s.roomTitle = "IN THE GARAGE";
    }
    if (!s.at(squares::blackRoom)) {
        s.litBlackRoomVisits = 0;
        s.flashlightOn = false;
    } else if (s.flashlightOn) {
        s.roomTitle = "IN THE BLUE ROOM";
        game.world().object(ObjectId::desk).objDesc = " A LARGE DESK WITH A DRAWER";
        // The first lit description makes this 1, the one value catBite acts on; leaving the room
        // resets it.
        ++s.litBlackRoomVisits;
    } else {
        s.roomTitle = "IN A PITCH BLACK ROOM";
        s.visibleList = " NOTHING";
    }
}

void startLitterCount(Game& game) {
    GameState& s = game.state();
    s.litterTurns = s.at(squares::denEast) ? 0 : litterTurnsElsewhere;
}

void catBite(Game& game) {
    GameState& s = game.state();
    if (s.litBlackRoomVisits != 1) {
        return;
    }
    Console& out = game.console();
    out.printLine("SUDDENLY");
    pause(game, 2);
    out.printLine("THE CAT JUMPS OUT FROM BEHIND");
    out.printLine("A CURTAIN AND BITES YOUR FEET.... ");
    out.printLine("");
    out.printLine("IF YOU DON'T APPLY A BANDAGE");
    out.printLine("IMMEDIATELY YOUR GOING TO PASS OUT !!");
    // afterRoomDescribed raises this to 1 in the same description; unless something changes it,
    // the next description reaches 2 and ends the game.
    s.bleeding = 0;
    out.printLine("");
}

Entry afterRoomDescribed(Game& game) {
    GameState& s = game.state();
    ++s.bleeding;
    if (s.bleeding == 2) {
        return passOutEnding(game);
    }
    if (s.at(squares::masterBedroom) && !s.coffeeDrunk) {
        return bedroomEnding(game);
    }
    return exitsLine(game);
}

} // namespace pewscramble
