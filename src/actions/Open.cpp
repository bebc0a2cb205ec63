#include "game/Game.h"

namespace pewscramble {

namespace {

// Squares with something to open.
constexpr int bathroomCol = 1, bathroomRow = 3;
constexpr int blackRoomCol = 2, blackRoomRow = 4;
constexpr int hallwayCol = 4, hallwayRow = 2;
constexpr int denWestCol = 4, denWestRow = 3;
constexpr int denEastCol = 5, denEastRow = 3;
constexpr int garageCol = 6, garageRow = 1;
constexpr int diningCol = 6, diningRow = 2;

// Objects that opening reveals or changes.
constexpr int noteObject = 4;
constexpr int bandaidObject = 5;
constexpr int fireplaceObject = 8;
constexpr int wireObject = 12;
constexpr int southDoorObject = 23;

} // namespace

// The rules are tried in order; the first that holds answers.
std::optional<Entry> Game::handleOpen() {
    const std::string& noun = state_.nounText;

    if (noun == "CABINET" && at(bathroomCol, bathroomRow)) {
        if (state_.cabinetOpen == 1) {
            console_.printLine("IT'S ALREADY OPEN");
            return std::nullopt;
        }
        printMessage("OK.. IT'S OPEN");
        world_.object(bandaidObject).objDesc = "AN OLD BANDAID";
        world_.object(bandaidObject).objNoun = "BANDAID";
        state_.cabinetOpen = 1;
        return std::nullopt;
    }

    // The fireplace's glass door; opening it again does the same again.
    if (noun == "DOOR" && at(denWestCol, denWestRow)) {
        printMessage("OK IT'S OPEN");
        state_.fireplaceOpen = 1;
        world_.object(noteObject).objDesc = "A PARTIALLY BURNED NOTE";
        world_.object(noteObject).objNoun = "NOTE";
        world_.object(fireplaceObject).objDesc = " AN OPEN FIREPLACE";
        return std::nullopt;
    }

    // The pitch black room: darkness first, then the desk, then the key.
    if (at(blackRoomCol, blackRoomRow)) {
        if (state_.flashlightOn == 0) {
            printMessage(" I DON'T SEE ANY " + noun + " IN FACT.. I DON'T SEE ANYTHING !");
            return std::nullopt;
        }
        if (noun == "DESK") {
            console_.printLine("TRY THE DRAWER");
            return std::nullopt;
        }
        const bool hasKey = carrying("KEY");
        if (noun == "DRAWER" && hasKey) {
            printMessage("OK.. IT'S OPEN ");
            state_.drawerOpen = 1;
            world_.object(wireObject).objDesc = "A BLUE WIRE";
            world_.object(wireObject).objNoun = "WIRE";
            return std::nullopt;
        }
        if (!hasKey) {
            printMessage("YOU DON'T HAVE A KEY FOR THAT");
            return std::nullopt;
        }
    }

    if (noun == "DOOR" && at(hallwayCol, hallwayRow)) {
        console_.printLine("DIDN'T YOU READ THE INSTRUCTIONS");
        console_.printLine("I TOLD YOU THE DOOR CAN'T BE OPENED!");
        return std::nullopt;
    }
    if (noun == "DOOR" && at(denEastCol, denEastRow)) {
        console_.printLine("");
        console_.printLine("THE LOCK BAR IS STUCK");
        console_.printLine("");
        return std::nullopt;
    }

    if (noun == "BIBLE") {
        if (carrying("BIBLE")) {
            printMessage("THERE'S A NOTE FROM YOUR PASTOR THAT SAYS 'DON'T BE LATE FOR CHURCH'");
        } else {
            console_.printLine("YOU DON'T HAVE A BIBLE");
        }
        return std::nullopt;
    }

    // The dining room's south door: the cell gains the exit south, every time.
    if (noun == "DOOR" && at(diningCol, diningRow)) {
        console_.printLine("OK.. IT'S OPEN");
        world_.object(southDoorObject).objDesc = "AN OPEN DOOR";
        world_.mapCell(diningRow, diningCol) = "NS*W**01030101";
        return Entry::describeRoom;
    }
    if (noun == "DOOR" && at(garageCol, garageRow)) {
        console_.printLine("IT'S TOO HEAVY TO OPEN BY HAND.");
        return std::nullopt;
    }

    if (!lyingHere(noun)) {
        printMessage("I DON'T SEE A " + noun);
        return std::nullopt;
    }
    console_.printLine("I DON'T KNOW HOW TO OPEN THAT.");
    return std::nullopt;
}

} // namespace pewscramble
