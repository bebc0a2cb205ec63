#pragma once

#include "console/Console.h"
#include "game/Game.h"
#include "game/TimeLimit.h"

namespace pewscramble {

// Runs the routine of one entry point and returns the next. This is the one
// place that knows every layer's routines, so it sits at the top.
Entry step(Game& game, Entry at);

// Runs from an entry point until the program ends. The stack stays flat.
void runFrom(Game& game, Entry from);

// Plays the whole program on a console, from the opening notice to its end;
// every game it plays has the given time limit.
void playProgram(Console& console, TimeLimit limit = {});

} // namespace pewscramble
