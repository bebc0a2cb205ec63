#include "game/Game.h"

#include "console/MessagePrinter.h"

#include <algorithm>

namespace pewscramble {

void Game::run() {
    for (Entry at = Entry::programStart; at != Entry::end; at = step(at)) {
    }
}

Entry Game::step(Entry at) {
    switch (at) {
    case Entry::programStart:
        return programStart();
    case Entry::loadWorld:
        return loadWorldData();
    case Entry::awaitSpaceBar:
        return awaitSpaceBar();
    case Entry::welcome:
        return welcome();
    case Entry::instructions:
        return showInstructions();
    case Entry::gameStart:
        return gameStart();
    case Entry::describeRoom:
        return describeRoom();
    case Entry::describeRoomTitle:
        return describeRoomTitle();
    case Entry::describeRoomContents:
        return describeRoomContents();
    case Entry::promptForCommand:
        return promptForCommand();
    case Entry::playAgain:
        return playAgain();
    case Entry::restart:
        return restart();
    case Entry::goodbye:
        return goodbye();
    case Entry::end:
        break;
    }
    return Entry::end;
}

void Game::printMessage(std::string text) {
    state_.message = std::move(text);
    runMessagePrinter(console_, state_.message);
}

bool Game::carrying(std::string_view noun) const {
    return std::find(state_.inventory.begin(), state_.inventory.end(), noun) !=
           state_.inventory.end();
}

bool Game::at(int column, int row) const {
    return state_.posCol == column && state_.posRow == row;
}

bool Game::lyingHere(std::string_view noun) const {
    return std::any_of(world_.objects.begin(), world_.objects.end(), [&](const ObjectRecord& o) {
        return o.objNoun == noun && at(o.objCol, o.objRow);
    });
}

} // namespace pewscramble
