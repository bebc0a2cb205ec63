#include "shell/CommandLine.h"

#include <vector>

namespace pewscramble {

namespace {

constexpr std::string_view usage =
    "Usage: pewscramble [OPTION]\n"
    "Play PEWSCRAMBLE, a text adventure for an 80-column terminal: you have\n"
    "forgotten your Bible, the sticky front door has bolted shut behind you,\n"
    "and church starts in sixteen minutes.\n"
    "\n"
    "Commands are typed in upper case: N, S, E, W to move, LOOK, INV, HELP,\n"
    "PRAY, QUIT, or a verb and a noun such as OPEN DOOR.\n"
    "\n"
    "Keys during the game (at the command prompt they act after Enter):\n"
    "  F1   switch the sound off and on\n"
    "  F2   switch between short and long pauses\n"
    "  F3   show both settings and the minutes played\n"
    "  Esc then 1, 2 or 3 (also Alt-1, Alt-2, Alt-3) does the same, for terminals\n"
    "  that keep the function keys for themselves.\n"
    "\n"
    "Options:\n"
    "  -h, --help     display this help and exit\n"
    "  -V, --version  output version information and exit\n"
    "\n"
    "Exit status: 0 normally, 1 when the help or version cannot be written,\n"
    "2 for a bad argument, 130 when interrupted.\n"
    "See pewscramble(6) for more.\n";

int reject(std::string_view bad, std::ostream& err) {
    err << "pewscramble: unrecognized argument '" << bad << "'; try 'pewscramble --help'\n";
    return exitUsage;
}

} // namespace

std::string_view usageText() {
    return usage;
}

std::optional<int> handleCommandLine(std::span<const std::string_view> args,
                                     std::string_view version, std::ostream& out,
                                     std::ostream& err) {
    if (args.empty()) {
        return std::nullopt;
    }
    // The first argument decides, as with most GNU programs; extra
    // arguments after a valid option are rejected too.
    const std::string_view first = args.front();
    const bool wantsHelp = first == "--help" || first == "-h";
    const bool wantsVersion = first == "--version" || first == "-V";
    if (!wantsHelp && !wantsVersion) {
        return reject(first, err);
    }
    if (args.size() > 1) {
        return reject(args[1], err);
    }
    if (wantsHelp) {
        out << usage;
    } else {
        out << "pewscramble " << version << "\n"
            << "Copyright (c) 2026 The PEWSCRAMBLE developers.\n"
            << "MIT License: you may use, copy, change and share it; there is NO WARRANTY.\n";
    }
    // A failed write, such as to a full disk, often shows only at the flush.
    if (!out.flush()) {
        err << "pewscramble: write error on standard output\n";
        return exitWriteError;
    }
    return exitSuccess;
}

std::optional<int> handleCommandLine(int argc, const char* const* argv, std::string_view version,
                                     std::ostream& out, std::ostream& err) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return handleCommandLine(args, version, out, err);
}

} // namespace pewscramble
