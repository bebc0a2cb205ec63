#include "game/Game.h"

namespace pewscramble {

namespace {
constexpr int garageCol = 6;
constexpr int garageRow = 1;
constexpr int notBleeding = 9; // the cat-bite counter's resting value
} // namespace

std::optional<Entry> Game::handleAttach() {
    if (!carrying("WIRE")) {
        console_.printLine("YOU DON'T HAVE A WIRE.");
        return std::nullopt;
    }
    if (!at(garageCol, garageRow) || state_.nounText != "WIRE") {
        console_.printLine("I DON'T UNDERSTAND");
        return std::nullopt;
    }

    // Fastened to the button, the wire leaves the slots and lies in the garage.
    state_.wireState = 1;
    console_.printLine("OK.. IT'S ON THERE");
    for (auto& slot : state_.inventory) {
        if (slot != "WIRE") {
            continue;
        }
        slot = std::string("*"); // a temporary: gcc 12 misreads a plain assignment here
        for (auto& object : world_.objects) {
            if (object.objNoun == "WIRE") {
                object.objCol = state_.posCol;
                object.objRow = state_.posRow;
            }
        }
    }
    return std::nullopt;
}

// The noun is not looked at: any word the parser let through applies the bandaid.
std::optional<Entry> Game::handleApply() {
    if (!carrying("BANDAID")) {
        console_.printLine("YOU DON'T HAVE ONE");
        return std::nullopt;
    }
    printMessage("THAT'S MUCH BETTER. I THINK YOU'LL BE FINE NOW");
    state_.bleeding = notBleeding;
    return std::nullopt;
}

} // namespace pewscramble
