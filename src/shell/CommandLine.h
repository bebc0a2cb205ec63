#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string_view>

namespace pewscramble {

// The exit statuses of the program, as documented in the manual page.
inline constexpr int exitSuccess = 0;
inline constexpr int exitWriteError = 1;
inline constexpr int exitUsage = 2;

// The usage text printed by --help.
std::string_view usageText();

// Reads the arguments that follow the program name. With none it returns
// nothing and the game starts. "--help" (or "-h") writes the usage text to
// `out`, "--version" (or "-V") writes the version and licence lines to `out`;
// both return 0, or 1 with a message on `err` when `out` fails to take them.
// Anything else writes a one-line error naming --help to `err` and returns 2.
// `version` is the project version, e.g. "1.0.0".
std::optional<int> handleCommandLine(std::span<const std::string_view> args,
                                     std::string_view version, std::ostream& out,
                                     std::ostream& err);

// The same for main's argc and argv; argv[0], the program name, is skipped.
std::optional<int> handleCommandLine(int argc, const char* const* argv, std::string_view version,
                                     std::ostream& out, std::ostream& err);

} // namespace pewscramble
