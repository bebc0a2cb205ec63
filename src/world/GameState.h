#pragma once

#include "world/Names.h"

#include <array>
#include <optional>
#include <string>

namespace pewscramble {

// The counters that end a game when they reach 2 rest far from it.
inline constexpr int bleedingAtRest = 9;
inline constexpr int litterTurnsAtRest = 9;
inline constexpr int litterTurnsElsewhere = 7; // outside the litter-box room

// Where the player is, what he carries and every puzzle flag, each with the
// value a new game starts from: a new game is one assignment of a fresh
// GameProgress. The three carrying slots are inventory[0..2] (slots 1 to 3);
// "*" is empty.
struct GameProgress {
    // Position: column 1..6 west to east, row 0..4 south to north.
    int posCol = squares::hallway.column;
    int posRow = squares::hallway.row;
    std::array<std::string, 3> inventory{"*", "*", "*"};

    bool coffeeDrunk = false;
    // On until the player is described on another square than the black room.
    bool flashlightOn = false;
    bool drawerOpen = false; // unlocked with the key
    // Lit descriptions of the black room since the player was last described
    // elsewhere: the cat bites at the first.
    int litBlackRoomVisits = 0;
    // Counted up by every room description: the cat's bite sets it to 0, the
    // bandage back to rest, and 2 means the player has passed out.
    int bleeding = bleedingAtRest;
    // Counted up by every command: entering the litter-box room sets it to 0,
    // every other room to litterTurnsElsewhere, and 2 means the fumes have won.
    int litterTurns = litterTurnsAtRest;
    bool fireplaceOpen = false;
    bool wireAttached = false; // to the garage-door button
    bool garageDoorOpen = false;
    bool garageLit = false;
    // Set by the take of either; cleared by any DROP naming it, carried or not.
    bool bibleCarried = false;
    bool bandaidCarried = false;
    bool cabinetOpen = false;
    bool keyFallen = false; // out of the piano

    [[nodiscard]] Square position() const { return Square{posCol, posRow}; }
    [[nodiscard]] bool at(Square square) const { return position() == square; }
    void moveTo(Square square) {
        posCol = square.column;
        posRow = square.row;
    }
};

// Every variable that the parts of the game share.
struct GameState : GameProgress {
    // Clock of the current game: the steady clock's reading at the start,
    // which the game is timed by (none before the first game), and whether
    // its end by the local clock falls past midnight.
    std::optional<double> steadyStart;
    bool deadlinePastMidnight = false;

    // Settings: set at the first start only, so they survive PLAY AGAIN.
    bool soundOff = false;     // F1
    int pauseLength = 0;       // F2: console steps per unit of pause
    bool playingAgain = false; // the next world-data load skips the opening screens

    // Per command and per description.
    std::string commandLine;
    std::string verbText;
    std::string nounText;
    bool redescribeRoom = false;
    std::string message;
    std::string roomExits;
    int roomNumber = 0;
    std::string roomTitle;
    std::string visibleList;
};

} // namespace pewscramble
