/*
 * Answers two commands by printing alone; the game state is read, not changed. Inventory slots
 * hold object nouns, which are looked up in the object table for their descriptions, while the
 * help text depends on the player's square.
 */
#include "interpreter/InventoryAndHelp.h"

#include <array>

namespace pewscramble {

void listInventory(Game& game) {
    Console& out = game.console();
    GameState& s = game.state();
    WorldTables& w = game.world();
    int carryingAny = 0;
    // Indexed by slot, so it must have at least as many places as s.inventory; an asterisk marks a
    // slot with nothing to print.
    std::array<std::string, 3> carriedDesc = {"*", "*", "*"};
    for (std::size_t i = 0; i < s.inventory.size(); ++i) {
        if (s.inventory[i] == "*") {
            continue;
        }
        for (const ObjectRecord& object : w.objects) {
            if (s.inventory[i] == object.objNoun) {
                carriedDesc[i] = object.objDesc;
                carryingAny = 1;
            }
        }
    }
    if (carryingAny == 0) {
        out.printLine("YOU ARE NOT CARRYING ANYTHING");
        return;
    }
    out.printLine("YOU ARE CARRYING :");
    for (const std::string& desc : carriedDesc) {
        if (desc != "*") {
            out.printLine(desc);
        }
    }
    out.printLine("");
}

void showHelp(Game& game) {
    GameState& s = game.state();
    Console& out = game.console();
    if (s.at(squares::bathroom)) {
        out.printLine("THINK.. WHAT'S USUALLY IN HERE? --AND  THEN  LOOK AT EVERYTHING.");
    } else {
        out.printLine("SORRY.. NO HELP HERE.");
    }
}

} // namespace pewscramble
