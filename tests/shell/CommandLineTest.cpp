#include "shell/CommandLine.h"

#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace pewscramble {
namespace {

struct Outcome {
    std::optional<int> status;
    std::string out;
    std::string err;
};

Outcome run(std::vector<std::string_view> args) {
    std::ostringstream out;
    std::ostringstream err;
    const auto status = handleCommandLine(args, "1.2.3", out, err);
    return {status, out.str(), err.str()};
}

TEST(CommandLine, NoArgumentStartsTheGameAndPrintsNothing) {
    const auto outcome = run({});
    EXPECT_EQ(outcome.status, std::nullopt);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
}

TEST(CommandLine, AnswersEachArgumentWithItsStatusAndStream) {
    struct Case {
        std::vector<std::string_view> args;
        int status;
        std::string outStart; // expected start of stdout ("" = nothing written)
        std::string err;      // expected stderr, whole
    };
    const Case cases[] = {
        {{"--help"}, 0, "Usage: pewscramble [OPTION]\n", ""},
        {{"-h"}, 0, "Usage: pewscramble [OPTION]\n", ""},
        {{"--version"}, 0, "pewscramble 1.2.3\n", ""},
        {{"-V"}, 0, "pewscramble 1.2.3\n", ""},
        {{"x"}, 2, "", "pewscramble: unrecognized argument 'x'; try 'pewscramble --help'\n"},
        {{""}, 2, "", "pewscramble: unrecognized argument ''; try 'pewscramble --help'\n"},
        {{"-v"}, 2, "", "pewscramble: unrecognized argument '-v'; try 'pewscramble --help'\n"},
        {{"-H"}, 2, "", "pewscramble: unrecognized argument '-H'; try 'pewscramble --help'\n"},
        {{"--HELP"},
         2,
         "",
         "pewscramble: unrecognized argument '--HELP'; try 'pewscramble --help'\n"},
        {{"--help=x"},
         2,
         "",
         "pewscramble: unrecognized argument '--help=x'; try 'pewscramble --help'\n"},
        // A valid option followed by anything is rejected at the extra word.
        {{"--help", "now"},
         2,
         "",
         "pewscramble: unrecognized argument 'now'; try 'pewscramble --help'\n"},
        {{"--version", "--help"},
         2,
         "",
         "pewscramble: unrecognized argument '--help'; try 'pewscramble --help'\n"},
        {{"-V", "-h"},
         2,
         "",
         "pewscramble: unrecognized argument '-h'; try 'pewscramble --help'\n"},
        {{"x", "--help"},
         2,
         "",
         "pewscramble: unrecognized argument 'x'; try 'pewscramble --help'\n"},
    };
    for (const auto& c : cases) {
        const auto outcome = run(c.args);
        const std::string label = c.args.empty() ? "" : std::string(c.args.front());
        EXPECT_EQ(outcome.status, c.status) << label;
        if (c.outStart.empty()) {
            EXPECT_EQ(outcome.out, "") << label;
        } else {
            EXPECT_EQ(outcome.out.substr(0, c.outStart.size()), c.outStart) << label;
        }
        EXPECT_EQ(outcome.err, c.err) << label;
    }
}

// An output that takes nothing, like a full disk.
struct RefusingBuffer : std::streambuf {
    int_type overflow(int_type /*ch*/) override { return traits_type::eof(); }
};

TEST(CommandLine, AFailedWriteOfTheAnswerGivesAMessageAndStatusOne) {
    for (const std::string_view option : {"--help", "-h", "--version", "-V"}) {
        RefusingBuffer refusing;
        std::ostream out(&refusing);
        std::ostringstream err;
        const std::string_view args[] = {option};
        EXPECT_EQ(handleCommandLine(args, "1.2.3", out, err), 1) << option;
        EXPECT_EQ(err.str(), "pewscramble: write error on standard output\n") << option;
    }
}

TEST(CommandLine, MainsArgumentsSkipTheProgramName) {
    std::ostringstream out;
    std::ostringstream err;
    const char* const bare[] = {"pewscramble", nullptr};
    EXPECT_EQ(handleCommandLine(1, bare, "1.2.3", out, err), std::nullopt);
    const char* const bad[] = {"pewscramble", "--version", "x", nullptr};
    EXPECT_EQ(handleCommandLine(3, bad, "1.2.3", out, err), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "pewscramble: unrecognized argument 'x'; try 'pewscramble --help'\n");
}

TEST(CommandLine, VersionNamesTheLicence) {
    const auto outcome = run({"--version"});
    EXPECT_NE(outcome.out.find("MIT"), std::string::npos) << outcome.out;
}

TEST(CommandLine, HelpNamesEveryKeyAndFitsEightyColumns) {
    const std::string help(usageText());
    for (const char* word :
         {"-h, --help", "-V, --version", "F1", "F2", "F3", "Esc", "Alt-1", "Enter"}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LT(line.size(), 80u) << line;
    }
    EXPECT_EQ(help.back(), '\n');
}

} // namespace
} // namespace pewscramble
