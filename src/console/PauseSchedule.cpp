#include "console/PauseSchedule.h"

namespace pewscramble {

std::optional<PauseSchedule::TimePoint> PauseSchedule::nextStep(TimePoint now) {
    if (now > next_ + slack) {
        next_ = now;
    }
    next_ += stepLength;
    if (next_ - now < sleepWhenAhead) {
        return std::nullopt;
    }
    return next_;
}

} // namespace pewscramble
