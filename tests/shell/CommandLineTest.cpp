/*
 * Runs handleCommandLine over tables of argument lists and checks the exit status, the text meant
 * for stdout, the text sent to the error stream and the options of the game. No status means that
 * a game is to start; 0 comes with a reply, and 2 with one line on the error stream. run() gathers
 * these results into an Outcome that the tests compare field by field, and label() names the
 * failing case. The test of the golden texts alone reads the environment and files, and it can
 * rewrite those files.
 */
#include "shell/CommandLine.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pewscramble {
namespace {

// What one call gave, with the error stream turned into plain text. The tests look at play where
// they expect no status, since the options matter when a game starts.
struct Outcome {
    std::optional<int> status;
    std::string out;
    std::string err;
    PlayOptions play;
};

// The views in args point into the caller's strings, which must live until the call returns. The
// error stream is new for each run, so one case's message can't leak into the next.
Outcome run(std::vector<std::string_view> args) {
    std::ostringstream err;
    auto answer = handleCommandLine(args, "1.2.3", err);
    // The reply is moved out of answer; play is another member and can still be copied afterwards.
    return {answer.exitStatus, std::move(answer.reply), err.str(), answer.play};
}

// A blank follows each argument, so an empty argument still shows as a blank, while an empty list
// gives an empty label.
std::string label(const std::vector<std::string_view>& args) {
    std::string out;
    for (std::string_view arg : args) {
        out += std::string(arg) + ' ';
    }
    return out;
}

TEST(CommandLine, TheOptionsOfAGameStartItAndPrintNothing) {
    struct Case {
        std::vector<std::string_view> args;
        bool capitals;
        bool plain;
        std::optional<std::string> transcript;
        // The default lets the cases without captions leave this field out.
        bool captions = false;
    };
    // A case states all four options, so it also shows that the ones not given stay off.
    const Case cases[] = {
        {{}, false, false, std::nullopt},
        {{"--caps"}, true, false, std::nullopt},
        {{"-c"}, true, false, std::nullopt},
        {{"--caps", "--caps"}, true, false, std::nullopt}, // a repeated flag is harmless
        {{"-c", "--caps", "-c"}, true, false, std::nullopt},
        {{"--plain"}, false, true, std::nullopt},
        {{"--transcript", "game.txt"}, false, false, "game.txt"},
        {{"--transcript=game.txt", "--plain", "-c"}, true, true, "game.txt"},
        {{"--transcript", "--plain"}, false, false, "--plain"}, // the value, whatever it is
        {{"--transcript", "a", "--transcript", "b"}, false, false, "b"}, // the last counts
        {{"--transcript", "-"}, false, false, "-"},
        // As GNU programs take them: bundled short options, a long option
        // by a beginning only it has (with its value after '=' or next).
        {{"-cc"}, true, false, std::nullopt},
        {{"--pl", "-c"}, true, true, std::nullopt},
        {{"--tr=game.txt", "--p"}, false, true, "game.txt"},
        {{"--t", "game.txt"}, false, false, "game.txt"},
        {{"--transcript", "--"}, false, false, "--"}, // a value, not the end of the options
        {{"-c", "--"}, true, false, std::nullopt},    // '--' alone ends the options
        {{"--captions"}, false, false, std::nullopt, true},
        {{"-c", "--captions", "--plain"}, true, true, std::nullopt, true},
        {{"--capt"}, false, false, std::nullopt, true}, // --cap is --caps's beginning too
    };
    for (const auto& c : cases) {
        const auto outcome = run(c.args);
        EXPECT_EQ(outcome.status, std::nullopt) << label(c.args);
        EXPECT_EQ(outcome.play.capitals, c.capitals) << label(c.args);
        EXPECT_EQ(outcome.play.plain, c.plain) << label(c.args);
        EXPECT_EQ(outcome.play.transcript, c.transcript) << label(c.args);
        EXPECT_EQ(outcome.play.captions, c.captions) << label(c.args);
        EXPECT_EQ(outcome.out, "") << label(c.args);
        EXPECT_EQ(outcome.err, "") << label(c.args);
    }
}

TEST(CommandLine, MinutesChoosesTheTimeLimitWithinItsRange) {
    // These strings are named because the cases keep views of them; a view of a temporary from
    // std::to_string would dangle by the time the loop runs.
    const std::string fewest = std::to_string(minTimeLimitMinutes);
    const std::string most = "--minutes=" + std::to_string(maxTimeLimitMinutes);
    // One step outside the range at either end, so these cases move with the limits. The plain 5,
    // 7 and 30 below don't: they must stay inside the range if it changes.
    const std::string below = std::to_string(minTimeLimitMinutes - 1);
    const std::string above = std::to_string(maxTimeLimitMinutes + 1);
    const std::string range =
        "pewscramble: option '--minutes' needs a whole number of minutes from " +
        std::to_string(minTimeLimitMinutes) + " to " + std::to_string(maxTimeLimitMinutes);
    struct Case {
        std::vector<std::string_view> args;
        std::optional<int> minutes; // nullopt: refused, the value named
    };
    // The value must be digits alone: a sign, a blank or a fraction is refused, while "05" is the
    // decimal 5. "--caps" after "--minutes" is taken as its value and refused as such. 99999999999
    // is too large for a 32-bit int and must be refused, not wrapped into some smaller number.
    const Case cases[] = {
        {{}, defaultTimeLimitMinutes},
        {{"--minutes", fewest}, minTimeLimitMinutes},
        {{most, "-c"}, maxTimeLimitMinutes},
        {{"-c", "--minutes", "05"}, 5},
        {{"--minutes", "7", "--minutes=30"}, 30}, // the last counts
        {{"--minutes", below}, std::nullopt},
        {{"--minutes", above}, std::nullopt},
        {{"--minutes", "x"}, std::nullopt},
        {{"--minutes", "-5"}, std::nullopt},
        {{"--minutes", "+5"}, std::nullopt},
        {{"--minutes", "2.5"}, std::nullopt},
        {{"--minutes", " 5"}, std::nullopt},
        {{"--minutes", "--caps"}, std::nullopt},
        {{"--minutes="}, std::nullopt},
        {{"--minutes=99999999999"}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto outcome = run(c.args);
        EXPECT_EQ(outcome.out, "") << label(c.args);
        if (c.minutes) {
            EXPECT_EQ(outcome.status, std::nullopt) << label(c.args);
            EXPECT_EQ(outcome.play.timeLimitMinutes, *c.minutes) << label(c.args);
            EXPECT_EQ(outcome.err, "") << label(c.args);
        } else {
            // The refused value is read back from the last argument, so a new refused case must
            // put it there. The prefix "--minutes=" is 10 characters long: "--minutes=99999999999"
            // gives 99999999999, and "--minutes=" gives an empty value, which the message quotes
            // as ''.
            const std::string_view arg = c.args.back();
            const std::string_view value = arg.starts_with("--minutes=") ? arg.substr(10) : arg;
            EXPECT_EQ(outcome.status, exitUsage) << label(c.args);
            EXPECT_EQ(outcome.err,
                      range + ", not '" + std::string(value) + "'; try 'pewscramble --help'\n")
                << label(c.args);
        }
    }
    // Without a value the option is named, as every option with one is.
    EXPECT_EQ(run({"--minutes"}).err,
              "pewscramble: option '--minutes' needs N; try 'pewscramble --help'\n");
}

TEST(CommandLine, AnswersEachArgumentWithItsStatusAndStream) {
    struct Case {
        std::vector<std::string_view> args;
        int status;
        // The start is enough to tell the two replies apart; their full texts are compared with
        // the golden files further down.
        std::string outStart; // expected start of stdout ("" = nothing written)
        std::string err;      // expected stderr, whole ("" = nothing written)
    };
    const std::string usage = "Usage: pewscramble [OPTION]...\n";
    const std::string version = "pewscramble 1.2.3\n";
    // Adds the program's name and the hint that these messages share, so a case spells out just
    // its own fault.
    const auto bad = [](const std::string& what) {
        return "pewscramble: " + what + "; try 'pewscramble --help'\n";
    };
    // A request for help or the version is answered even after a fault: "x --help" gives the
    // usage, and "--help --transcript" doesn't complain of the absent file. Bundles are read
    // letter by letter, so "-cx" is reported as '-x'. A shortened option is reported by its full
    // name, "--min" as '--minutes'. The empty name in "--=" begins all the long options, yet
    // counts as unknown. An argument longer than an option's name, such as "--helpme", doesn't
    // match it.
    const Case cases[] = {
        {{"--help"}, 0, usage, ""},
        {{"-h"}, 0, usage, ""},
        {{"--version"}, 0, version, ""},
        {{"-V"}, 0, version, ""},
        // --help and --version win over anything else on the line; the first of them.
        {{"-c", "-h"}, 0, usage, ""},
        {{"--help", "--version"}, 0, usage, ""},
        {{"--version", "--help"}, 0, version, ""},
        {{"x", "--help"}, 0, usage, ""},
        {{"--bogus", "-V"}, 0, version, ""},
        {{"--help", "--transcript"}, 0, usage, ""},
        {{"--help", "--help"}, 0, usage, ""},
        // Bundled, and shortened (also after a game's option with its value).
        {{"-ch"}, 0, usage, ""},
        {{"-cV"}, 0, version, ""},
        {{"-Vh"}, 0, version, ""},
        {{"--vers"}, 0, version, ""},
        {{"--h"}, 0, usage, ""},
        {{"--min", "3", "--he"}, 0, usage, ""},
        // Everything else is named for what it is.
        {{"x"}, 2, "", bad("unexpected argument 'x'")},
        {{""}, 2, "", bad("unexpected argument ''")},
        {{"-"}, 2, "", bad("unexpected argument '-'")},
        {{"--caps", "extra"}, 2, "", bad("unexpected argument 'extra'")},
        {{"-v"}, 2, "", bad("unknown option '-v'")},
        {{"-H"}, 2, "", bad("unknown option '-H'")},
        {{"--HELP"}, 2, "", bad("unknown option '--HELP'")},
        {{"--helpme"}, 2, "", bad("unknown option '--helpme'")},
        {{"-cx"}, 2, "", bad("unknown option '-x'")},
        {{"--", "--help"}, 2, "", bad("unexpected argument '--help'")}, // no option after "--"
        {{"--", "-c"}, 2, "", bad("unexpected argument '-c'")},
        {{"--", "--"}, 2, "", bad("unexpected argument '--'")},
        {{"--="}, 2, "", bad("unknown option '--='")},
        {{"--=game.txt"}, 2, "", bad("unknown option '--=game.txt'")},
        {{"--capsule"}, 2, "", bad("unknown option '--capsule'")}, // no beginning of one
        {{"--pl=yes"}, 2, "", bad("option '--plain' takes no value")},
        {{"--min"}, 2, "", bad("option '--minutes' needs N")},
        {{"--min=0"},
         2,
         "",
         bad("option '--minutes' needs a whole number of minutes from " +
             std::to_string(minTimeLimitMinutes) + " to " + std::to_string(maxTimeLimitMinutes) +
             ", not '0'")},
        {{"--caps=yes"}, 2, "", bad("option '--caps' takes no value")},
        {{"--transcript"}, 2, "", bad("option '--transcript' needs FILE")},
        {{"--transcript="}, 2, "", bad("option '--transcript' needs a file name")},
        {{"-x", "-y"}, 2, "", bad("unknown option '-x'")}, // the first fault
    };
    for (const auto& c : cases) {
        const auto outcome = run(c.args);
        EXPECT_EQ(outcome.status, c.status) << label(c.args);
        // An empty start would match any output, so silence needs a comparison of its own.
        if (c.outStart.empty()) {
            EXPECT_EQ(outcome.out, "") << label(c.args);
        } else {
            EXPECT_EQ(outcome.out.substr(0, c.outStart.size()), c.outStart) << label(c.args);
        }
        EXPECT_EQ(outcome.err, c.err) << label(c.args);
    }
}

// Covers the overload that takes main's argc and argv: the first element is dropped, and the rest
// is handled like the lists above.
TEST(CommandLine, MainsArgumentsSkipTheProgramName) {
    // Both calls write to this stream, so the comparison of its whole text at the end also shows
    // that the first call wrote nothing.
    std::ostringstream err;
    const char* const bare[] = {"pewscramble", nullptr};
    EXPECT_EQ(handleCommandLine(1, bare, "1.2.3", err).exitStatus, std::nullopt);
    const char* const bad[] = {"pewscramble", "--caps", "x", nullptr};
    // The count is 3, without the closing null pointer.
    const auto answer = handleCommandLine(3, bad, "1.2.3", err);
    EXPECT_EQ(answer.exitStatus, 2);
    EXPECT_EQ(answer.reply, "");
    EXPECT_EQ(err.str(), "pewscramble: unexpected argument 'x'; try 'pewscramble --help'\n");
}

// Looks beyond the first line of the version text, where the table above stops.
TEST(CommandLine, VersionNamesTheLicence) {
    const auto outcome = run({"--version"});
    EXPECT_NE(outcome.out.find("MIT"), std::string::npos) << outcome.out;
}

// The texts of --help and --version (for version 1.2.3) are those of
// tests/golden/help.txt and version.txt; PEWSCRAMBLE_UPDATE_GOLDEN=1 writes
// them instead, for review with git diff.
TEST(CommandLine, HelpAndVersionAreTheirGoldenTexts) {
    // Null when the variable isn't set, so it is tested before a string_view is made of it. Any
    // value other than "1" just compares.
    const char* update = std::getenv("PEWSCRAMBLE_UPDATE_GOLDEN");
    for (const auto& [option, file] :
         {std::pair{"--help", "help.txt"}, {"--version", "version.txt"}}) {
        const std::filesystem::path path = std::filesystem::path(PEWSCRAMBLE_GOLDEN_DIR) / file;
        const std::string text = run({option}).out;
        if (update != nullptr && std::string_view(update) == "1") {
            // The stream is a temporary: it is flushed and closed at the end of this statement,
            // before the file is read back below. Binary mode keeps the line ends as they are.
            std::ofstream(path, std::ios::binary) << text;
        }
        std::ostringstream golden;
        // A file that can't be opened adds nothing, so golden stays empty and the comparison fails
        // for any text that isn't.
        golden << std::ifstream(path, std::ios::binary).rdbuf();
        EXPECT_EQ(text, golden.str()) << option << " and " << path;
    }
}

TEST(CommandLine, HelpNamesEveryKeyAndFitsEightyColumns) {
    const std::string help(usageText());
    for (const char* word :
         {"-c, --caps", "--plain", "--captions", "--transcript FILE", "--minutes N", "-h, --help",
          "-V, --version", "F1", "F2", "F3", "Esc", "Alt-1", "Enter", "Ctrl-L"}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        // At most 79 characters, which keeps the last of 80 columns free. size() counts bytes, so
        // a character of several bytes would count more than once.
        EXPECT_LT(line.size(), 80u) << line;
    }
    // getline drops the line ends and also accepts a last line without one, so the closing newline
    // is checked here.
    EXPECT_EQ(help.back(), '\n');
}

} // namespace
} // namespace pewscramble
