#include "game/Game.h"

namespace pewscramble {

namespace {
constexpr int keyObject = 2;
} // namespace

// PLAY: the Mozart piece on the guest-room piano shakes the key loose.
std::optional<Entry> Game::handlePlay() {
    const std::string& noun = state().nounText;
    const bool inGuestRoom = at(3, 4);
    if (noun == "PIANO" && inGuestRoom) {
        console().printLine("I DON'T KNOW WHAT TO PLAY");
    } else if (noun == "MOZART" && inGuestRoom && state().keyFallen == 0) {
        printMessage("THAT WAS NICE....BUT SOMETHING FELL !!");
        world().object(keyObject).objDesc = "A SMALL SILVER KEY";
        world().object(keyObject).objNoun = "KEY";
        state().keyFallen = 1;
    } else if (noun == "MOZART" && inGuestRoom) {
        console().printLine("I THINK YOU'VE PLAYED ENOUGH.");
    } else if (noun == "MOZART") {
        console().printLine("YOU'LL NEED A PIANO.");
    } else {
        console().printLine("I DON'T KNOW HOW TO PLAY THAT.");
    }
    return std::nullopt;
}

std::optional<Entry> Game::handleFlush() {
    console().printLine("YOU CAN REALLY WASTE TIME");
    console().printLine("CAN'T YOU.");
    return std::nullopt;
}

// READ: the office monitor's hint, the burned note and the Bible.
std::optional<Entry> Game::handleRead() {
    const std::string& noun = state().nounText;
    if (noun == "MONITOR" && at(5, 2)) {
        console().clearScreen();
        console().printLine("                           JESUS CHRIST");
        console().printLine("                     IS OUR LORD, AND SAVIOUR..");
        console().printLine("                        THE PEWSCRAMBLE TEAM");
        console().printLine("                     **************************");
        console().printLine("                        NOTE...");
        console().printLine("                        THERE'S SOMETHING");
        console().printLine("                        IN THE FIREPLACE");
        console().printLine("");
    } else if (noun == "MONITOR") {
        console().printLine("I DON'T SEE A MONITOR");
    } else if (noun == "NOTE" && !carrying("NOTE")) {
        console().printLine("YOU DON'T HAVE A NOTE");
    } else if (noun == "NOTE") {
        console().printLine("");
        console().printLine("IT SAYS 'YOU NEED TO PRACTICE");
        console().printLine("          YOUR MOZART PIECE'");
        console().printLine("");
    } else if (noun == "BIBLE" && carrying("BIBLE")) {
        console().printLine("A NOTE FROM YOUR PASTOR SAYS-   'DON'T BE LATE'");
    } else if (noun == "BIBLE") {
        console().printLine("YOU DON'T HAVE ONE");
    } else {
        console().printLine("YOU REALLY DON'T HAVE TIME");
    }
    return std::nullopt;
}

std::optional<Entry> Game::handleBreak() {
    if (state().nounText == "DOOR" && at(5, 3)) {
        console().printLine("LET'S NOT GET VIOLENT!");
    } else {
        console().printLine("YOU CAN'T");
    }
    return std::nullopt;
}

} // namespace pewscramble
