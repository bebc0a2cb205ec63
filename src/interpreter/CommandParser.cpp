/*
 * Runs one turn at the prompt: asks, checks the time, reads a line and takes it as a one-word
 * command or as a verb and a noun. The two words are looked up in the world's tables, and the
 * verb's code, if the noun's codes contain it, picks the handler that acts. A refused line returns
 * Entry::promptForCommand, so asking again goes through the program's loop and not through a loop
 * here.
 */
#include "interpreter/CommandParser.h"

#include "actions/VerbTable.h"
#include "endings/Endings.h"
#include "interpreter/OneWordCommands.h"
#include "pacing/GameClock.h"

#include <algorithm>

namespace pewscramble {

namespace {

std::string_view firstThree(std::string_view word) {
    return word.substr(0, 3);
}

} // namespace

Entry promptForCommand(Game& game) {
    Console& out = game.console();
    GameState& s = game.state();
    const WorldTables& w = game.world();
    out.printLine("WHAT DO YOU WANT TO DO  ");
    if (checkTimeLimit(game)) {
        return timeOutEnding(game);
    }
    std::optional<std::string> typed = out.readLine("");
    if (!typed) {
        return Entry::goodbye;
    }
    s.commandLine = std::move(*typed);
    // Every line read counts, even an empty one; at 2 the line is dropped unparsed.
    ++s.litterTurns;
    if (s.litterTurns == 2) {
        return litterEnding(game);
    }

    const std::string& line = s.commandLine;
    if (line.empty()) {
        return Entry::promptForCommand;
    }
    if (const auto command = oneWordCommandFor(line)) {
        return command->answer(game);
    }

    const auto spaceCount = std::count(line.begin(), line.end(), ' ');
    const std::size_t spacePos = line.rfind(' ');
    if (spaceCount == 0) {
        out.printLine("          ---WHAT?---");
        return Entry::promptForCommand;
    }
    if (spaceCount > 1) {
        out.printLine("ONLY TWO WORDS PLEASE");
        return Entry::promptForCommand;
    }
    // Exactly one blank is left at this point, so rfind found the only one.
    s.verbText = line.substr(0, spacePos);
    s.nounText = line.substr(spacePos + 1);
    if (s.verbText == "KILL") {
        out.printLine("");
        out.printLine("THOU SHALT NOT!");
        out.printLine("");
        return Entry::promptForCommand;
    }

    // The star stands for no match, so no table entry can use it as its code. The search runs on
    // after a hit: of two entries with the same word, the last wins.
    std::string matchedCode = "*";
    for (const VerbEntry& verb : w.verbs) {
        if (firstThree(s.verbText) == verb.verbWord) {
            matchedCode = verb.verbCode;
        }
    }
    if (matchedCode == "*") {
        out.printLine("I DON'T RECOGNIZE THE VERB");
        return Entry::promptForCommand;
    }
    std::string matchedNounCodes = "*";
    for (const NounEntry& noun : w.nouns) {
        if (firstThree(s.nounText) == noun.nounWord) {
            matchedNounCodes = noun.nounVerbs;
        }
    }
    if (matchedNounCodes == "*") {
        printMessage(game, "I DON'T KNOW WHAT A " + s.nounText + " IS");
        return Entry::promptForCommand;
    }
    if (matchedNounCodes.find(matchedCode) == std::string::npos) {
        printMessage(game, "I DON'T KNOW HOW TO " + s.verbText + " A " + s.nounText);
        return Entry::promptForCommand;
    }

    if (const auto handler = handlerFor(matchedCode.front())) {
        if (std::optional<Entry> next = (*handler)(game)) {
            return *next;
        }
    }
    // Cleared before returning, or the next command would describe the room again.
    if (s.redescribeRoom) {
        s.redescribeRoom = false;
        return Entry::describeRoom;
    }
    return Entry::promptForCommand;
}

} // namespace pewscramble
