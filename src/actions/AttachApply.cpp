#include "actions/Handlers.h"
#include "world/Carrying.h"

namespace pewscramble {

// ATTACH: the wire goes onto the garage-door button, and stays there.
std::optional<Entry> handleAttach(Game& game) {
    Console& out = game.console();
    GameState& s = game.state();
    if (!carrying(s, "WIRE")) {
        out.printLine("YOU DON'T HAVE A WIRE.");
        return std::nullopt;
    }
    if (!s.at(squares::garage) || s.nounText != "WIRE") {
        out.printLine("I DON'T UNDERSTAND");
        return std::nullopt;
    }
    s.wireAttached = true;
    out.printLine("OK.. IT'S ON THERE");
    dropHere(s, game.world(), "WIRE");
    return std::nullopt;
}

// APPLY: the noun is not looked at; any word the parser let through applies
// the bandaid.
std::optional<Entry> handleApply(Game& game) {
    GameState& s = game.state();
    if (!carrying(s, "BANDAID")) {
        game.console().printLine("YOU DON'T HAVE ONE");
        return std::nullopt;
    }
    printMessage(game, "THAT'S MUCH BETTER. I THINK YOU'LL BE FINE NOW");
    s.bleeding = bleedingAtRest;
    return std::nullopt;
}

} // namespace pewscramble
