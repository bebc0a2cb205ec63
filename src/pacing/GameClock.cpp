#include "pacing/GameClock.h"

#include <algorithm>

namespace pewscramble {

namespace {

constexpr float secondsPerDay = 86400.0F;

double secondsSinceStart(Game& game, double steadyStart) {
    return std::max(game.console().steadySeconds() - steadyStart, 0.0);
}

} // namespace

void startClock(Game& game) {
    GameState& s = game.state();
    const auto limit = static_cast<float>(game.timeLimit().seconds());
    const float startTime = game.console().clockSeconds();
    s.steadyStart = game.console().steadySeconds();
    s.deadlinePastMidnight = startTime + limit >= secondsPerDay;
}

bool checkTimeLimit(Game& game) {
    const GameState& s = game.state();
    if (!s.steadyStart) {
        return false; // no game has started
    }
    // A game lasts what the steady clock says, so midnight, daylight saving
    // and steps of the local clock change nothing. As the local clock once
    // had it, a deadline on the same day is still in time at its own
    // reading, one past midnight no longer.
    const double passed = secondsSinceStart(game, *s.steadyStart);
    const double limit = game.timeLimit().seconds();
    return s.deadlinePastMidnight ? passed >= limit : passed > limit;
}

float computeElapsedMinutes(Game& game) {
    const GameState& s = game.state();
    if (!s.steadyStart) {
        return game.console().clockSeconds() / static_cast<float>(secondsPerMinute);
    }
    return static_cast<float>(secondsSinceStart(game, *s.steadyStart) / secondsPerMinute);
}

} // namespace pewscramble
