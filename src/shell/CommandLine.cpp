/*
 * The program's arguments become either an immediate exit or a set of play options. One table
 * describes the options: its names go to the scanner, and each scanned argument comes back with an
 * index into the same table, whose entry then checks and stores the value. The whole line is read
 * before anything is decided, because a request for help or the version outranks a complaint found
 * earlier. Only when there is neither does the answer leave without an exit status, which starts
 * the game.
 */
#include "shell/CommandLine.h"

#include "shell/OptionScanner.h"

#include <utility>
#include <vector>

namespace pewscramble {

namespace {

// The usage text, with the time limit's numbers from their names.
std::string usage() {
    const std::string fewest = std::to_string(minTimeLimitMinutes);
    const std::string most = std::to_string(maxTimeLimitMinutes);
    const std::string usual = std::to_string(defaultTimeLimitMinutes);
    return "Usage: pewscramble [OPTION]...\n"
           "Play PEWSCRAMBLE, a text adventure for an 80-column terminal: you have\n"
           "forgotten your Bible, the sticky front door has bolted shut behind you,\n"
           "and church starts in " +
           usual +
           " minutes, or as many as --minutes says.\n"
           "\n"
           "Commands are typed in upper case: N, S, E, W to move, LOOK, INV, HELP,\n"
           "PRAY, QUIT, or a verb and a noun such as OPEN DOOR. With --caps the letters\n"
           "you type become capitals, so Caps Lock can stay off.\n"
           "\n"
           "Keys during the game (at the command prompt they act after Enter):\n"
           "  F1   switch the sound off and on\n"
           "  F2   switch between short and long pauses\n"
           "  F3   show both settings and the minutes played\n"
           "  Esc then 1, 2 or 3 (also Alt-1, Alt-2, Alt-3) does the same, for terminals\n"
           "  that keep the function keys for themselves.\n"
           "  Ctrl-L draws the screen again.\n"
           "\n"
           "Options:\n"
           "  -c, --caps             turn typed letters into capitals (for every answer)\n"
           "      --plain            write no escape sequence, only text (for screen\n"
           "                         readers, braille displays and logs)\n"
           "      --captions         name each tune on a row of its own as it begins\n"
           "                         (for players who cannot hear it)\n"
           "      --transcript FILE  append every row the game shows to FILE\n"
           "      --minutes N        the time limit of every game in minutes, " +
           fewest + " to " + most +
           "\n"
           "                         (" +
           usual +
           " without the option)\n"
           "  -h, --help             display this help and exit\n"
           "  -V, --version          output version information and exit\n"
           "\n"
           "A long option may be shortened to a beginning no other one has (--min 5);\n"
           "short options may be bundled (-cV); -- ends the options.\n"
           "\n"
           "Exit status: 0 normally, 1 when the output cannot be written, 2 for a bad\n"
           "argument or a transcript that cannot be opened, 130 when interrupted.\n"
           "See pewscramble(6) for more.\n";
}

// What an option asks for.
enum class Asks { play, help, version };

// One option: its long and short names, the name of its value (empty for
// a flag), and for a game's option what it sets. set returns the complaint
// about a value that does not do, else nullopt.
struct Option {
    std::string_view name;
    // Empty when the option has only a long name.
    std::string_view shortName;
    std::string_view valueName;
    Asks asks;
    // A plain function pointer, so the lambdas in the table must capture nothing; what they change
    // comes in through play. It is null for help and version, so asks has to be tested before it
    // is called.
    std::optional<std::string> (*set)(PlayOptions& play, std::string_view value);
};

// An option's position here is its identity: handleCommandLine copies the names in this order and
// uses the scanner's index to come back to the entry. A new option needs its entry here and its
// lines in the usage text, which is written out by hand.
constexpr Option options[] = {
    {"--caps", "-c", "", Asks::play,
     [](PlayOptions& play, std::string_view) -> std::optional<std::string> {
         play.capitals = true;
         return std::nullopt;
     }},
    {"--plain", "", "", Asks::play,
     [](PlayOptions& play, std::string_view) -> std::optional<std::string> {
         play.plain = true;
         return std::nullopt;
     }},
    {"--captions", "", "", Asks::play,
     [](PlayOptions& play, std::string_view) -> std::optional<std::string> {
         play.captions = true;
         return std::nullopt;
     }},
    {"--transcript", "", "FILE", Asks::play,
     [](PlayOptions& play, std::string_view file) -> std::optional<std::string> {
         if (file.empty()) {
             return "option '--transcript' needs a file name";
         }
         // PlayOptions keeps its own string, because the view only points at the characters of the
         // argument.
         play.transcript = std::string(file);
         return std::nullopt;
     }},
    {"--minutes", "", "N", Asks::play,
     [](PlayOptions& play, std::string_view minutes) -> std::optional<std::string> {
         // A refused value returns before the assignment below, so the limit keeps its default or
         // the value of an earlier --minutes.
         const std::optional<TimeLimit> limit = parseTimeLimit(minutes);
         if (!limit) {
             return "option '--minutes' needs a whole number of minutes from " +
                    std::to_string(minTimeLimitMinutes) + " to " +
                    std::to_string(maxTimeLimitMinutes) + ", not '" + std::string(minutes) + "'";
         }
         play.timeLimitMinutes = limit->minutes;
         return std::nullopt;
     }},
    {"--help", "-h", "", Asks::help, nullptr},
    {"--version", "-V", "", Asks::version, nullptr},
};

// With a status set the caller does not start a game, so play holds just the defaults. The reply
// stays empty for a usage error, whose text has already gone to err.
CommandLineAnswer exitWith(int status, std::string reply = {}) {
    return {.exitStatus = status, .reply = std::move(reply), .play = {}};
}

std::string versionText(std::string_view version) {
    return "pewscramble " + std::string(version) +
           "\n"
           "Copyright (c) 2026 The PEWSCRAMBLE developers.\n"
           "MIT License: you may use, copy, change and share it; there is NO WARRANTY.\n";
}

} // namespace

std::string usageText() {
    return usage();
}

CommandLineAnswer handleCommandLine(std::span<const std::string_view> args,
                                    std::string_view version, std::ostream& err) {
    // As in GNU programs, --help and --version win over anything else on
    // the line (the first of them); a repeated option is harmless, the last
    // value of an option given twice counts.
    std::vector<OptionName> names;
    // Keep this one to one with the table: leaving out or reordering an entry would make
    // arg.option pick the wrong option below.
    for (const Option& option : options) {
        names.push_back({option.name, option.shortName, option.valueName});
    }
    std::optional<Asks> answer;
    std::optional<std::string> complaint; // the first
    CommandLineAnswer play;
    // Later complaints are dropped, so the user gets one line about the leftmost problem.
    const auto complain = [&complaint](std::string text) {
        if (!complaint) {
            complaint = std::move(text);
        }
    };
    // The loop does not stop at a complaint, since a later argument may still ask for help: an
    // unexpected word followed by --help ends with status 0 and the usage text, and the complaint
    // is never written.
    for (const ScannedArgument& arg : scanArguments(names, args)) {
        if (arg.kind == ScannedArgument::Kind::fault) {
            complain(arg.fault);
        } else if (arg.kind == ScannedArgument::Kind::operand) {
            // The order of these tests matters. The table is indexed only once faults and operands
            // are ruled out, and set is called only for options of the game, as the others have
            // none. The reference named in this condition is still in scope in the next one.
            complain("unexpected argument '" + std::string(arg.value) + "'");
        } else if (const Option& option = options[arg.option]; option.asks != Asks::play) {
            // value_or keeps an answer already there, so "--version --help" prints the version.
            answer = answer.value_or(option.asks);
        } else if (std::optional<std::string> bad = option.set(play.play, arg.value)) {
            complain(std::move(*bad));
        }
    }
    if (answer) {
        return exitWith(exitSuccess, *answer == Asks::help ? usage() : versionText(version));
    }
    if (complaint) {
        // Complaints are worded without a program name or a final stop, because this line adds
        // both the prefix and the hint.
        err << "pewscramble: " << *complaint << "; try 'pewscramble --help'\n";
        return exitWith(exitUsage);
    }
    // exitStatus was never set, and that is what tells the caller to play.
    return play;
}

CommandLineAnswer handleCommandLine(int argc, const char* const* argv, std::string_view version,
                                    std::ostream& err) {
    // The views point into argv without copying. Starting at 1 also gives an empty list when argc
    // is 0.
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return handleCommandLine(args, version, err);
}

} // namespace pewscramble
