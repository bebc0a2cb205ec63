/*
 * Looks a typed line up in a fixed table that pairs each word with the function answering it. The
 * lookup only hands back the table row; running its answer is left to the caller, and the Entry it
 * returns picks the next step. Some answers print and go back to the prompt, while look and quit
 * print nothing and only choose that step.
 */
#include "interpreter/OneWordCommands.h"

#include "interpreter/InventoryAndHelp.h"
#include "rooms/Movement.h"

#include <algorithm>
#include <array>

namespace pewscramble {

namespace {

Entry look(Game& /*game*/) {
    return Entry::describeRoomContents;
}

Entry inventory(Game& game) {
    listInventory(game);
    return Entry::promptForCommand;
}

Entry help(Game& game) {
    showHelp(game);
    return Entry::promptForCommand;
}

Entry pray(Game& game) {
    Console& out = game.console();
    out.printLine("'LET PATIENCE HAVE HER PERFECT");
    out.printLine(" WORK, THAT YOU MAY BE PERFECT");
    out.printLine(" AND ENTIRE, WANTING NOTHING.'");
    out.printLine("                    JAMES 1:4");
    return Entry::promptForCommand;
}

Entry quit(Game& /*game*/) {
    return Entry::goodbye;
}

constexpr auto table = std::to_array<OneWordCommand>({
    {"N", false, moveNorth},
    {"S", false, moveSouth},
    {"E", false, moveEast},
    {"W", false, moveWest},
    {"LOOK", false, look},
    {"INV", true, inventory},
    {"HELP", false, help},
    {"PRAY", false, pray},
    {"QUIT", false, quit},
});

} // namespace

std::span<const OneWordCommand> oneWordCommands() {
    return table;
}

std::optional<OneWordCommand> oneWordCommandFor(std::string_view line) {
    const auto found = std::find_if(table.begin(), table.end(), [&](const OneWordCommand& c) {
        // The comparison is case-sensitive. INVENTORY matches INV by its beginning, but LOOKS does
        // not match LOOK.
        return c.anyEnding ? line.starts_with(c.word) : line == c.word;
    });
    if (found == table.end()) {
        return std::nullopt;
    }
    return *found;
}

} // namespace pewscramble
