/*
 * Drives the whole program as a loop over entry points. Each routine that step calls returns the
 * Entry to run next, and step turns that value into the matching call, until goodbye returns
 * Entry::end.
 */
#include "shell/Program.h"

#include "interpreter/CommandParser.h"
#include "rooms/RoomDescription.h"
#include "shell/Instructions.h"
#include "shell/StartUp.h"

namespace pewscramble {

Entry step(Game& game, Entry at) {
    // There is no default, so compilers that check switches over an enum can warn when a new Entry
    // has no case.
    switch (at) {
    case Entry::programStart:
        return programStart(game);
    case Entry::loadWorld:
        return loadWorldData(game);
    case Entry::awaitSpaceBar:
        return awaitSpaceBar(game);
    case Entry::welcome:
        return welcome(game);
    case Entry::instructions:
        return showInstructions(game);
    case Entry::gameStart:
        return gameStart(game);
    case Entry::describeRoom:
        return describeRoom(game);
    case Entry::describeRoomTitle:
        return describeRoomTitle(game);
    case Entry::describeRoomContents:
        return describeRoomContents(game);
    case Entry::promptForCommand:
        return promptForCommand(game);
    case Entry::playAgain:
        return playAgain(game);
    case Entry::restart:
        return restart(game);
    case Entry::goodbye:
        return goodbye(game);
    case Entry::end:
        break;
    }
    return Entry::end;
}

void runFrom(Game& game, Entry from) {
    for (Entry at = from; at != Entry::end; at = step(game, at)) {
    }
}

void playProgram(Console& console, TimeLimit limit) {
    // One Game serves all replays, so restart can leave restartFlag in its state for
    // loadWorldData.
    Game game(console, limit);
    runFrom(game, Entry::programStart);
}

} // namespace pewscramble
