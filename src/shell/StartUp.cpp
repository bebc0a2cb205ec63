/*
 * Leads the player from the opening notice into a game, and from a finished game to another or to
 * the end. Each routine does its part and returns the Entry to run next, so none calls the next
 * one itself. The first run goes from the notice through loading, the space bar and the welcome
 * screen to the game. A replay goes from restart through loading directly to gameStart; the
 * playingAgain flag, shared through the game state, tells loadWorldData which way to go. Where a
 * key is awaited, ended input leads to goodbye.
 */
#include "shell/StartUp.h"

#include "pacing/FunctionKeys.h"
#include "pacing/GameClock.h"
#include "pacing/Pause.h"

#include <array>
#include <string_view>

namespace pewscramble {

namespace {

// The opening notice: its layout is fixed, its words are ours.
constexpr std::array<std::string_view, 22> openingNotice = {
    "",
    "     THIS GAME IS SHARED WITH YOU UNDER THE LABEL IN THE BOX BELOW.",
    "",
    "                         * * * * * * * * * * * *",
    "                         *                     *",
    "                         *    FREE TO SHARE    *",
    "                         *                     *",
    "                         * * * * * * * * * * * *",
    "",
    "     YOU MAY COPY THIS GAME FREELY AND GIVE IT TO ANYONE YOU LIKE.",
    "     PLEASE DO NOT CHANGE IT IN ANY WAY, AND PLEASE DO NOT CHARGE",
    "     ANYTHING FOR IT.  AND IF IT BRINGS YOU A SMILE, WE ASK THAT",
    "     YOU REMEMBER OUR FAMILY IN YOUR PRAYERS.",
    "",
    "       IF YOU HAVE ANY QUESTIONS OR COMMENTS, PLEASE CALL OR WRITE:",
    "",
    "                            AMOS AND RUTH FENWICK",
    "                            1234 MAPLE GROVE LANE",
    "                            SPRINGDALE, XY 00000",
    "                            (555) 010-0199",
    "",
    "                        PRESS <SPACE BAR> TO BEGIN.",
};

} // namespace

Entry programStart(Game& game) {
    Console& out = game.console();
    GameState& s = game.state();
    // Must be false before the first load, or loadWorldData would skip the space bar and the
    // welcome screen.
    s.playingAgain = false;
    out.clearScreen();
    for (std::string_view line : openingNotice) {
        out.printLine(line);
    }
    return Entry::loadWorld;
}

Entry loadWorldData(Game& game) {
    GameState& s = game.state();
    s.inventory.fill("*");
    loadWorld(game.worldData(), game.world());
    // A replay bypasses welcome, so its function key installation and its question are not
    // repeated.
    return s.playingAgain ? Entry::gameStart : Entry::awaitSpaceBar;
}

Entry awaitSpaceBar(Game& game) {
    return waitForLetter(game, " ") ? Entry::welcome : Entry::goodbye;
}

bool waitForLetter(Game& game, std::string_view letter) {
    Console& console = game.console();
    // The key is compared before the end of input is checked, so a matching last key still counts.
    // Other keys are dropped.
    while (console.pollKey() != letter) {
        if (console.inputEnded()) {
            return false;
        }
    }
    return true;
}

Entry welcome(Game& game) {
    Console& out = game.console();
    GameState& s = game.state();
    // Installed ahead of the pause below, since F-key handlers can run during a pause.
    installFunctionKeys(game);
    s.soundOff = false;
    s.pauseLength = shortPause;

    out.clearScreen();
    for (int i = 0; i < 5; ++i) {
        out.printLine("");
    }
    out.printLine("                                WELCOME");
    out.printLine("                                  TO");
    out.printLine("                             'PEWSCRAMBLE'");
    pause(game, 3);
    out.printLine("");
    out.printLine("                             (Edition 1A)");
    out.printLine("");
    out.printLine("");
    out.printLine("                     DO YOU NEED INSTRUCTIONS ? (Y/N)");

    for (;;) {
        const std::string answerKey = out.pollKey();
        if (answerKey == "Y") {
            return Entry::instructions;
        }
        if (answerKey == "N") {
            return Entry::gameStart;
        }
        // Lower case is not accepted as an answer: the player gets a hint and the loop polls
        // again. Other keys are ignored without a word.
        if (answerKey == "y" || answerKey == "n") {
            out.printLine("");
            out.printLine("PLEASE USE ALL CAPS");
        } else if (out.inputEnded()) {
            return Entry::goodbye;
        }
    }
}

Entry gameStart(Game& game) {
    startClock(game);
    // The cast to a reference assigns only the GameProgress part of the state, so whatever
    // GameState holds beyond it survives into the new game. Without the '&' a temporary copy would
    // be reset instead.
    static_cast<GameProgress&>(game.state()) = GameProgress{};
    return Entry::describeRoom;
}

Entry playAgain(Game& game) {
    Console& out = game.console();
    out.printLine("");
    out.printLine("PLAY AGAIN ? (Y/N)");
    for (;;) {
        const std::string answerKey = out.pollKey();
        if (answerKey == "Y") {
            return Entry::restart;
        }
        // Ended input counts as "N", otherwise the loop would poll forever. Unlike in welcome,
        // lower case gets no hint here.
        if (answerKey == "N" || out.inputEnded()) {
            return Entry::goodbye;
        }
    }
}

Entry restart(Game& game) {
    Console& out = game.console();
    GameState& s = game.state();
    out.clearScreen();
    for (int i = 0; i < 4; ++i) {
        out.printLine("");
    }
    out.printLine("                              ONE MOMENT");
    out.printLine("");
    out.printLine("                                PLEASE");
    // The world data has already been read once, so it must be rewound before loadWorldData reads
    // it again.
    game.worldData().rewindData();
    s.playingAgain = true;
    return Entry::loadWorld;
}

// The farewell is printed before endProgram is called, and Entry::end then tells the caller that
// no routine follows.
Entry goodbye(Game& game) {
    Console& out = game.console();
    out.clearScreen();
    out.printLine("");
    out.printLine("                        OK.. GOODBYE, AND GOD BLESS!");
    out.printLine("");
    out.endProgram();
    return Entry::end;
}

} // namespace pewscramble
