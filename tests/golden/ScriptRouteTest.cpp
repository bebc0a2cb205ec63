/*
 * Loads short script texts and checks the events they queue on a ScriptConsole, without running
 * the game. eventsOf goes from text to events by way of a temporary file, and lines keeps the
 * typed lines among them. The expected commands are taken from winningGame() itself, so a change
 * to that walkthrough changes both sides of the comparison.
 */
#include "support/ScriptFile.h"
#include "support/Walkthrough.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

// A script's route directive plays the winning game of Walkthrough.cpp, or
// its way up to a named command; one it cannot read fails, naming the line.
namespace pewscramble::test {
namespace {

namespace fs = std::filesystem;
using Kind = ScriptConsole::Event::Kind;

// The events a script's text puts on a console, read from a file of its own.
std::vector<ScriptConsole::Event> eventsOf(const std::string& text) {
    // Named after the running test, so tests run side by side don't share a file; it needs a
    // current test, so call this only from inside one.
    const fs::path file =
        fs::path(::testing::TempDir()) /
        (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".script");
    // The unnamed stream closes at the end of this statement, which writes the text out before
    // loadScript opens the file.
    std::ofstream(file) << text;
    ScriptConsole console;
    try {
        loadScript(file, console);
    } catch (...) {
        // A refused script throws, and its file must go as well, since a test that loops writes
        // the same name again.
        fs::remove(file);
        throw;
    }
    fs::remove(file);
    return {console.events().begin(), console.events().end()};
}

std::vector<std::string> lines(const std::vector<ScriptConsole::Event>& events) {
    std::vector<std::string> texts;
    for (const auto& event : events) {
        if (event.kind == Kind::line) {
            texts.push_back(event.text);
        }
    }
    return texts;
}

// The first count commands of the winning game; at() throws if count exceeds its length.
std::vector<std::string> routeCommands(std::size_t count) {
    std::vector<std::string> commands;
    for (std::size_t i = 0; i < count; ++i) {
        commands.push_back(winningGame().at(i).command);
    }
    return commands;
}

TEST(ScriptRoute, PlaysTheWholeWinningGame) {
    const auto events = eventsOf("key SPACE\nroute\nline LOOK\n");
    // The key event carries its character as text, but lines() passes over it, so the expected
    // list starts with the route's first command.
    EXPECT_EQ(events.front().text, " ");
    std::vector<std::string> expected = routeCommands(winningGame().size());
    expected.push_back("LOOK");
    EXPECT_EQ(lines(events), expected);
}

// "OPEN DOOR" comes twice in the winning game: the route stops at the first.
TEST(ScriptRoute, StopsAfterTheFirstCommandNamed) {
    const auto events = eventsOf("route to OPEN DOOR\n");
    const std::vector<std::string> shown = lines(events);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "OPEN DOOR");
    EXPECT_EQ(shown, routeCommands(shown.size()));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "OPEN DOOR"), 1);
}

TEST(ScriptRoute, StepsTheClockBeforeEachCommand) {
    const auto events = eventsOf("route clock +6 to " + winningGame().at(1).command + "\n");
    // Two commands with a clock step before each make four events: the pairs start at 0 and 2, and
    // i / 2 gives commands 0 and 1.
    ASSERT_EQ(events.size(), 4U);
    for (std::size_t i = 0; i < events.size(); i += 2) {
        EXPECT_EQ(events[i].kind, Kind::clock);
        EXPECT_EQ(events[i].seconds, 6);
        EXPECT_EQ(events[i + 1].kind, Kind::line);
        EXPECT_EQ(events[i + 1].text, winningGame().at(i / 2).command);
    }
}

TEST(ScriptRoute, RefusesWhatItCannotPlay) {
    for (const std::string line :
         {"route to OPEN WINDOW", "route to", "route clock", "route clock six",
          "route clock +6 past PUSH BUTTON", "route PUSH BUTTON"}) {
        SCOPED_TRACE(line);
        try {
            // The leading key directive puts the bad line second, hence the 2 expected in the
            // message.
            eventsOf("key SPACE\n" + line + "\n");
            ADD_FAILURE() << "read without complaint";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(".script:2: "));
            EXPECT_THAT(error.what(), ::testing::EndsWith(line));
        }
    }
}

} // namespace
} // namespace pewscramble::test
