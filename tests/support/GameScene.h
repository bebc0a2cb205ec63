#pragma once

#include "game/Game.h"
#include "pacing/FunctionKeys.h"
#include "pacing/Pause.h"
#include "rooms/RoomDescription.h"
#include "shell/Program.h"
#include "shell/StartUp.h"
#include "support/PrintSquare.h"
#include "support/ScriptConsole.h"
#include "world/Carrying.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace pewscramble::test {

// A game that has just started: world loaded, function keys installed,
// settings at their first-start values, the player in the entrance hallway,
// nothing printed yet. Tests place the player, set flags and play lines.
struct GameScene {
    explicit GameScene(double clockStart = 36000.0) : console(clockStart) {
        programStart(game);
        loadWorldData(game);
        installFunctionKeys(game);
        state().soundOff = false;
        state().pauseLength = shortPause;
        gameStart(game);
        describeRoom(game); // the cell read and the title print nothing
        describeRoomTitle(game);
        console.forgetLog();
    }

    GameState& state() { return game.state(); }
    WorldTables& world() { return game.world(); }

    // Puts the player on a square and reads its cell, as arriving there would.
    void placeAt(Square square) {
        state().moveTo(square);
        describeRoom(game);
    }

    // Carries the thing with this noun word, as a take would (flags aside).
    void carry(const std::string& noun) { pewscramble::carry(state(), world(), noun); }

    // Plays the lines from the given entry until the script runs out (the
    // game then says goodbye) and returns what was printed.
    std::string play(std::initializer_list<std::string> lines,
                     Entry from = Entry::promptForCommand) {
        for (const auto& text : lines) {
            console.line(text);
        }
        return playScript(from);
    }

    // Plays whatever is scripted on the console from the given entry.
    std::string playScript(Entry from = Entry::promptForCommand) {
        console.forgetLog();
        runFrom(from);
        return console.transcript();
    }

    // Runs the trampoline from an entry until the program ends.
    void runFrom(Entry from) { pewscramble::runFrom(game, from); }

    // The rows printed between the prompt after the line `after` and the next prompt.
    std::vector<std::string> replyTo(const std::string& commandLine) {
        const auto& log = console.log();
        std::vector<std::string> reply;
        bool inReply = false;
        for (const auto& row : log) {
            if (inReply && row == "WHAT DO YOU WANT TO DO  ") {
                break;
            }
            if (inReply) {
                reply.push_back(row);
            }
            if (row == "? " + commandLine) {
                inReply = true;
            }
        }
        return reply;
    }

    ScriptConsole console;
    Game game{console};
};

} // namespace pewscramble::test
