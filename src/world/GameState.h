#pragma once

#include <array>
#include <string>

namespace pewscramble {

// Every variable that the parts of the game share. Numbers that the game only
// ever holds whole are ints; the clock readings are floats, like the clock.
// The three carrying slots are inventory[0..2] (slots 1 to 3); "*" is empty.
struct GameState {
    // Position: column 1..6 west to east, row 0..4 south to north.
    int posCol = 0;
    int posRow = 0;
    std::array<std::string, 3> inventory{};

    // Puzzle flags, reset by every game's initialisation.
    int coffeeDrunk = 0;
    int flashlightOn = 0;
    int drawerOpen = 0;
    int catState = 0;
    int bleeding = 0;
    int litterTurns = 0;
    int fireplaceOpen = 0;
    int wireState = 0;
    int garageDoorOpen = 0;
    int garageLit = 0;
    int bibleState = 0;
    int cabinetOpen = 0;
    int keyFallen = 0;
    int bandaidState = 0;

    // Clock of the current game (seconds since midnight).
    float startTime = 0;
    float deadline = 0;
    int deadlineWrapped = 0;

    // Settings: set at the first start only, so they survive PLAY AGAIN.
    int soundOff = 0;
    int f1Toggle = 0;
    int delayCount = 0;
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
