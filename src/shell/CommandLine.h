#pragma once

#include "game/TimeLimit.h"

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace pewscramble {

// The exit statuses of the program, as documented in the manual page.
inline constexpr int exitSuccess = 0;
inline constexpr int exitWriteError = 1;
inline constexpr int exitUsage = 2;

// The usage text printed by --help.
std::string usageText();

// How the game is played, as the options ask.
struct PlayOptions {
    bool capitals = false;                 // --caps: letters become capitals as they are typed
    bool plain = false;                    // --plain: text only, no escape sequence
    bool captions = false;                 // --captions: each tune named on a row before it
    std::optional<std::string> transcript; // --transcript FILE: every row shown goes there
    int timeLimitMinutes = defaultTimeLimitMinutes; // --minutes N: the time limit of every game
};

// What the arguments ask for: to exit at once with a status, or to play.
struct CommandLineAnswer {
    std::optional<int> exitStatus; // nullopt: the game starts
    std::string reply;             // for standard output before the exit (--help, --version)
    PlayOptions play;
};

// Reads the arguments that follow the program name, as GNU programs take
// them: "--" ends the options, short options bundle ("-cV"), and a long
// option may be shortened to any beginning only it has ("--min 3"). With
// none, or only the options of a game (--caps or -c, --plain, --captions,
// --transcript FILE or --transcript=FILE, --minutes N or --minutes=N with N
// a whole number of minutes in the time limit's range), the game starts.
// "--help" (or "-h") answers with the usage text, "--version" (or "-V") with the
// version and licence lines, whatever else the line holds (the first of the
// two wins): the exit status is 0 and the text is the reply, which the
// caller writes. Otherwise an unknown or ambiguous option, an unexpected
// argument or a missing value writes a one-line error naming it and --help
// to `err` and exits with 2. `version` is the project version, e.g. "1.0.0".
CommandLineAnswer handleCommandLine(std::span<const std::string_view> args,
                                    std::string_view version, std::ostream& err);

// The same for main's argc and argv; argv[0], the program name, is skipped.
CommandLineAnswer handleCommandLine(int argc, const char* const* argv, std::string_view version,
                                    std::ostream& err);

} // namespace pewscramble
