#pragma once

#include "console/Console.h"
#include "game/TimeLimit.h"
#include "world/GameState.h"
#include "world/WorldData.h"
#include "world/WorldTables.h"

#include <string>

namespace pewscramble {

// The fixed places where the game continues. Every routine that hands over
// control returns the next one, and the program's loop (shell/Program.h)
// runs them one after another, so the stack stays flat however many games
// are played.
enum class Entry {
    programStart,         // opening notice
    loadWorld,            // inventory reset and world-data load (also after a restart)
    awaitSpaceBar,        // the opening notice waits for the space bar
    welcome,              // function-key set-up, welcome screen, instructions question
    instructions,         // the story and instruction pages
    gameStart,            // clock, flags, slots, start square
    describeRoom,         // room description from the cell read
    describeRoomTitle,    // room description from the room-name lookup
    describeRoomContents, // room description from the visible-object list
    promptForCommand,     // prompt, time check, one command
    playAgain,            // "PLAY AGAIN ? (Y/N)"
    restart,              // "ONE MOMENT PLEASE", then a fresh load
    goodbye,              // the goodbye screen
    end,                  // the program has ended
};

// What every routine of the game works on: the console it prints and reads
// through, the time limit chosen for the program's games, the shared state,
// the tables the world data fills, and the reader of that data (the room
// description reads room names from it afresh).
class Game {
  public:
    explicit Game(Console& console, TimeLimit limit = {}) : console_(console), limit_(limit) {}

    Console& console() { return console_; }
    [[nodiscard]] TimeLimit timeLimit() const { return limit_; }
    GameState& state() { return state_; }
    WorldTables& world() { return world_; }
    WorldDataReader& worldData() { return reader_; }

  private:
    Console& console_;
    TimeLimit limit_;
    GameState state_;
    WorldTables world_;
    WorldDataReader reader_;
};

// Sets the game's message to text and prints it through the message printer.
void printMessage(Game& game, std::string text);

} // namespace pewscramble
