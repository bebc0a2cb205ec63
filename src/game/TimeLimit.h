#pragma once

#include <optional>
#include <string_view>

namespace pewscramble {

// How long a game may last, in whole minutes, chosen before the program
// starts (--minutes on the terminal, a setting on the page).
inline constexpr int defaultTimeLimitMinutes = 16;
inline constexpr int minTimeLimitMinutes = 1;
inline constexpr int maxTimeLimitMinutes = 999;
inline constexpr int secondsPerMinute = 60;

struct TimeLimit {
    int minutes = defaultTimeLimitMinutes;

    [[nodiscard]] constexpr int seconds() const { return minutes * secondsPerMinute; }
};

// The limit a text of decimal digits names, if it is a whole number of
// minutes from minTimeLimitMinutes to maxTimeLimitMinutes.
std::optional<TimeLimit> parseTimeLimit(std::string_view minutes);

} // namespace pewscramble
