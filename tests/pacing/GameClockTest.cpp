#include "pacing/GameClock.h"

#include "support/ScriptConsole.h"

#include <gtest/gtest.h>

namespace pewscramble::test {
namespace {

struct Clocked {
    explicit Clocked(double start) : console(start) { startClock(game); }
    bool timeUpAt(double now) {
        console.setClock(now);
        return checkTimeLimit(game);
    }
    float minutesAt(double now) {
        console.setClock(now);
        return computeElapsedMinutes(game);
    }
    ScriptConsole console;
    Game game{console};
};

TEST(StartClock, WrapsTheDeadlinePastMidnight) {
    struct Case {
        double start;
        float deadline;
        int wrapped;
    };
    const Case cases[] = {
        {36000, 36960, 0}, {84000, 84960, 0}, // 20 minutes before midnight
        {85439, 86399, 0},                    // 961 seconds before
        {85440, 0, 1},                        // exactly 960 seconds before
        {86000, 560, 1},                      // 400 seconds before
        {85800, 360, 1},                      // 23:50:00
    };
    for (const auto& c : cases) {
        Clocked clock(c.start);
        EXPECT_FLOAT_EQ(clock.game.state().deadline, c.deadline) << c.start;
        EXPECT_EQ(clock.game.state().deadlineWrapped, c.wrapped) << c.start;
    }
}

TEST(CheckTimeLimit, CountsReadingsAroundTheDeadlineAndMidnight) {
    struct Case {
        double start;
        double now;
        bool timeUp;
    };
    const Case cases[] = {
        // Far from midnight: the deadline itself is still in time.
        {36000, 36000, false},
        {36000, 36960, false},
        {36000, 36960.5, true},
        {84000, 84500, false},
        {84000, 100, true}, // sat at the prompt past midnight
        // 23:50:00, deadline 00:06:00 on the next day.
        {85800, 85800, false},
        {85800, 86399, false},
        {85800, 0, false},
        {85800, 359, false},
        {85800, 360, true}, // the deadline itself is too late here
        {85800, 361, true},
        {85800, 85799, true},
        // Exactly 960 seconds before midnight: deadline 0.
        {85440, 85440, false},
        {85440, 0, true},
    };
    for (const auto& c : cases) {
        Clocked clock(c.start);
        EXPECT_EQ(clock.timeUpAt(c.now), c.timeUp) << c.start << " -> " << c.now;
    }
}

TEST(ComputeElapsedMinutes, CountsAcrossMidnight) {
    struct Case {
        double start;
        double now;
        float minutes;
    };
    const Case cases[] = {
        {36000, 36075, 1.25F},
        {36000, 36600, 10.0F},
        {36000, 42000, 100.0F},
        {85800, 86100, 5.0F},
        {85800, 300, 15.0F},
        {85440, 0, 16.0F},
        // Equal readings, with the deadline on the same day and after midnight.
        {36000, 36000, 0.0F},
        {85800, 85800, 0.0F},
        // 23:56:00, deadline 00:12:00: read at and after the deadline.
        {86160, 720, 16.0F},
        {86160, 721, 961.0F / 60},
        {86160, 781, 17.0F + 1.0F / 60},
        // Deadline 23:36:00, before midnight; won just after midnight.
        {84000, 60, 41.0F},
    };
    for (const auto& c : cases) {
        Clocked clock(c.start);
        EXPECT_NEAR(clock.minutesAt(c.now), c.minutes, 1e-3) << c.start << " -> " << c.now;
    }
}

TEST(ComputeElapsedMinutes, GivesTheMinutesSinceMidnightBeforeTheFirstGame) {
    ScriptConsole console(0);
    Game game{console};
    for (const double now : {0.0, 37202.0, 86399.0}) {
        console.setClock(now);
        EXPECT_NEAR(computeElapsedMinutes(game), now / 60, 1e-3) << now;
    }
}

} // namespace
} // namespace pewscramble::test
