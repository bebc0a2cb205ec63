#pragma once

#include <chrono>
#include <optional>

namespace pewscramble {

// The steps of a busy-wait pause on an absolute schedule: each step lasts
// 2 ms, but a console sleeps only once the schedule is 9 ms ahead, so a
// pause wakes up every fifth step rather than every step (timers that wake
// late, or a browser's that cannot wake sooner than about 4 ms, would
// otherwise stretch every step). A step more than the slack behind its
// schedule starts it anew: a new pause, after other work.
class PauseSchedule {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;

    static constexpr auto stepLength = std::chrono::milliseconds(2);
    static constexpr auto sleepWhenAhead = std::chrono::milliseconds(9);
    static constexpr auto slack = std::chrono::milliseconds(20);

    // Starts the next step at `now`: the time to sleep until, or nullopt
    // when the step passes at once.
    std::optional<TimePoint> nextStep(TimePoint now);

  private:
    TimePoint next_{};
};

} // namespace pewscramble
