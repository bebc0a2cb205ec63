#include "pacing/GameClock.h"

#include "support/ScriptConsole.h"

#include <gtest/gtest.h>

namespace pewscramble::test {
namespace {

constexpr double secondsPerDay = 86400;
constexpr double defaultLimit = TimeLimit{}.seconds();

// A game started at `start` on the local clock, with the given time limit.
struct Clocked {
    explicit Clocked(double start, TimeLimit limit = {}) : console(start), game(console, limit) {
        startClock(game);
    }
    bool timeUpAfter(double seconds) {
        console.passTime(seconds);
        return checkTimeLimit(game);
    }
    float minutesAfter(double seconds) {
        console.passTime(seconds);
        return computeElapsedMinutes(game);
    }
    ScriptConsole console;
    Game game;
};

// The limit's last second is still in time, unless the deadline falls at or
// past midnight by the local clock.
TEST(CheckTimeLimit, TheLimitItselfIsLateOnlyForADeadlinePastMidnight) {
    struct Case {
        double start;
        TimeLimit limit;
        bool pastMidnight;
    };
    const double longest = TimeLimit{maxTimeLimitMinutes}.seconds();
    const Case cases[] = {
        {36000, {}, false},
        {secondsPerDay - defaultLimit - 1, {}, false}, // a second short of midnight
        {secondsPerDay - defaultLimit, {}, true},      // reaches midnight
        {86000, {}, true},
        {secondsPerDay - longest, {maxTimeLimitMinutes}, true},
        {36000, {maxTimeLimitMinutes}, true},
        {secondsPerDay - 60, {minTimeLimitMinutes}, true},
        {secondsPerDay - 61, {minTimeLimitMinutes}, false},
    };
    for (const auto& c : cases) {
        Clocked clock(c.start, c.limit);
        EXPECT_EQ(clock.timeUpAfter(c.limit.seconds()), c.pastMidnight) << c.start;
    }
}

TEST(CheckTimeLimit, CountsTheSecondsPlayedAroundTheLimitAndMidnight) {
    struct Case {
        double start;
        TimeLimit limit;
        double played;
        bool timeUp;
    };
    const double longest = TimeLimit{maxTimeLimitMinutes}.seconds();
    const Case cases[] = {
        // Far from midnight: the limit itself is still in time.
        {36000, {}, 0, false},
        {36000, {}, defaultLimit, false},
        {36000, {}, defaultLimit + 0.5, true},
        {84000, {}, 500, false},
        {84000, {}, secondsPerDay - 84000 + 100, true}, // sat at the prompt past midnight
        // 23:50:00, the deadline past midnight: its own reading is too late.
        {85800, {}, 0, false},
        {85800, {}, 599, false},
        {85800, {}, 600, false}, // midnight
        {85800, {}, defaultLimit - 1, false},
        {85800, {}, defaultLimit, true},
        {85800, {}, defaultLimit + 1, true},
        {85800, {}, secondsPerDay - 1, true},
        // Other limits.
        {36000, {minTimeLimitMinutes}, 60, false},
        {36000, {minTimeLimitMinutes}, 60.5, true},
        {36000, {maxTimeLimitMinutes}, longest - 1, false},
        {36000, {maxTimeLimitMinutes}, longest + 1, true},
    };
    for (const auto& c : cases) {
        Clocked clock(c.start, c.limit);
        EXPECT_EQ(clock.timeUpAfter(c.played), c.timeUp)
            << c.start << " + " << c.played << " with " << c.limit.minutes << " minutes";
    }
}

// The local clock jumps while the player plays: a change of the time of day,
// daylight saving (an hour on or back), midnight, or a clock that stands
// still. The game goes by the seconds that really passed.
TEST(GameClock, StepsOfTheLocalClockNeitherEndNorExtendAGame) {
    struct Case {
        const char* what;
        double start;
        double localAfter; // where the local clock stands after its step
    };
    const Case cases[] = {
        {"ten seconds back", 36000, 35990},
        {"eleven hours on", 36000, 75620},
        {"an hour on (daylight saving begins)", 7190, 10810},
        {"an hour back (daylight saving ends)", 10790, 7210},
        {"back past midnight", 100, 86390},
        {"on past midnight", 86390, 100},
    };
    for (const auto& c : cases) {
        Clocked clock(c.start);
        clock.console.passTime(20).setClock(c.localAfter);
        EXPECT_FALSE(checkTimeLimit(clock.game)) << c.what;
        EXPECT_NEAR(computeElapsedMinutes(clock.game), 20.0 / 60, 1e-3) << c.what;
        // A frozen local clock: the time still runs out.
        clock.console.passTime(defaultLimit).setClock(c.localAfter);
        EXPECT_TRUE(checkTimeLimit(clock.game)) << c.what;
        EXPECT_NEAR(computeElapsedMinutes(clock.game), (20 + defaultLimit) / 60, 1e-3) << c.what;
    }
}

TEST(ComputeElapsedMinutes, CountsTheSecondsPlayedAcrossMidnight) {
    struct Case {
        double start;
        double played;
        float minutes;
    };
    const Case cases[] = {
        {36000, 75, 1.25F},
        {36000, 600, 10.0F},
        {36000, 6000, 100.0F},
        {85800, 300, 5.0F},
        {85800, 900, 15.0F},
        {85800, 3600, 60.0F},
        {36000, 0, 0.0F},
        {85800, 0, 0.0F},
        {84000, 2460, 41.0F}, // won just after midnight
        {86160, defaultLimit + 61, static_cast<float>((defaultLimit + 61) / 60)}, // not capped
    };
    for (const auto& c : cases) {
        Clocked clock(c.start);
        EXPECT_NEAR(clock.minutesAfter(c.played), c.minutes, 1e-3) << c.start << " + " << c.played;
    }
}

TEST(ComputeElapsedMinutes, GivesTheMinutesSinceMidnightBeforeTheFirstGame) {
    ScriptConsole console(0);
    Game game{console};
    for (const double now : {0.0, 37202.0, 86399.0}) {
        console.setClock(now);
        EXPECT_NEAR(computeElapsedMinutes(game), now / 60, 1e-3) << now;
    }
    EXPECT_FALSE(checkTimeLimit(game));
}

} // namespace
} // namespace pewscramble::test
