#include "game/Game.h"
#include "pacing/Tunes.h"

namespace pewscramble {

namespace {
constexpr int buttonObject = 14;
constexpr int garageColumn = 6;
constexpr int garageRow = 1;
} // namespace

// PUSH and PRESS: the lock bar of the sliding door and the garage-door button.
std::optional<Entry> Game::handlePush() {
    const std::string& noun = state().nounText;
    if (noun == "BAR" && at(5, 3)) {
        console().printLine("I TOLD YOU IT'S STUCK.");
        return std::nullopt;
    }
    if (noun == "BUTTON" && at(garageColumn, garageRow)) {
        // An open door burns the motor out, whatever the wire does now.
        if (state().garageDoorOpen == 1) {
            return garageFireEnding();
        }
        if (state().wireState == 0) {
            console().printLine("IT DOESN'T WORK.");
            return std::nullopt;
        }
        console().clearScreen();
        for (int i = 0; i < 8; ++i) {
            console().printLine("");
        }
        console().printLine("                               IT'S WORKING !!!");
        busyWait(3);
        world().object(buttonObject).objDesc =
            "A LOT OF JUNK .. AN OPEN GARAGE DOOR .. AND A BUTTON.";
        state().garageDoorOpen = 1;
        // The garage gains its exit south, out of the house.
        rewriteCellExits(world().mapCell(garageRow, garageColumn), "NS");
        return Entry::describeRoom;
    }
    console().printLine("YOU CAN'T.");
    return std::nullopt;
}

Entry Game::garageFireEnding() {
    console().clearScreen();
    console().printLine("THE GARAGE DOOR SHUT, AND THE MOTOR BURNED UP..");
    console().printLine("YOU SPENT SO MUCH TIME TRYING TO PUT OUT THE");
    console().printLine("FIRE THAT YOU WERE HOPELESSLY LATE FOR CHURCH.");
    console().printLine("YOU LOSE.");
    playIfSoundOn(tunes::garageFireTune);
    return Entry::playAgain;
}

} // namespace pewscramble
