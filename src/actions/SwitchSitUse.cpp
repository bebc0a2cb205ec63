#include "game/Game.h"
#include "pacing/Tunes.h"

namespace pewscramble {

namespace {
constexpr int buttonObject = 14;
} // namespace

// SWITCH: the garage has a working ceiling light, the pitch black room not.
std::optional<Entry> Game::handleSwitch() {
    const std::string& noun = state().nounText;
    if (noun == "LIGHT" && at(2, 4)) {
        printMessage("THE LIGHT IS OUT IN THIS ROOM ... YOU'LL HAVE TO 'USE' SOMETHING ELSE..");
        return std::nullopt;
    }
    if (noun == "LIGHT" && at(6, 1)) {
        state().garageLit = 1;
        world().object(buttonObject).objDesc =
            "A LOT OF JUNK .. A GARAGE DOOR .. AND A BUTTON FOR THE GARAGE DOOR OPENER.";
        return Entry::describeRoom;
    }
    console().printLine("I DON'T KNOW WHAT YOU MEAN");
    return std::nullopt;
}

// SIT, whatever the noun: the couch is a trap.
std::optional<Entry> Game::handleSit() {
    if (at(4, 3)) {
        return sleepEnding();
    }
    if (at(1, 3)) {
        console().printLine("THERE'S NO TIME FOR THAT!");
    } else {
        console().printLine("GET UP... YOUR IN A HURRY");
    }
    return std::nullopt;
}

Entry Game::sleepEnding() {
    console().clearScreen();
    console().printLine("");
    printMessage("YOU MEANT ONLY TO SIT DOWN FOR JUST A MOMENT.. BUT YOU WERE SOON FAST ASLEEP.  "
                 "YOU WOKE UP LATER PITIFULLY LATE FOR CHURCH. YOU LOSE.");
    playIfSoundOn(tunes::sitTune);
    return Entry::playAgain;
}

// USE: the flashlight lights the room it is used in, until the next other room.
std::optional<Entry> Game::handleUse() {
    const std::string& noun = state().nounText;
    if (noun == "FLASHLIGHT" && carrying("FLASHLIGHT")) {
        console().printLine("OK.. IT'S ON..(FOR NOW)");
        state().flashlightOn = 1;
        busyWait(1);
        return Entry::describeRoomTitle;
    }
    if (noun == "FLASHLIGHT") {
        console().printLine("YOU DON'T HAVE A FLASHLIGHT");
    } else if (noun == "TELEPHONE" && at(5, 3)) {
        console().printLine("YOU DON'T HAVE TIME");
    } else {
        printMessage("I'M NOT SURE HOW TO USE A " + noun);
    }
    return std::nullopt;
}

} // namespace pewscramble
