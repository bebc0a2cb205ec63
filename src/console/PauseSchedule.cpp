/*
 * Chains pauses through end_: five steps asked for 8 ms late leave 2 ms.
 */
#include "console/PauseSchedule.h"

namespace pewscramble {

PauseSchedule::TimePoint PauseSchedule::pauseEnd(TimePoint now, long steps) {
    if (now < end_ || now > end_ + slack) {
        end_ = now;
    }
    end_ += steps * stepLength;
    return end_;
}

} // namespace pewscramble
