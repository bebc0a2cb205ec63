#pragma once

#include "console/Console.h"
#include "world/GameState.h"
#include "world/WorldData.h"
#include "world/WorldTables.h"

#include <optional>
#include <string>
#include <string_view>

namespace pewscramble {

// The fixed places where the game continues. Every routine that hands over
// control returns the next one, and Game::run loops over them, so the stack
// stays flat however many games are played.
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

class Game {
  public:
    explicit Game(Console& console) : console_(console) {}

    // Plays from the opening notice until the program ends.
    void run();
    // Runs one entry point and returns the next one.
    Entry step(Entry at);

    GameState& state() { return state_; }
    WorldTables& world() { return world_; }
    Console& console() { return console_; }

    // Shell: start-up, play-again loop, goodbye, instruction pages.
    Entry programStart();
    Entry loadWorldData();
    Entry awaitSpaceBar();
    Entry welcome();
    Entry showInstructions();
    Entry gameStart();
    Entry playAgain();
    Entry restart();
    Entry goodbye();
    // Polls until the given upper-case letter is pressed; false if input ended.
    bool waitForLetter(std::string_view letter);

    // Room description and movement.
    Entry describeRoom();
    Entry describeRoomTitle();
    Entry describeRoomContents();
    Entry exitsLine();
    Entry moveNorth();
    Entry moveSouth();
    Entry moveEast();
    Entry moveWest();

    // Command input, inventory and help.
    Entry promptForCommand();
    void listInventory();
    void showHelp();

    // Verb handlers: empty means back to the dispatcher, which honours
    // redescribeRoom; otherwise the entry where the game goes on.
    std::optional<Entry> handleTake();
    std::optional<Entry> handleDrop();
    std::optional<Entry> handleLook();
    std::optional<Entry> handleOpen();
    std::optional<Entry> handleAttach();
    std::optional<Entry> handleApply();
    std::optional<Entry> handlePush();
    std::optional<Entry> handlePlay();
    std::optional<Entry> handleFlush();
    std::optional<Entry> handleRead();
    std::optional<Entry> handleBreak();
    std::optional<Entry> handleSwitch();
    std::optional<Entry> handleSit();
    std::optional<Entry> handleUse();
    std::optional<Entry> handleEat();
    std::optional<Entry> handleDrink();

    // Clock.
    void startClock();
    bool checkTimeLimit();
    float computeElapsedMinutes();

    // Endings; each returns where the game goes on afterwards.
    Entry exitCheck();
    Entry winEnding();
    Entry forgotBibleEnding();
    Entry litterEnding();
    Entry monsterEnding();
    Entry timeOutEnding();
    Entry passOutEnding();
    Entry bedroomEnding();
    Entry garageFireEnding();
    Entry sleepEnding();
    Entry jellyEnding();

    // Function keys, pauses and sound.
    void installFunctionKeys();
    void toggleSound();
    void toggleLoopSpeed();
    void showStatus();
    void busyWait(int multiplier);
    void playIfSoundOn(std::string_view tune);
    void collapseSound();

    // Helpers shared by the handlers.
    // Sets message to text and runs the message printer.
    void printMessage(std::string text);
    // One of the three slots holds exactly noun.
    [[nodiscard]] bool carrying(std::string_view noun) const;
    // The player stands on (column, row).
    [[nodiscard]] bool at(int column, int row) const;
    // An object with exactly that noun word lies on the player's square.
    [[nodiscard]] bool lyingHere(std::string_view noun) const;

  private:
    Console& console_;
    GameState state_;
    WorldTables world_;
    WorldDataReader reader_;
};

} // namespace pewscramble
