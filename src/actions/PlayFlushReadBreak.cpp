/*
 * Handles four verbs that mostly just print a reply chosen by noun, square and what is carried.
 * The one lasting change is made by playing MOZART in the guest room, which reveals the key that
 * handleOpen asks for at the drawer. All four return an empty result in every case, so none of
 * them sends the game to another entry.
 */
#include "actions/Handlers.h"
#include "world/Carrying.h"

namespace pewscramble {

// PLAY: the Mozart piece on the guest-room piano shakes the key loose.
std::optional<Entry> handlePlay(Game& game) {
    // The branches narrow each other down: the first MOZART in the guest room drops the key and
    // sets keyFallen, the second falls to "PLAYED ENOUGH", and MOZART on another square reaches
    // the line about needing a piano. Moving the bare MOZART test up would hide the two before it.
    Console& out = game.console();
    GameState& s = game.state();
    WorldTables& w = game.world();
    const std::string& noun = s.nounText;
    const bool inGuestRoom = s.at(squares::guestRoom);
    if (noun == "PIANO" && inGuestRoom) {
        out.printLine("I DON'T KNOW WHAT TO PLAY");
    } else if (noun == "MOZART" && inGuestRoom && !s.keyFallen) {
        printMessage(game, "THAT WAS NICE....BUT SOMETHING FELL !!");
        reveal(w, ObjectId::key, "A SMALL SILVER KEY", "KEY");
        // Keeps the key from being revealed a second time.
        s.keyFallen = true;
    } else if (noun == "MOZART" && inGuestRoom) {
        out.printLine("I THINK YOU'VE PLAYED ENOUGH.");
    } else if (noun == "MOZART") {
        out.printLine("YOU'LL NEED A PIANO.");
    } else {
        out.printLine("I DON'T KNOW HOW TO PLAY THAT.");
    }
    return std::nullopt;
}

// Neither the noun nor the square is looked at, so the reply is the same everywhere.
std::optional<Entry> handleFlush(Game& game) {
    Console& out = game.console();
    out.printLine("YOU CAN REALLY WASTE TIME");
    out.printLine("CAN'T YOU.");
    return std::nullopt;
}

// READ: the office monitor's hint, the burned note and the Bible.
std::optional<Entry> handleRead(Game& game) {
    Console& out = game.console();
    GameState& s = game.state();
    const std::string& noun = s.nounText;
    if (noun == "MONITOR" && s.at(squares::office)) {
        // The only reply here that clears the screen first, so the monitor's text stands alone on
        // it.
        out.clearScreen();
        out.printLine("                           JESUS CHRIST");
        out.printLine("                     IS OUR LORD, AND SAVIOUR..");
        out.printLine("                        THE PEWSCRAMBLE TEAM");
        out.printLine("                     **************************");
        out.printLine("                        NOTE...");
        out.printLine("                        THERE'S SOMETHING");
        out.printLine("                        IN THE FIREPLACE");
        out.printLine("");
    } else if (noun == "MONITOR") {
        // Catches MONITOR on all squares but the office, which the branch above has taken.
        out.printLine("I DON'T SEE A MONITOR");
    } else if (noun == "NOTE" && !carrying(s, "NOTE")) {
        // Having the note in view is not enough, it must be carried; the next branch can therefore
        // take NOTE as carried without testing again.
        out.printLine("YOU DON'T HAVE A NOTE");
    } else if (noun == "NOTE") {
        out.printLine("");
        out.printLine("IT SAYS 'YOU NEED TO PRACTICE");
        out.printLine("          YOUR MOZART PIECE'");
        out.printLine("");
    } else if (noun == "BIBLE" && carrying(s, "BIBLE")) {
        out.printLine("A NOTE FROM YOUR PASTOR SAYS-   'DON'T BE LATE'");
    } else if (noun == "BIBLE") {
        out.printLine("YOU DON'T HAVE ONE");
    } else {
        out.printLine("YOU REALLY DON'T HAVE TIME");
    }
    return std::nullopt;
}

// Changes nothing in the game; only the door on denEast gets a reply of its own.
std::optional<Entry> handleBreak(Game& game) {
    Console& out = game.console();
    GameState& s = game.state();
    if (s.nounText == "DOOR" && s.at(squares::denEast)) {
        out.printLine("LET'S NOT GET VIOLENT!");
    } else {
        out.printLine("YOU CAN'T");
    }
    return std::nullopt;
}

} // namespace pewscramble
