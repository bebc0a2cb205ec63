#include "game/Game.h"

namespace pewscramble {

namespace {
constexpr float timeLimitSeconds = 960.0F;
constexpr float secondsPerDay = 86400.0F;
} // namespace

void Game::startClock() {
    GameState& s = state_;
    s.startTime = console_.clockSeconds();
    if (s.startTime + timeLimitSeconds < secondsPerDay) {
        s.deadline = s.startTime + timeLimitSeconds;
        s.deadlineWrapped = 0;
    } else {
        s.deadline = s.startTime + (timeLimitSeconds - secondsPerDay);
        s.deadlineWrapped = 1;
    }
}

// Every comparison reads the clock afresh.
bool Game::checkTimeLimit() {
    const GameState& s = state_;
    if (s.deadlineWrapped == 0) {
        if (console_.clockSeconds() < s.startTime) {
            return true; // midnight has passed since the start
        }
        return console_.clockSeconds() > s.deadline;
    }
    if (console_.clockSeconds() < s.deadline) {
        return false; // after midnight, before the deadline
    }
    if (console_.clockSeconds() >= s.startTime) {
        return false; // still before midnight
    }
    return true;
}

float Game::computeElapsedMinutes() {
    const GameState& s = state_;
    const float now = console_.clockSeconds();
    if (s.deadlineWrapped == 1 && !(now > s.deadline)) {
        return (secondsPerDay - s.startTime + now) / 60.0F;
    }
    return (now - s.startTime) / 60.0F;
}

} // namespace pewscramble
