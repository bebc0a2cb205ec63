#pragma once

#include "game/Game.h"

#include <optional>
#include <span>
#include <string_view>

namespace pewscramble {

// A command of one word, answered before the line is split into a verb and
// a noun.
struct OneWordCommand {
    std::string_view word;
    // Any line that begins with the word is the command (INV: INVENTORY and
    // INV followed by anything); otherwise only the word alone.
    bool anyEnding;
    Entry (*answer)(Game& game);
};

// Every one-word command, in the order --help names them.
std::span<const OneWordCommand> oneWordCommands();

// The first one-word command that the typed line is, if any.
std::optional<OneWordCommand> oneWordCommandFor(std::string_view line);

} // namespace pewscramble
