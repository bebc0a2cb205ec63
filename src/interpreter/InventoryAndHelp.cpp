#include "game/Game.h"

#include <array>

namespace pewscramble {

void Game::listInventory() {
    int carryingAny = 0;
    std::array<std::string, 3> carriedDesc = {"*", "*", "*"};
    for (std::size_t i = 0; i < state_.inventory.size(); ++i) {
        if (state_.inventory[i] == "*") {
            continue;
        }
        for (const ObjectRecord& object : world_.objects) {
            if (state_.inventory[i] == object.objNoun) {
                carriedDesc[i] = object.objDesc;
                carryingAny = 1;
            }
        }
    }
    if (carryingAny == 0) {
        console_.printLine("YOU ARE NOT CARRYING ANYTHING");
        return;
    }
    console_.printLine("YOU ARE CARRYING :");
    for (const std::string& desc : carriedDesc) {
        if (desc != "*") {
            console_.printLine(desc);
        }
    }
    console_.printLine("");
}

void Game::showHelp() {
    if (at(1, 3)) {
        console_.printLine("THINK.. WHAT'S USUALLY IN HERE? --AND  THEN  LOOK AT EVERYTHING.");
    } else {
        console_.printLine("SORRY.. NO HELP HERE.");
    }
}

} // namespace pewscramble
