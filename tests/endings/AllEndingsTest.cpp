/*
 * Plays whole scripted games from program start through a table of endings and checks the recorded
 * transcript and log. A script is queued on the console before the run, and what is left in the
 * queue afterwards shows where the program stopped reading. Captions are checked by position:
 * where they come and go in the log relative to the sounds. The time-out ending is not in the
 * table, since its script has to move the clock by the running game's own limit.
 */
#include "shell/Program.h"
#include "support/LoadedWorld.h"
#include "support/ScriptConsole.h"
#include "support/Walkthrough.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pewscramble::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The winning game up to the command that opens the garage door.
std::vector<std::string> toTheOpenGarage() {
    // The button press itself is included, as each move is copied before the test. Without such a
    // move the whole game would be returned.
    std::vector<std::string> commands;
    for (const auto& move : winningGame()) {
        commands.push_back(move.command);
        if (move.command == "PUSH BUTTON") {
            break;
        }
    }
    return commands;
}

// The list comes by value, so the caller's own list stays as it was. With PUSH BUTTON added to
// toTheOpenGarage(), the result ends in two presses in a row: the first opens the door, the second
// brings on the fire.
std::vector<std::string> plus(std::vector<std::string> commands,
                              std::initializer_list<std::string> more) {
    commands.insert(commands.end(), more);
    return commands;
}

// The rows below fill the fields by position, so a new field or another order means changing the
// rows too. The caption is a view that doesn't own its text; it stays valid because the rows use
// string literals.
struct EndingCase {
    std::string name;
    std::vector<std::string> commands;
    std::string screen;       // a text of the ending's screen
    bool offersAnother;       // false: the program ends with the screen
    std::string_view caption; // of the ending's tune; empty: it has none
};

std::vector<EndingCase> endings() {
    std::vector<std::string> winning;
    for (const auto& move : winningGame()) {
        winning.push_back(move.command);
    }
    // Leading spaces in the screen texts are part of the check, as the text is searched for
    // literally.
    return {
        {"pass-out",
         {"E", "E", "N", "GET CUP", "DRINK COFFEE", "W", "W", "W", "W", "S", "GET FLASHLIGHT", "N",
          "N", "USE FLASHLIGHT", "LOOK"},
         "YOU PASSED OUT ON THE FLOOR.",
         true,
         "The passing-out tune"},
        {"bedroom", {"N", "W", "W", "S"}, "BUT YOU WERE SOOO TIRED..", true, "The bedroom tune"},
        {"garage fire", plus(toTheOpenGarage(), {"PUSH BUTTON"}),
         "THE GARAGE DOOR SHUT, AND THE MOTOR BURNED UP..", true, "The garage fire tune"},
        {"couch",
         {"N", "SIT COUCH"},
         "YOU MEANT ONLY TO SIT DOWN FOR JUST A MOMENT..",
         true,
         "The couch tune"},
        {"jelly",
         {"E", "E", "N", "GET DONUTS", "EAT DONUTS"},
         "                          THEY WERE JELLY DONUTS",
         true,
         "The jelly donut tune"},
        {"forgotten Bible", plus(toTheOpenGarage(), {"S"}), "I ALMOST HATE TO TELL YOU THIS..",
         true, "The forgotten Bible tune"},
        {"kitty litter",
         {"E", "E", "N", "W", "LOOK LITTER", "INV"},
         "OH.. SO SORRY..",
         true,
         "Falling tones and a low note"},
        {"monster",
         {"N", "W", "W", "W", "EXAMINE MIRROR"},
         "                      AAAAAGGGGGHHHH!! A MONSTER!!",
         true,
         "The monster's tune"},
        {"winning", winning, "                                OH JOY !", false, "The winning tune"},
        {"quit", {"QUIT"}, "                        OK.. GOODBYE, AND GOD BLESS!", false, {}},
    };
}

// Queues input and runs nothing: the caller adds what should follow the ending, then builds and
// runs the Game. The space and N are for the keys read before the first command.
std::string playToEnding(ScriptConsole& console, const EndingCase& ending) {
    console.keys(" N");
    for (const auto& command : ending.commands) {
        console.line(command);
    }
    return console.transcript();
}

TEST(AllEndings, EachLeadsToPlayAgainOrEndsTheProgram) {
    for (const auto& ending : endings()) {
        ScriptConsole console;
        playToEnding(console, ending);
        console.key("Y").line("QUIT"); // only read when the game asks again
        Game game(console);
        runFrom(game, Entry::programStart);
        const auto& log = console.log();
        EXPECT_THAT(console.transcript(), HasSubstr(ending.screen)) << ending.name;
        const bool asked = std::find(log.begin(), log.end(), "PLAY AGAIN ? (Y/N)") != log.end();
        EXPECT_EQ(asked, ending.offersAnother) << ending.name;
        EXPECT_EQ(log.back(), "[END]") << ending.name;
        // Y and QUIT are two events. An ending that asks again uses both, which leaves 0; one that
        // ends the program reads neither, which leaves 2.
        EXPECT_EQ(console.eventsLeft(), ending.offersAnother ? 0U : 2U) << ending.name;
        if (ending.offersAnother) {
            // "Y": a fresh world, the player back in the hallway, nothing carried.
            EXPECT_THAT(console.transcript(),
                        HasSubstr("PLAY AGAIN ? (Y/N)\n[CLEAR]\n\n\n\n\n"
                                  "                              ONE MOMENT\n\n"
                                  "                                PLEASE\n[CLEAR]\n"
                                  "YOU ARE IN THE ENTRANCE HALLWAY.\n"))
                << ending.name;
            // The second game is given nothing but QUIT, so its world must still equal a newly
            // loaded one; a change carried over from the first game would show here.
            EXPECT_EQ(game.world().cells, loadedWorld().cells) << ending.name;
            EXPECT_EQ(game.state().inventory, (std::array<std::string, 3>{"*", "*", "*"}));
            EXPECT_FALSE(game.state().bibleCarried) << ending.name;
            EXPECT_EQ(game.state().bleeding, 10) << ending.name; // 9, then one description
        }
    }
}

TEST(AllEndings, NoAfterALossSaysGoodbye) {
    const auto cases = endings();
    for (const auto& ending : cases) {
        if (!ending.offersAnother) {
            continue;
        }
        ScriptConsole console;
        playToEnding(console, ending);
        console.key("N");
        Game game(console);
        runFrom(game, Entry::programStart);
        EXPECT_THAT(console.transcript(),
                    HasSubstr("PLAY AGAIN ? (Y/N)\n[CLEAR]\n\n"
                              "                        OK.. GOODBYE, AND GOD BLESS!\n\n[END]\n"))
            << ending.name;
    }
}

// Where a tune's caption stands in a log with caption rows and events: its
// row and the event that puts it up (each once), and the event that takes it
// down (the log's size: none).
struct CaptionPlaces {
    std::size_t row;
    std::size_t shown;
    std::size_t gone;
};

// A missing or repeated entry is reported by EXPECT_EQ, which lets the test go on; a missing one
// then has the log's size as its place. The event has CAPTION inside its brackets and the row has
// not, so neither search finds the other's entry.
CaptionPlaces captionPlaces(const std::vector<std::string>& log, std::string_view caption) {
    const auto once = [&log](const std::string& entry) {
        EXPECT_EQ(std::count(log.begin(), log.end(), entry), 1) << entry;
        return static_cast<std::size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
    };
    const auto gone = std::find(log.begin(), log.end(), "[CAPTION GONE]");
    EXPECT_EQ(std::count(gone, log.end(), "[CAPTION GONE]"), gone == log.end() ? 0 : 1);
    return {once("[" + std::string(caption) + "]"), once("[CAPTION " + std::string(caption) + "]"),
            static_cast<std::size_t>(gone - log.begin())};
}

// Tones count as well as tunes because the kitty-litter ending starts with falling tones and
// closes with a tune; looking for tunes alone would find its first sound too late.
bool isSound(const std::string& entry) {
    return entry.starts_with("[TUNE ") || entry.starts_with("[TONE ");
}

// With the sound on: the caption's row, then the caption put up, then the
// tune's first sound; it comes down right after the last, so that it is up
// once across all the phrases.
void expectCaptionedWhileItSounds(const ScriptConsole& console, std::string_view caption,
                                  const std::string& name) {
    const auto& log = console.log();
    const CaptionPlaces places = captionPlaces(log, caption);
    const auto firstSound = std::find_if(log.begin(), log.end(), isSound) - log.begin();
    // base() of a reverse iterator points one past the entry found. With the last sound at index
    // 40 this gives 41, and the caption must go at 41.
    const auto afterLastSound =
        std::find_if(log.rbegin(), log.rend(), isSound).base() - log.begin();
    EXPECT_EQ(places.row + 1, places.shown) << name;
    EXPECT_EQ(places.shown + 1, static_cast<std::size_t>(firstSound)) << name;
    EXPECT_EQ(static_cast<std::size_t>(afterLastSound), places.gone) << name;
}

TEST(AllEndings, EachTuneIsNamedOnceBeforeItsFirstPhraseAndUntilItsLast) {
    for (const auto& ending : endings()) {
        ScriptConsole console;
        console.captionRows(true).captionEvents(true);
        playToEnding(console, ending);
        console.key("N");
        Game game(console);
        runFrom(game, Entry::programStart);
        if (ending.caption.empty()) {
            EXPECT_THAT(console.transcript(), Not(HasSubstr("[CAPTION"))) << ending.name;
        } else {
            expectCaptionedWhileItSounds(console, ending.caption, ending.name);
        }
    }
    ScriptConsole console;
    console.captionRows(true).captionEvents(true);
    // Here the Game is built before the script is queued, because the clock must pass this game's
    // own limit, by one second.
    Game game(console);
    console.keys(" N").advanceClock(game.timeLimit().seconds() + 1).line("LOOK");
    runFrom(game, Entry::programStart);
    expectCaptionedWhileItSounds(console, "The time-out tune", "time-out");
}

TEST(AllEndings, WithTheSoundOffEachTuneIsNamedUntilThePlayersNextKey) {
    for (const auto& ending : endings()) {
        if (ending.caption.empty()) {
            continue;
        }
        ScriptConsole console;
        console.captionRows(true).captionEvents(true);
        console.key(" ").functionKey(1); // during the welcome's pause
        console.key("N");
        for (const auto& command : ending.commands) {
            console.line(command);
        }
        console.key("N");
        Game game(console);
        runFrom(game, Entry::programStart);
        const auto& log = console.log();
        EXPECT_EQ(std::count_if(log.begin(), log.end(), isSound), 0) << ending.name;
        // For a caption that is never taken down, the place it goes is the log's size; both
        // branches below rest on that.
        const CaptionPlaces places = captionPlaces(log, ending.caption);
        EXPECT_EQ(places.row + 1, places.shown) << ending.name;
        if (ending.offersAnother) {
            // Up beside the question, down once it is answered.
            ASSERT_LT(places.gone, log.size()) << ending.name;
            EXPECT_EQ(log[places.gone - 1], "PLAY AGAIN ? (Y/N)") << ending.name;
        } else {
            EXPECT_EQ(places.gone, log.size()) << ending.name; // still up as the program ends
        }
    }
}

TEST(AllEndings, TheClockRunsOutAtThePrompt) {
    ScriptConsole console;
    Game game(console);
    const int limit = game.timeLimit().seconds();
    // The two advances add up to one second past the limit: with a limit of 600, 599 and then 601.
    // HELP is still answered, and the prompt after it gives way to the time-out screen.
    console.keys(" N").line("N").advanceClock(limit - 1).line("HELP").advanceClock(2).line("LOOK");
    runFrom(game, Entry::programStart);
    const std::string shown = console.transcript();
    EXPECT_THAT(shown, HasSubstr("SORRY.. NO HELP HERE.\nWHAT DO YOU WANT TO DO  \n[CLEAR]\n\n"
                                 "                         I'M SORRY..  (TEARS..)\n"));
    EXPECT_THAT(shown, Not(HasSubstr("PLAY AGAIN")));
    EXPECT_EQ(console.log().back(), "[END]");
    // LOOK, the last event queued, is the one left: the time ran out before it was read.
    EXPECT_EQ(console.eventsLeft(), 1U);
}

} // namespace
} // namespace pewscramble::test
