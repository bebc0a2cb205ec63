#include "actions/Handlers.h"
#include "endings/Endings.h"
#include "world/Carrying.h"

namespace pewscramble {

// EAT: only carried donuts can be eaten, and they end the game.
std::optional<Entry> handleEat(Game& game) {
    if (!carrying(game.state(), "DONUTS")) {
        game.console().printLine("YOU DON'T HAVE ANY DONUTS");
        return std::nullopt;
    }
    return jellyEnding(game);
}

// DRINK: the coffee in the carried cup keeps the player awake, once.
std::optional<Entry> handleDrink(Game& game) {
    GameState& s = game.state();
    if (carrying(s, "CUP") && !s.coffeeDrunk) {
        s.coffeeDrunk = true;
        printMessage(game, "THAT WAS GOOD ... NOW YOU'RE WIDE AWAKE");
        game.world().object(ObjectId::cup).objDesc = "AN EMPTY COFFEE CUP";
        return std::nullopt;
    }
    game.console().printLine("YOU HAVEN'T GOT ANYTHING ");
    game.console().printLine("TO DRINK.");
    return std::nullopt;
}

} // namespace pewscramble
