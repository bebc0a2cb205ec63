#include "game/Game.h"
#include "pacing/Tunes.h"

#include <array>
#include <string_view>

namespace pewscramble {

namespace {
constexpr int cupObject = 7;

// The four lines of each animation picture: the word slides one column right.
constexpr std::array<std::string_view, 4> singleJelly = {
    "                        JELLY!",
    "                         JELLY!",
    "                          JELLY!",
    "                           JELLY!",
};
constexpr std::array<std::string_view, 4> doubleJelly = {
    "                        JELLY!         JELLY!",
    "                         JELLY!         JELLY!",
    "                          JELLY!         JELLY!",
    "                           JELLY!         JELLY!",
};
constexpr std::string_view firstJelly = "                                JELLY!";
} // namespace

// EAT: only carried donuts can be eaten, and they end the game.
std::optional<Entry> Game::handleEat() {
    if (!carrying("DONUTS")) {
        console().printLine("YOU DON'T HAVE ANY DONUTS");
        return std::nullopt;
    }
    return jellyEnding();
}

Entry Game::jellyEnding() {
    console().clearScreen();
    console().printLine(firstJelly);
    busyWait(1);
    for (std::size_t i = 0; i < singleJelly.size(); ++i) {
        console().printLine(singleJelly[i]);
        playIfSoundOn(tunes::jellyTune[i]);
    }
    console().clearScreen();
    console().printLine(firstJelly);
    for (std::size_t i = 0; i < doubleJelly.size(); ++i) {
        console().printLine(doubleJelly[i]);
        playIfSoundOn(tunes::jellyTune[singleJelly.size() + i]);
    }
    console().printLine("");
    console().printLine("                          THEY WERE JELLY DONUTS");
    playIfSoundOn(tunes::jellyTune[8]);
    busyWait(2);
    console().printLine("                          ....MESSY JELLY DONUTS");
    busyWait(2);
    console().printLine("");
    printMessage("YOU HAD TO GO AND CHANGE YOUR CLOTHES, AND THAT MADE YOU VERY VERY LATE FOR "
                 "CHURCH. YOU LOSE.");
    return Entry::playAgain;
}

// DRINK: the coffee in the carried cup keeps the player awake, once.
std::optional<Entry> Game::handleDrink() {
    if (carrying("CUP") && state().coffeeDrunk == 0) {
        state().coffeeDrunk = 1;
        printMessage("THAT WAS GOOD ... NOW YOU'RE WIDE AWAKE");
        world().object(cupObject).objDesc = "AN EMPTY COFFEE CUP";
        return std::nullopt;
    }
    console().printLine("YOU HAVEN'T GOT ANYTHING ");
    console().printLine("TO DRINK.");
    return std::nullopt;
}

} // namespace pewscramble
