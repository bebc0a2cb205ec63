#include "game/Game.h"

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

Entry Game::programStart() {
    console_.hideKeyLabels();
    state_.restartFlag = 0;
    console_.clearScreen();
    for (std::string_view line : openingNotice) {
        console_.printLine(line);
    }
    return Entry::loadWorld;
}

Entry Game::loadWorldData() {
    state_.inventory.fill("*");
    loadWorld(reader_, world_);
    return state_.restartFlag == 1 ? Entry::gameStart : Entry::awaitSpaceBar;
}

Entry Game::awaitSpaceBar() {
    while (console_.pollKey() != " ") {
        if (console_.inputEnded()) {
            return Entry::goodbye;
        }
    }
    return Entry::welcome;
}

Entry Game::welcome() {
    installFunctionKeys();
    state_.soundOff = 0;
    state_.delayCount = 200;

    console_.clearScreen();
    for (int i = 0; i < 5; ++i) {
        console_.printLine("");
    }
    console_.printLine("                                WELCOME");
    console_.printLine("                                  TO");
    console_.printLine("                             'PEWSCRAMBLE'");
    busyWait(3);
    console_.printLine("");
    console_.printLine("                             (Edition 1A)");
    console_.printLine("");
    console_.printLine("");
    console_.printLine("                     DO YOU NEED INSTRUCTIONS ? (Y/N)");

    for (;;) {
        const std::string answerKey = console_.pollKey();
        if (answerKey == "Y") {
            return Entry::instructions;
        }
        if (answerKey == "N") {
            return Entry::gameStart;
        }
        if (answerKey == "y" || answerKey == "n") {
            console_.printLine("");
            console_.printLine("PLEASE USE ALL CAPS");
        } else if (console_.inputEnded()) {
            return Entry::goodbye;
        }
    }
}

Entry Game::gameStart() {
    startClock();
    GameState& s = state_;
    s.coffeeDrunk = 0;
    s.flashlightOn = 0;
    s.drawerOpen = 0;
    s.catState = 0;
    s.bleeding = 9;
    s.litterTurns = 9;
    s.fireplaceOpen = 0;
    s.wireState = 0;
    s.garageDoorOpen = 0;
    s.garageLit = 0;
    s.bibleState = 1;
    s.cabinetOpen = 0;
    s.keyFallen = 0;
    s.bandaidState = 0;
    s.inventory.fill("*");
    s.posCol = 4;
    s.posRow = 2;
    return Entry::describeRoom;
}

Entry Game::playAgain() {
    console_.printLine("");
    console_.printLine("PLAY AGAIN ? (Y/N)");
    for (;;) {
        const std::string answerKey = console_.pollKey();
        if (answerKey == "Y") {
            return Entry::restart;
        }
        if (answerKey == "N" || console_.inputEnded()) {
            return Entry::goodbye;
        }
    }
}

Entry Game::restart() {
    console_.clearScreen();
    for (int i = 0; i < 4; ++i) {
        console_.printLine("");
    }
    console_.printLine("                              ONE MOMENT");
    console_.printLine("");
    console_.printLine("                                PLEASE");
    reader_.rewindData();
    state_.restartFlag = 1;
    return Entry::loadWorld;
}

Entry Game::goodbye() {
    console_.clearScreen();
    console_.printLine("");
    console_.printLine("                        OK.. GOODBYE, AND GOD BLESS!");
    console_.printLine("");
    console_.endProgram();
    return Entry::end;
}

} // namespace pewscramble
