#include "pacing/GameClock.h"

namespace pewscramble {

namespace {
constexpr float timeLimitSeconds = 960.0F;
constexpr float secondsPerDay = 86400.0F;
constexpr float secondsPerMinute = 60.0F;
} // namespace

void startClock(Game& game) {
    GameState& s = game.state();
    s.startTime = game.console().clockSeconds();
    if (s.startTime + timeLimitSeconds < secondsPerDay) {
        s.deadline = s.startTime + timeLimitSeconds;
        s.deadlineWrapped = 0;
    } else {
        s.deadline = s.startTime + (timeLimitSeconds - secondsPerDay);
        s.deadlineWrapped = 1;
    }
}

bool checkTimeLimit(Game& game) {
    const GameState& s = game.state();
    Console& console = game.console();
    if (s.deadlineWrapped == 0) {
        if (console.clockSeconds() < s.startTime) {
            return true; // midnight has passed since the start
        }
        return console.clockSeconds() > s.deadline;
    }
    if (console.clockSeconds() < s.deadline) {
        return false; // after midnight, before the deadline
    }
    if (console.clockSeconds() >= s.startTime) {
        return false; // still before midnight
    }
    return true;
}

float computeElapsedMinutes(Game& game) {
    const GameState& s = game.state();
    const float now = game.console().clockSeconds();
    // A reading earlier in the day than the start means midnight has passed,
    // whether or not the deadline lies beyond it. Before the first game the
    // start is 0, so this gives the minutes since midnight.
    const float midnightPassed = now < s.startTime ? secondsPerDay : 0.0F;
    return (now - s.startTime + midnightPassed) / secondsPerMinute;
}

} // namespace pewscramble
