#pragma once

#include <chrono>

namespace pewscramble {

// Where a console's pauses end, on an absolute schedule: each step
// lasts 2 ms, and a pause ends its steps after the end of the pause before
// it, so that a wait that wakes late (a browser's timers cannot wake sooner
// than about 4 ms) shortens the next pause instead of stretching them all. A
// pause that starts more than the slack behind the schedule starts it anew:
// other work, such as reading a line, came between. So does one that starts
// before the last end: only a clock that went back shows that, and following
// on would make the pause last as long as the clock went back. A pause thus
// never ends later than its own length after it starts.
class PauseSchedule {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;

    static constexpr std::chrono::milliseconds stepLength{2};
    static constexpr std::chrono::milliseconds slack{20};

    // A pause of steps steps that starts at now: the time it ends at.
    TimePoint pauseEnd(TimePoint now, long steps);

  private:
    TimePoint end_{};
};

} // namespace pewscramble
