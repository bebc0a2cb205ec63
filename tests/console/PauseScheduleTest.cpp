#include "console/PauseSchedule.h"

#include <gtest/gtest.h>

namespace pewscramble {
namespace {

using std::chrono::milliseconds;

// Pauses started at the given times (ms from a start); each row says where
// the pause ends.
TEST(PauseSchedule, PausesFollowOnUnlessFarBehindOrTheClockWentBack) {
    struct Pause {
        int startMs;
        long steps;
        int endMs;
    };
    const Pause pauses[] = {
        {0, 600, 1200},   // the first pause: from its start
        {1204, 5, 1210},  // woke 4 ms late: the next pause makes up for it
        {1210, 0, 1210},  // no steps, no time
        {1225, 10, 1230}, // 15 ms behind, within the slack: 20 ms after the last end
        {1300, 10, 1320}, // far behind: after other work, a new schedule from here
        // Started before the last one ended: the clock went back. From its
        // start, however far back the clock went.
        {1310, 100, 1510},
        {-3'600'000, 100, -3'599'800},
        {-3'599'796, 5, -3'599'790}, // and the schedule follows on from there
    };
    const PauseSchedule::TimePoint start{std::chrono::hours(2)};
    PauseSchedule schedule;
    for (const Pause& pause : pauses) {
        const auto end = schedule.pauseEnd(start + milliseconds(pause.startMs), pause.steps);
        EXPECT_EQ((end - start) / milliseconds(1), pause.endMs) << "pause at " << pause.startMs;
    }
}

} // namespace
} // namespace pewscramble
