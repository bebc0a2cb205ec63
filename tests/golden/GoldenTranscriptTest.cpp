#include "shell/Program.h"
#include "support/ScriptConsole.h"
#include "support/ScriptFile.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Each tests/golden/<name>.script is played through the whole program and
// what it shows is compared with <name>.transcript; README.md there says how.
namespace pewscramble::test {
namespace {

namespace fs = std::filesystem;

// Plays the whole program, from its opening notice until it ends.
void runProgram(ScriptConsole& console) {
    playProgram(console);
}

// Each row of a transcript file ends in this mark, so that trailing blanks
// show in diffs and survive editors that trim them.
constexpr char rowEnd = '|';

fs::path goldenDir() {
    return PEWSCRAMBLE_GOLDEN_DIR;
}

bool updating() {
    const char* value = std::getenv("PEWSCRAMBLE_UPDATE_GOLDEN");
    return value != nullptr && std::string_view(value) == "1";
}

// The stems of all scripts, sorted, so that a new file is a new test. A
// missing folder gives none, which GoogleTest reports as a failure.
std::vector<std::string> scriptNames() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(goldenDir(), error)) {
        if (entry.path().extension() == ".script") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The transcript as the rows of a transcript file, each with its end mark.
std::vector<std::string> markedRows(const std::string& transcript) {
    std::vector<std::string> rows;
    std::istringstream in(transcript);
    for (std::string row; std::getline(in, row);) {
        rows.push_back(row + rowEnd);
    }
    return rows;
}

std::optional<std::vector<std::string>> readRows(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<std::string> rows;
    for (std::string row; std::getline(in, row);) {
        rows.push_back(row);
    }
    return rows;
}

void writeRows(const fs::path& path, const std::vector<std::string>& rows) {
    std::ofstream out(path, std::ios::binary);
    for (const auto& row : rows) {
        out << row << '\n';
    }
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// The first row where the two differ, numbered as in the file; empty if equal.
std::string firstDifference(const std::vector<std::string>& expected,
                            const std::vector<std::string>& actual) {
    const auto [e, a] =
        std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
    if (e == expected.end() && a == actual.end()) {
        return {};
    }
    const auto shown = [](auto at, const std::vector<std::string>& rows) {
        return at == rows.end() ? std::string("(the transcript has ended)") : *at;
    };
    return "first difference in row " + std::to_string(e - expected.begin() + 1) +
           "\n  expected: " + shown(e, expected) + "\n  actual:   " + shown(a, actual);
}

// What a script made the program show, and why the script does not fit the
// game, if it does not.
struct Played {
    std::vector<std::string> rows;
    std::string misfit;
};

// Plays a script through the whole program; throws if it cannot be read.
Played play(const fs::path& script) {
    ScriptConsole console;
    loadScript(script, console);
    Played played;
    try {
        runProgram(console);
    } catch (const std::logic_error& error) {
        played.misfit = error.what(); // a key scripted where the game reads a line, or so
    }
    if (played.misfit.empty() && console.eventsLeft() != 0) {
        played.misfit = std::to_string(console.eventsLeft()) +
                        " scripted events were left unread when the program ended";
    }
    played.rows = markedRows(console.transcript());
    return played;
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, Transcript) {
    const fs::path script = goldenDir() / (GetParam() + ".script");
    const fs::path expectedFile = goldenDir() / (GetParam() + ".transcript");
    Played played;
    try {
        played = play(script);
    } catch (const std::runtime_error& error) {
        FAIL() << error.what();
    }
    const auto expected = readRows(expectedFile);
    if (!played.misfit.empty()) {
        // Nothing is written from such a script, even when updating.
        FAIL() << script.filename().string() << " does not fit the game: " << played.misfit << '\n'
               << (expected ? firstDifference(*expected, played.rows) : "");
    }
    if (updating()) {
        if (expected != played.rows) {
            writeRows(expectedFile, played.rows);
            std::cout << "wrote " << expectedFile.string() << '\n';
        }
        return;
    }
    if (!expected) {
        FAIL() << "no " << expectedFile.string()
               << "; run the test with PEWSCRAMBLE_UPDATE_GOLDEN=1 to write it";
    }
    const std::string difference = firstDifference(*expected, played.rows);
    if (!difference.empty()) {
        ADD_FAILURE() << expectedFile.filename().string() << ": " << difference
                      << "\n(PEWSCRAMBLE_UPDATE_GOLDEN=1 rewrites it)";
    }
}

// Test names allow letters, digits and underscores only.
std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Script, Golden, ::testing::ValuesIn(scriptNames()), testName);

} // namespace
} // namespace pewscramble::test
