/*
 * Ties F1 to F3 to handlers that change or report the settings in the game state. The handlers
 * only flip a value; the sound and pause code reads it later, when a phrase or pause begins.
 */
#include "pacing/FunctionKeys.h"

#include "pacing/GameClock.h"
#include "pacing/Pause.h"

namespace pewscramble {

void installFunctionKeys(Game& game) {
    Console& console = game.console();
    for (int key = 1; key <= 3; ++key) {
        console.enableFunctionKey(key);
    }
    // The handlers hold a reference to the game, so it must outlive these traps.
    console.trapFunctionKey(1, [&game] { toggleSound(game); });
    console.trapFunctionKey(2, [&game] { togglePauseLength(game); });
    console.trapFunctionKey(3, [&game] { showStatus(game); });
}

void toggleSound(Game& game) {
    GameState& s = game.state();
    s.soundOff = !s.soundOff;
}

void togglePauseLength(Game& game) {
    GameState& s = game.state();
    // Any value other than longPause becomes longPause: 1300 turns to 200, and 200 to 1300.
    s.pauseLength = s.pauseLength == longPause ? shortPause : longPause;
}

void showStatus(Game& game) {
    const GameState& s = game.state();
    Console& console = game.console();
    console.printLine("");
    console.printLine(s.soundOff ? "F1 = SOUND OFF" : "F1 = SOUND ON");
    console.printLine(s.pauseLength == longPause ? "F2 = SLOW LOOPS (BETTER FOR AT'S)"
                                                 : "F2 = FAST LOOPS (BETTER FOR XT'S)");
    const float elapsedMinutes = computeElapsedMinutes(game);
    console.print("TIME (MINUTES) = ");
    console.printUsing("##.##", elapsedMinutes, true);
    console.printLine("");
}

} // namespace pewscramble
