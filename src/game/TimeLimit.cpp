#include "game/TimeLimit.h"

#include <charconv>

namespace pewscramble {

std::optional<TimeLimit> parseTimeLimit(std::string_view minutes) {
    int value = 0;
    const char* const end = minutes.data() + minutes.size();
    // from_chars takes a leading minus; a whole number of minutes has none.
    if (minutes.empty() || minutes.front() == '-') {
        return std::nullopt;
    }
    const auto [stop, error] = std::from_chars(minutes.data(), end, value);
    if (error != std::errc{} || stop != end || value < minTimeLimitMinutes ||
        value > maxTimeLimitMinutes) {
        return std::nullopt;
    }
    return TimeLimit{value};
}

} // namespace pewscramble
