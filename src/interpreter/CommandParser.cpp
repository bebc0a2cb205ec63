#include "game/Game.h"

#include <algorithm>
#include <array>

namespace pewscramble {

namespace {

using Handler = std::optional<Entry> (Game::*)();

// The handler of each verb code, "A" to "P".
constexpr std::array<Handler, 16> handlers = {
    &Game::handleTake,   &Game::handleDrop,  &Game::handleLook,  &Game::handleOpen,
    &Game::handleAttach, &Game::handleApply, &Game::handlePush,  &Game::handlePlay,
    &Game::handleFlush,  &Game::handleRead,  &Game::handleBreak, &Game::handleSwitch,
    &Game::handleSit,    &Game::handleUse,   &Game::handleEat,   &Game::handleDrink,
};

std::string_view firstThree(std::string_view word) {
    return word.substr(0, 3);
}

} // namespace

Entry Game::promptForCommand() {
    GameState& s = state_;
    console_.printLine("WHAT DO YOU WANT TO DO  ");
    if (checkTimeLimit()) {
        return timeOutEnding();
    }
    std::optional<std::string> typed = console_.readLine("");
    if (!typed) {
        return Entry::goodbye;
    }
    s.commandLine = std::move(*typed);
    ++s.litterTurns;
    if (s.litterTurns == 2) {
        return litterEnding();
    }

    const std::string& line = s.commandLine;
    if (line == "N") {
        return moveNorth();
    }
    if (line == "S") {
        return moveSouth();
    }
    if (line == "E") {
        return moveEast();
    }
    if (line == "W") {
        return moveWest();
    }
    if (line == "LOOK") {
        return Entry::describeRoomContents;
    }
    if (line == "HELP") {
        showHelp();
        return Entry::promptForCommand;
    }
    if (line == "PRAY") {
        console_.printLine("'LET PATIENCE HAVE HER PERFECT");
        console_.printLine(" WORK, THAT YOU MAY BE PERFECT");
        console_.printLine(" AND ENTIRE, WANTING NOTHING.'");
        console_.printLine("                    JAMES 1:4");
        return Entry::promptForCommand;
    }
    if (line == "QUIT") {
        return Entry::goodbye;
    }
    if (line.empty()) {
        return Entry::promptForCommand;
    }
    if (firstThree(line) == "INV") {
        listInventory();
        return Entry::promptForCommand;
    }

    const auto spaceCount = std::count(line.begin(), line.end(), ' ');
    const std::size_t spacePos = line.rfind(' ');
    if (spaceCount == 0) {
        console_.printLine("          ---WHAT?---");
        return Entry::promptForCommand;
    }
    if (spaceCount > 1) {
        console_.printLine("ONLY TWO WORDS PLEASE");
        return Entry::promptForCommand;
    }
    s.verbText = line.substr(0, spacePos);
    s.nounText = line.substr(spacePos + 1);
    if (s.verbText == "KILL") {
        console_.printLine("");
        console_.printLine("THOU SHALT NOT!");
        console_.printLine("");
        return Entry::promptForCommand;
    }

    std::string matchedCode = "*";
    for (const VerbEntry& verb : world_.verbs) {
        if (firstThree(s.verbText) == verb.verbWord) {
            matchedCode = verb.verbCode;
        }
    }
    if (matchedCode == "*") {
        console_.printLine("I DON'T RECOGNIZE THE VERB");
        return Entry::promptForCommand;
    }
    std::string matchedNounCodes = "*";
    for (const NounEntry& noun : world_.nouns) {
        if (firstThree(s.nounText) == noun.nounWord) {
            matchedNounCodes = noun.nounVerbs;
        }
    }
    if (matchedNounCodes == "*") {
        printMessage("I DON'T KNOW WHAT A " + s.nounText + " IS");
        return Entry::promptForCommand;
    }
    if (matchedNounCodes.find(matchedCode) == std::string::npos) {
        printMessage("I DON'T KNOW HOW TO " + s.verbText + " A " + s.nounText);
        return Entry::promptForCommand;
    }

    const auto handlerIndex = static_cast<std::size_t>(matchedCode.front() - 'A');
    if (std::optional<Entry> next = (this->*handlers.at(handlerIndex))()) {
        return *next;
    }
    if (s.redescribeRoom == 1) {
        s.redescribeRoom = 0;
        return Entry::describeRoom;
    }
    return Entry::promptForCommand;
}

} // namespace pewscramble
