#include "interpreter/OneWordCommands.h"

#include "shell/CommandLine.h"
#include "support/GameFixture.h"
#include "support/SourceTexts.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

// The one-word commands that --help names are the game's own: each word in
// upper case that the core's sources hold is typed alone at the prompt, and
// those that get more than "---WHAT?---" are the commands; they are the
// words of the parser's table of one-word commands, and those --help names.
// The manual page's list is checked against --help
// (tests/e2e/test_man_page.sh).
namespace pewscramble::test {
namespace {

// Adds each run of capitals in the text.
void addUpperCaseWords(const std::string& text, std::set<std::string>& words) {
    std::string word;
    for (const char c : text + ' ') {
        if (std::isupper(static_cast<unsigned char>(c)) != 0) {
            word += c;
        } else if (!word.empty()) {
            words.insert(word);
            word.clear();
        }
    }
}

// Every run of capitals in the literals of the core, the world data's included.
std::set<std::string> upperCaseWordsOfTheCore() {
    std::set<std::string> words;
    for (const auto& file : coreSources(PEWSCRAMBLE_CORE_SOURCES)) {
        for (const StringLiteral& literal : stringLiterals(readFile(file))) {
            addUpperCaseWords(literal.text, words);
        }
    }
    return words;
}

// The upper-case words of --help's sentence on commands ("Commands are typed
// in upper case: N, S, ..., or a verb and a noun ...").
std::set<std::string> commandsInTheHelp() {
    std::string help = usageText();
    std::replace(help.begin(), help.end(), '\n', ' ');
    const std::size_t from = help.find("upper case:");
    const std::size_t to = help.find(", or a verb", from);
    std::set<std::string> words;
    if (from != std::string::npos && to != std::string::npos) {
        addUpperCaseWords(help.substr(from, to - from), words);
    }
    return words;
}

std::vector<std::string> wordsOfTheTable() {
    std::vector<std::string> words;
    for (const OneWordCommand& command : oneWordCommands()) {
        words.emplace_back(command.word);
    }
    return words;
}

TEST(OneWordCommands, TheTableAndTheHelpNameExactlyTheWordsTheGameTakesAlone) {
    const std::vector<std::string> notACommand = {"          ---WHAT?---"};
    std::set<std::string> commands;
    for (const std::string& word : upperCaseWordsOfTheCore()) {
        GameScene scene;
        scene.play({word});
        if (scene.replyTo(word) != notACommand) {
            commands.insert(word);
        }
    }
    EXPECT_FALSE(commands.empty());
    const std::vector<std::string> table = wordsOfTheTable();
    EXPECT_EQ(std::set<std::string>(table.begin(), table.end()), commands);
    EXPECT_EQ(table.size(), commands.size()) << "a word twice in the table";
    EXPECT_EQ(commandsInTheHelp(), commands);
}

} // namespace
} // namespace pewscramble::test
