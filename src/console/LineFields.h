#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pewscramble {

// The field rules of line input: leading blanks skipped; the field runs to
// the first comma or the end of the line, or, when it starts with a double
// quote, to the closing quote (commas allowed inside); trailing blanks of an
// unquoted field dropped. Empty when anything but blanks follows the field:
// the console then answers "Redo from start" and asks again.
std::optional<std::string> lineField(std::string_view line);

} // namespace pewscramble
