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

    int coffeeDrunk = 0;
    int flashlightOn = 0;
    int drawerOpen = 0;
    int catState = 0;
    // Counted up by every room description: the cat's bite sets it to 0, the
    // bandage back to rest, and 2 means the player has passed out.
    int bleeding = bleedingAtRest;
    // Counted up by every command: entering the litter-box room sets it to 0,
    // every other room to litterTurnsElsewhere, and 2 means the fumes have won.
    int litterTurns = litterTurnsAtRest;
    int fireplaceOpen = 0;
    int wireState = 0;
    int garageDoorOpen = 0;
    int garageLit = 0;
    int bibleState = 1; // 0 while carried
    int cabinetOpen = 0;
    int keyFallen = 0;
    int bandaidState = 0;

    [[nodiscard]] Square position() const { return Square{posCol, posRow}; }
    [[nodiscard]] bool at(Square square) const { return position() == square; }
    void moveTo(Square square) {
        posCol = square.column;
        posRow = square.row;
    }
};

// Every variable that the parts of the game share. Numbers that the game only
// ever holds whole are ints; the clock readings are floats, like the clock.
struct GameState : GameProgress {
    // Clock of the current game: the local clock's readings (seconds since
    // midnight) at the start and at the deadline, and the steady clock's
    // reading at the start, which the game is timed by; none before the
    // first game.
    float startTime = 0;
    float deadline = 0;
    int deadlineWrapped = 0;
    std::optional<double> steadyStart;

    // Settings: set at the first start only, so they survive PLAY AGAIN.
    int soundOff = 0;
    int f1Toggle = 0;
    int pauseLength = 0;
    int f2Toggle = 0;
    int restartFlag = 0;

    // Per command and per description.
    std::string commandLine;
    std::string verbText;
    std::string nounText;
    int redescribeRoom = 0;
    std::string message;
    std::string roomExits;
    int roomNumber = 0;
    std::string roomTitle;
    std::string visibleList;
};

} // namespace pewscramble
