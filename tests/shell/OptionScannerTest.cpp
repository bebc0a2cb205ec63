#include "shell/OptionScanner.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pewscramble {
namespace {

// A table with names that share beginnings, and short options with values.
constexpr OptionName table[] = {
    {"--caps", "-c", ""},       {"--captions", "", ""}, {"--cap", "", ""},
    {"--output", "-o", "FILE"}, {"--quiet", "-q", ""},
};
constexpr std::size_t caps = 0;
constexpr std::size_t captions = 1;
constexpr std::size_t cap = 2;
constexpr std::size_t output = 3;
constexpr std::size_t quiet = 4;

// What was scanned, one word each: the option's index and value, the
// operand, or the fault.
std::vector<std::string> scanned(std::vector<std::string_view> args) {
    std::vector<std::string> out;
    for (const ScannedArgument& arg : scanArguments(table, args)) {
        switch (arg.kind) {
        case ScannedArgument::Kind::option:
            out.push_back(std::to_string(arg.option) + "=" + std::string(arg.value));
            break;
        case ScannedArgument::Kind::operand:
            out.push_back("operand " + std::string(arg.value));
            break;
        case ScannedArgument::Kind::fault:
            out.push_back(arg.fault);
            break;
        }
    }
    return out;
}

std::string option(std::size_t index, std::string_view value = "") {
    return std::to_string(index) + "=" + std::string(value);
}

TEST(OptionScanner, ReadsTheArgumentsAsGnuProgramsDo) {
    struct Case {
        std::vector<std::string_view> args;
        std::vector<std::string> scanned;
    };
    const Case cases[] = {
        // A name in full wins over the longer names it begins.
        {{"--cap", "--caps", "--captions"}, {option(cap), option(caps), option(captions)}},
        // A beginning only one name has.
        {{"--capt", "--q", "--out=a", "--o", "b"},
         {option(captions), option(quiet), option(output, "a"), option(output, "b")}},
        // A beginning several have names them all, in the table's order.
        {{"--ca"}, {"option '--ca' is ambiguous; possibilities: '--caps' '--captions' '--cap'"}},
        {{"--c=x"}, {"option '--c' is ambiguous; possibilities: '--caps' '--captions' '--cap'"}},
        // Bundles: flags, then an option that takes the rest as its value,
        // or else the next argument.
        {{"-cq"}, {option(caps), option(quiet)}},
        {{"-qofile", "-c"}, {option(quiet), option(output, "file"), option(caps)}},
        {{"-qo", "-c"}, {option(quiet), option(output, "-c")}},
        {{"-cxq"}, {option(caps), "unknown option '-x'", option(quiet)}},
        // "--" ends the options; "-" is an operand.
        {{"a", "-", "--", "-c", "--", "--quiet"},
         {"operand a", "operand -", "operand -c", "operand --", "operand --quiet"}},
        {{"--output", "--"}, {option(output, "--")}},
        // Faults.
        {{"--o"}, {"option '--output' needs FILE"}},
        {{"-o"}, {"option '--output' needs FILE"}},
        {{"--q=1"}, {"option '--quiet' takes no value"}},
        {{"--x", "--", "-x"}, {"unknown option '--x'", "operand -x"}},
        {{"--=a"}, {"unknown option '--=a'"}},
    };
    for (const auto& c : cases) {
        std::string label;
        for (std::string_view arg : c.args) {
            label += std::string(arg) + ' ';
        }
        EXPECT_EQ(scanned(c.args), c.scanned) << label;
    }
}

} // namespace
} // namespace pewscramble
