#include "console/PauseSchedule.h"

#include <gtest/gtest.h>
#include <optional>

namespace pewscramble {
namespace {

using std::chrono::milliseconds;

// Steps taken at the given times (ms from a start); each row says whether
// the step sleeps and until when.
TEST(PauseSchedule, SleepsOnlyWhenAheadAndStartsAnewWhenFarBehind) {
    struct Step {
        int atMs;
        std::optional<int> sleepUntilMs;
    };
    const Step steps[] = {
        {0, std::nullopt},
        {0, std::nullopt},
        {0, std::nullopt},
        {0, std::nullopt},
        {0, 10}, // five steps ahead: sleep to the schedule's end
        {10, std::nullopt},
        {10, std::nullopt},
        {10, std::nullopt},
        {10, std::nullopt},
        {10, 20},           // woke on time: the schedule goes on where it stood
        {27, std::nullopt}, // woke 7 ms late: the next steps make up for it
        {27, std::nullopt},
        {27, std::nullopt},
        {27, std::nullopt},
        {27, std::nullopt},
        {27, std::nullopt},
        {27, std::nullopt},
        {27, 36},            // 2 ms a step from 20, not from 27
        {100, std::nullopt}, // far behind: a new pause from here
        {100, std::nullopt},
        {100, std::nullopt},
        {100, std::nullopt},
        {100, 110},
    };
    const PauseSchedule::TimePoint start{std::chrono::hours(1)};
    PauseSchedule schedule;
    int row = 0;
    for (const Step& step : steps) {
        const auto sleep = schedule.nextStep(start + milliseconds(step.atMs));
        const std::optional<int> sleepMs =
            sleep ? std::optional<int>(static_cast<int>((*sleep - start) / milliseconds(1)))
                  : std::nullopt;
        EXPECT_EQ(sleepMs, step.sleepUntilMs) << "row " << row;
        ++row;
    }
}

} // namespace
} // namespace pewscramble
