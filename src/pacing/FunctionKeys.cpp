#include "pacing/FunctionKeys.h"

#include "pacing/GameClock.h"
#include "pacing/Pause.h"

namespace pewscramble {

void installFunctionKeys(Game& game) {
    GameState& s = game.state();
    Console& console = game.console();
    s.f1Toggle = 0;
    s.f2Toggle = 0;
    for (int key = 1; key <= 3; ++key) {
        console.enableFunctionKey(key);
    }
    console.trapFunctionKey(1, [&game] { toggleSound(game); });
    console.trapFunctionKey(2, [&game] { togglePauseLength(game); });
    console.trapFunctionKey(3, [&game] { showStatus(game); });
}

void toggleSound(Game& game) {
    GameState& s = game.state();
    s.f1Toggle = s.f1Toggle == 0 ? 1 : 0;
    s.soundOff = s.f1Toggle;
}

void togglePauseLength(Game& game) {
    GameState& s = game.state();
    s.f2Toggle = s.f2Toggle == 0 ? 1 : 0;
    s.pauseLength = s.f2Toggle == 1 ? longPause : shortPause;
}

void showStatus(Game& game) {
    const GameState& s = game.state();
    Console& console = game.console();
    console.printLine("");
    console.printLine(s.f1Toggle == 0 ? "F1 = SOUND ON" : "F1 = SOUND OFF");
    console.printLine(s.f2Toggle == 0 ? "F2 = FAST LOOPS (BETTER FOR XT'S)"
                                      : "F2 = SLOW LOOPS (BETTER FOR AT'S)");
    const float elapsedMinutes = computeElapsedMinutes(game);
    console.print("TIME (MINUTES) = ");
    console.printUsing("##.##", elapsedMinutes, true);
    console.printLine("");
}

} // namespace pewscramble
