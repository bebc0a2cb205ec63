#include "actions/Handlers.h"
#include "endings/Endings.h"
#include "pacing/Pause.h"

namespace pewscramble {

// PUSH and PRESS: the lock bar of the sliding door and the garage-door button.
std::optional<Entry> handlePush(Game& game) {
    Console& out = game.console();
    GameState& s = game.state();
    WorldTables& w = game.world();
    const std::string& noun = s.nounText;
    if (noun == "BAR" && s.at(squares::denEast)) {
        out.printLine("I TOLD YOU IT'S STUCK.");
        return std::nullopt;
    }
    if (noun == "BUTTON" && s.at(squares::garage)) {
        // An open door burns the motor out, whatever the wire does now.
        if (s.garageDoorOpen) {
            return garageFireEnding(game);
        }
        if (!s.wireAttached) {
            out.printLine("IT DOESN'T WORK.");
            return std::nullopt;
        }
        out.clearScreen();
        for (int i = 0; i < 8; ++i) {
            out.printLine("");
        }
        out.printLine("                               IT'S WORKING !!!");
        pause(game, 3);
        w.object(ObjectId::button).objDesc =
            "A LOT OF JUNK .. AN OPEN GARAGE DOOR .. AND A BUTTON.";
        s.garageDoorOpen = true;
        // The garage gains its exit south, out of the house.
        openExit(w.mapCell(squares::garage), Exit::south);
        return Entry::describeRoom;
    }
    out.printLine("YOU CAN'T.");
    return std::nullopt;
}

} // namespace pewscramble
