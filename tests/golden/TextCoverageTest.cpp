#include "support/GameScene.h"
#include "support/SourceTexts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Every text the game can write is shown by some test: a golden file
// (tests/golden/*.transcript, help.txt, version.txt) holds it, or a test's
// source does. The texts are the string literals of the core's sources and
// the room names and object descriptions of its world data.
namespace pewscramble::test {
namespace {

namespace fs = std::filesystem;

fs::path sourceRoot() {
    return PEWSCRAMBLE_SOURCE_DIR;
}

// The world data's lines are items, not texts: the texts among them come
// from the tables below.
fs::path worldDataFile() {
    return sourceRoot() / "src/world/WorldData.h";
}

// This file names texts only to say that they need no test.
fs::path thisFile() {
    return sourceRoot() / "tests/golden/TextCoverageTest.cpp";
}

// Texts of the core that never reach a screen, and why.
constexpr auto neverShown = std::to_array<std::string_view>({
    // The mark in the instruction pages that the chosen minutes replace.
    "<time limit>",
    // The world data's checks, for the compiler to tell.
    "a verb is a word and a code",
    "a noun is a word and codes",
    "an object is a column, a row, a description and a noun",
});

bool isLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// A text of the game and where it stands.
struct GameText {
    std::string text;
    std::string where;
};

// A literal's rows that are texts: the pieces between its line ends that
// hold a word of two letters or more (shorter ones are keys, one-letter
// commands and format directives). A literal with any other control
// character is a sequence for the terminal, not a text.
std::vector<std::string> textsOf(const std::string& literal) {
    const auto control = [](char c) { return c != '\n' && static_cast<unsigned char>(c) < ' '; };
    if (std::any_of(literal.begin(), literal.end(), control)) {
        return {};
    }
    std::vector<std::string> texts;
    std::istringstream rows(literal);
    for (std::string row; std::getline(rows, row);) {
        const auto word = std::adjacent_find(
            row.begin(), row.end(), [&](char a, char b) { return isLetter(a) && isLetter(b); });
        if (word != row.end()) {
            texts.push_back(row);
        }
    }
    return texts;
}

std::vector<GameText> gameTexts() {
    std::vector<GameText> texts;
    for (const fs::path& file : coreSources(PEWSCRAMBLE_CORE_SOURCES)) {
        if (file == worldDataFile()) {
            continue;
        }
        for (const StringLiteral& literal : stringLiterals(readFile(file))) {
            for (std::string& text : textsOf(literal.text)) {
                texts.push_back({std::move(text), fs::relative(file, sourceRoot()).string() + ":" +
                                                      std::to_string(literal.line)});
            }
        }
    }
    GameScene scene;
    for (int room = 1; room <= WorldTables::roomNameCount; ++room) {
        for (std::string& text :
             textsOf(lookupRoomName(scene.game.worldData(), room).value_or(""))) {
            texts.push_back({std::move(text), "the world data's room " + std::to_string(room)});
        }
    }
    for (const ObjectRecord& object : scene.world().objects) {
        for (std::string& text : textsOf(object.objDesc)) {
            texts.push_back({std::move(text), "the world data's object " + object.objNoun});
        }
    }
    return texts;
}

constexpr std::size_t rowWidth = 80;

// What the tests show, to search: each golden transcript's rows (and the
// golden texts of --help and --version), with the rows that a long text
// runs across joined as the message printer broke it: behind a blank that
// stays at the row's end, or at a full row, which either cut a word or
// dropped the blank behind it. Then the literals of the C++ tests, and the
// other tests' files as they stand.
std::vector<std::string> shownByTests() {
    std::vector<std::string> shown;
    for (const fs::path& file :
         filesBelow(sourceRoot() / "tests/golden", {".transcript", ".txt"})) {
        std::istringstream rows(readFile(file));
        std::string wordCut;
        std::string blankDropped;
        for (std::string row; std::getline(rows, row);) {
            if (!row.empty() && row.back() == '|') {
                row.pop_back();
            }
            const bool full = row.size() == rowWidth;
            const bool wraps = full || (!row.empty() && row.back() == ' ');
            wordCut += row + (wraps ? "" : "\n");
            blankDropped += row + (full ? " " : wraps ? "" : "\n");
        }
        shown.push_back(std::move(wordCut));
        shown.push_back(std::move(blankDropped));
    }
    std::string cppTests;
    for (const fs::path& file : filesBelow(sourceRoot() / "tests", {".cpp", ".h"})) {
        if (file != thisFile()) {
            for (const StringLiteral& literal : stringLiterals(readFile(file))) {
                cppTests += literal.text + '\n';
            }
        }
    }
    shown.push_back(std::move(cppTests));
    std::vector<fs::path> others = filesBelow(sourceRoot() / "tests", {".sh", ".script"});
    for (const fs::path& file : filesBelow(sourceRoot() / "web", {".mjs", ".js"})) {
        const std::string path = file.generic_string();
        if (path.find("/tests/") != std::string::npos &&
            path.find("/node_modules/") == std::string::npos) {
            others.push_back(file);
        }
    }
    for (const fs::path& file : others) {
        shown.push_back(readFile(file));
    }
    return shown;
}

// Whether the haystack holds the text other than inside a longer word.
bool shows(const std::string& haystack, const std::string& text) {
    for (std::size_t at = haystack.find(text); at != std::string::npos;
         at = haystack.find(text, at + 1)) {
        const std::size_t end = at + text.size();
        const bool wordBefore = at > 0 && isLetter(haystack[at - 1]) && isLetter(text.front());
        const bool wordAfter =
            end < haystack.size() && isLetter(haystack[end]) && isLetter(text.back());
        if (!wordBefore && !wordAfter) {
            return true;
        }
    }
    return false;
}

// The literals as the compiler reads them, and no text that only looks like one.
TEST(TextCoverage, StringLiteralsAreReadAsTheCompilerReadsThem) {
    struct Case {
        std::string_view source;
        std::vector<std::string> texts;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {R"(f("ONE " "TWO");)", {"ONE TWO"}, {1}},
        {R"(// "NO"
/* "NO" */ x = "YES";)",
         {"YES"},
         {2}},
        {R"(#include "no.h"
#define A \
  "NO"
char q = '"'; s = "A\"B\\\n";)",
         {"A\"B\\\n"},
         {4}},
        {R"(s = "\033[K" "\x41\101";)", {"\033[KAA"}, {1}},
        {R"xx(s = R"(RAW "X")"; t = u8"U";)xx", {"RAW \"X\"", "U"}, {1, 1}},
        {R"(n = 1'000; s = "Z";)", {"Z"}, {1}},
        {R"(return "A"

  "B" + c + "D";)",
         {"AB", "D"},
         {1, 3}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> texts;
        std::vector<int> lines;
        for (const StringLiteral& literal : stringLiterals(c.source)) {
            texts.push_back(literal.text);
            lines.push_back(literal.line);
        }
        EXPECT_EQ(texts, c.texts) << c.source;
        EXPECT_EQ(lines, c.lines) << c.source;
    }
}

TEST(TextCoverage, EveryTextTheGameCanWriteIsShownBySomeTest) {
    const std::vector<GameText> texts = gameTexts();
    const std::vector<std::string> shown = shownByTests();
    // The search must have something to find and somewhere to look.
    ASSERT_GT(texts.size(), 100U);
    ASSERT_GT(shown.size(), 10U);
    std::string unshown;
    std::set<std::string> seen;
    for (const GameText& text : texts) {
        if (std::find(neverShown.begin(), neverShown.end(), text.text) != neverShown.end() ||
            !seen.insert(text.text).second) {
            continue;
        }
        const bool found =
            std::any_of(shown.begin(), shown.end(),
                        [&](const std::string& haystack) { return shows(haystack, text.text); });
        if (!found) {
            unshown += "  " + text.where + ": \"" + text.text + "\"\n";
        }
    }
    EXPECT_TRUE(unshown.empty()) << "No golden transcript or test shows these texts of the game:\n"
                                 << unshown;
}

} // namespace
} // namespace pewscramble::test
