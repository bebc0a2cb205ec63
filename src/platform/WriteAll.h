#pragma once

#include <optional>
#include <string_view>

namespace pewscramble {

// Writes all of bytes to fd, going on after a signal and waiting while a
// non-blocking output is full; the error number when it takes no more (EIO
// for a write that takes nothing).
std::optional<int> writeAll(int fd, std::string_view bytes);

} // namespace pewscramble
