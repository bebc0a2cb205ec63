#include "game/Game.h"
#include "pacing/Tunes.h"

#include <charconv>

namespace pewscramble {

namespace {

// Characters 9 and 10 of a cell as a number; 0 for a cell too short to hold them.
int roomNumberOf(const std::string& cell) {
    if (cell.size() < 10) {
        return 0;
    }
    int number = 0;
    std::from_chars(cell.data() + 8, cell.data() + 10, number);
    return number;
}

constexpr int darkRoomCol = 2;
constexpr int darkRoomRow = 4;

} // namespace

Entry Game::describeRoom() {
    const std::string& cell = world_.mapCell(state_.posRow, state_.posCol);
    state_.roomExits = cell.substr(0, 6);
    state_.roomNumber = roomNumberOf(cell);
    return Entry::describeRoomTitle;
}

Entry Game::describeRoomTitle() {
    state_.roomTitle = "IN " + lookupRoomName(reader_, state_.roomNumber).value_or("");
    if (at(6, 0)) {
        return exitCheck();
    }
    return Entry::describeRoomContents;
}

Entry Game::describeRoomContents() {
    GameState& s = state_;
    s.visibleList.clear();
    for (const ObjectRecord& object : world_.objects) {
        if (object.objCol == s.posCol && object.objRow == s.posRow) {
            s.visibleList += "-" + object.objDesc;
        }
    }
    if (s.visibleList.empty()) {
        s.visibleList = " NOTHING SPECIAL";
    }
    if (at(6, 1) && s.garageLit == 1) {
        s.roomTitle = "IN THE GARAGE";
    }
    const bool inDarkRoom = at(darkRoomCol, darkRoomRow);
    if (!inDarkRoom) {
        s.catState = 0;
        s.flashlightOn = 0;
    } else if (s.flashlightOn == 1) {
        s.roomTitle = "IN THE BLUE ROOM";
        world_.object(1).objDesc = " A LARGE DESK WITH A DRAWER";
        ++s.catState;
    } else {
        s.roomTitle = "IN A PITCH BLACK ROOM";
        s.visibleList = " NOTHING";
    }

    // A bleeding player sees nothing more: he passes out below.
    if (s.bleeding != 1) {
        s.litterTurns = at(5, 3) ? 0 : 7;
        console_.clearScreen();
        printMessage("YOU ARE " + s.roomTitle + ".");
        printMessage("YOU SEE" + s.visibleList + ".");
        if (s.catState == 1) {
            console_.printLine("SUDDENLY");
            busyWait(2);
            console_.printLine("THE CAT JUMPS OUT FROM BEHIND");
            console_.printLine("A CURTAIN AND BITES YOUR FEET.... ");
            console_.printLine("");
            console_.printLine("IF YOU DON'T APPLY A BANDAGE");
            console_.printLine("IMMEDIATELY YOUR GOING TO PASS OUT !!");
            s.bleeding = 0;
            console_.printLine("");
        }
    }

    ++s.bleeding;
    if (s.bleeding == 2) {
        return passOutEnding();
    }
    if (at(2, 2) && s.coffeeDrunk == 0) {
        return bedroomEnding();
    }
    return exitsLine();
}

Entry Game::passOutEnding() {
    console_.clearScreen();
    console_.printLine("TOO BAD..");
    busyWait(1);
    console_.printLine("");
    console_.printLine("YOU PASSED OUT ON THE FLOOR.");
    console_.printLine("(LOSS OF BLOOD YOU KNOW).");
    playIfSoundOn(tunes::bleedTune);
    console_.printLine("");
    printMessage("OF COURSE... YOU DID RECOVER!!  HOWEVER, IT WAS CONSIDERABLY LATER AND YOU WERE "
                 "TERRIBLY LATE FOR CHURCH.");
    console_.printLine("YOU LOSE.");
    return Entry::playAgain;
}

Entry Game::bedroomEnding() {
    busyWait(1);
    console_.printLine("BUT YOU WERE SOOO TIRED..");
    busyWait(1);
    console_.printLine("");
    printMessage("AND THE BED LOOKED SOOOO VERY COMFORTABLE THAT YOU LAID DOWN AND FELL FAST "
                 "ASLEEP.");
    playIfSoundOn(tunes::bedTune);
    console_.printLine("");
    console_.printLine("YOU WOKE UP LATER.. HORRIBLY LATE FOR CHURCH.  YOU LOSE.");
    return Entry::playAgain;
}

} // namespace pewscramble
