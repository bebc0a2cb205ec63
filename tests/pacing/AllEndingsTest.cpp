/*
 * Plays the game from its opening to each listed ending and checks what follows the final screen.
 * endings() gives the commands and the expected text, playToEnding queues them on a console, and
 * runFrom then plays the whole queue in one go. A test therefore has to add its answer to the
 * play-again question before it calls runFrom. The last test reaches the time limit by moving the
 * console's clock instead.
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
    // The list is cut right after the first PUSH BUTTON, which stays in it, so a caller can go on
    // from the open garage with moves of its own.
    std::vector<std::string> commands;
    for (const auto& move : winningGame()) {
        commands.push_back(move.command);
        if (move.command == "PUSH BUTTON") {
            break;
        }
    }
    return commands;
}

std::vector<std::string> plus(std::vector<std::string> commands,
                              std::initializer_list<std::string> more) {
    commands.insert(commands.end(), more);
    return commands;
}

struct EndingCase {
    std::string name;
    std::vector<std::string> commands;
    std::string screen; // a text of the ending's screen
    bool offersAnother; // false: the program ends with the screen
};

// Some endings hang on a single last command. After the open garage, a second PUSH BUTTON burns up
// the motor, while S leads outside without the Bible. In the kitty litter case INV is there only
// as the second line typed in the den, the one that brings the fumes.
std::vector<EndingCase> endings() {
    std::vector<std::string> winning;
    for (const auto& move : winningGame()) {
        winning.push_back(move.command);
    }
    return {
        {"pass-out",
         {"E", "E", "N", "GET CUP", "DRINK COFFEE", "W", "W", "W", "W", "S", "GET FLASHLIGHT", "N",
          "N", "USE FLASHLIGHT", "LOOK"},
         "YOU PASSED OUT ON THE FLOOR.",
         true},
        {"bedroom", {"N", "W", "W", "S"}, "BUT YOU WERE SOOO TIRED..", true},
        {"garage fire", plus(toTheOpenGarage(), {"PUSH BUTTON"}),
         "THE GARAGE DOOR SHUT, AND THE MOTOR BURNED UP..", true},
        {"couch", {"N", "SIT COUCH"}, "YOU MEANT ONLY TO SIT DOWN FOR JUST A MOMENT..", true},
        {"jelly",
         {"E", "E", "N", "GET DONUTS", "EAT DONUTS"},
         "                          THEY WERE JELLY DONUTS",
         true},
        {"forgotten Bible", plus(toTheOpenGarage(), {"S"}), "I ALMOST HATE TO TELL YOU THIS..",
         true},
        {"kitty litter", {"E", "E", "N", "W", "LOOK LITTER", "INV"}, "OH.. SO SORRY..", true},
        {"monster",
         {"N", "W", "W", "W", "EXAMINE MIRROR"},
         "                      AAAAAGGGGGHHHH!! A MONSTER!!",
         true},
        {"winning", winning, "                                OH JOY !", false},
        {"quit", {"QUIT"}, "                        OK.. GOODBYE, AND GOD BLESS!", false},
    };
}

// Only fills the queue; nothing is played until the caller runs a game on the same console. The
// two keys come first because the opening reads them before the first command, so this N is not
// the answer to the play-again question.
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
        // Y and QUIT are two events: both are read when another game is offered, and both are left
        // over when the program ends with the screen.
        EXPECT_EQ(console.eventsLeft(), ending.offersAnother ? 0U : 2U) << ending.name;
        if (ending.offersAnother) {
            // "Y": a fresh world, the player back in the hallway, nothing carried.
            EXPECT_THAT(console.transcript(),
                        HasSubstr("PLAY AGAIN ? (Y/N)\n[CLEAR]\n\n\n\n\n"
                                  "                              ONE MOMENT\n\n"
                                  "                                PLEASE\n[CLEAR]\n"
                                  "YOU ARE IN THE ENTRANCE HALLWAY.\n"))
                << ending.name;
            // QUIT was the second game's only command, so its world must still equal a newly
            // loaded one, whatever the first game had changed.
            EXPECT_EQ(game.world().cells, loadedWorld().cells) << ending.name;
            EXPECT_EQ(game.state().inventory, (std::array<std::string, 3>{"*", "*", "*"}));
            EXPECT_EQ(game.state().bibleState, 1);
            EXPECT_EQ(game.state().bleeding, 10) << ending.name; // 9, then one description
        }
    }
}

TEST(AllEndings, NoAfterALossSaysGoodbye) {
    const auto cases = endings();
    for (const auto& ending : cases) {
        // Winning and QUIT never ask the question, so there would be nothing for N to answer.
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

TEST(AllEndings, TheClockRunsOutAtThePrompt) {
    ScriptConsole console;
    Game game(console);
    const int limit = game.timeLimit().seconds();
    // HELP is typed with the clock one second short of the limit and is still answered. Two more
    // seconds put it at limit - 1 + 2, one second past, so the next prompt ends the game before
    // LOOK is read.
    console.keys(" N").line("N").advanceClock(limit - 1).line("HELP").advanceClock(2).line("LOOK");
    runFrom(game, Entry::programStart);
    const std::string shown = console.transcript();
    EXPECT_THAT(shown, HasSubstr("SORRY.. NO HELP HERE.\nWHAT DO YOU WANT TO DO  \n[CLEAR]\n\n"
                                 "                         I'M SORRY..  (TEARS..)\n"));
    // Running out of time ends the program outright, unlike the losses, which offer another game.
    EXPECT_THAT(shown, Not(HasSubstr("PLAY AGAIN")));
    EXPECT_EQ(console.log().back(), "[END]");
    EXPECT_EQ(console.eventsLeft(), 1U);
}

} // namespace
} // namespace pewscramble::test
