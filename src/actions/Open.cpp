/*
 * Carries out OPEN by running through rules on the noun and the player's square, each returning as
 * soon as it has answered. Successful openings set a flag, reveal an object or add an exit, and
 * handleLook later picks its replies by the same flags. The position of the rules matters most for
 * the dark room, whose block can stop a noun before the general rules see it.
 */
#include "actions/Handlers.h"
#include "world/Carrying.h"

namespace pewscramble {

// OPEN: the rules are tried in order; the first that holds answers.
std::optional<Entry> handleOpen(Game& game) {
    Console& out = game.console();
    GameState& s = game.state();
    WorldTables& w = game.world();
    const std::string& noun = s.nounText;

    if (noun == "CABINET" && s.at(squares::bathroom)) {
        if (s.cabinetOpen) {
            out.printLine("IT'S ALREADY OPEN");
            return std::nullopt;
        }
        printMessage(game, "OK.. IT'S OPEN");
        // This step runs only on the first opening, since the cabinetOpen test above returns on
        // later ones.
        reveal(w, ObjectId::bandaid, "AN OLD BANDAID", "BANDAID");
        s.cabinetOpen = true;
        return std::nullopt;
    }

    // The fireplace's glass door; opening it again does the same again.
    if (noun == "DOOR" && s.at(squares::denWest)) {
        printMessage(game, "OK IT'S OPEN");
        // The flag also switches handleLook's replies for both DOOR and FIREPLACE on this square.
        s.fireplaceOpen = true;
        reveal(w, ObjectId::note, "A PARTIALLY BURNED NOTE", "NOTE");
        w.object(ObjectId::fireplace).objDesc = " AN OPEN FIREPLACE";
        return std::nullopt;
    }

    // The pitch black room: darkness first, then the desk, then the key.
    if (s.at(squares::blackRoom)) {
        // Without light every noun stops here, even BIBLE, which has a rule of its own further
        // down.
        if (!s.flashlightOn) {
            printMessage(game, " I DON'T SEE ANY " + noun + " IN FACT.. I DON'T SEE ANYTHING !");
            return std::nullopt;
        }
        if (noun == "DESK") {
            out.printLine("TRY THE DRAWER");
            return std::nullopt;
        }
        const bool hasKey = carrying(s, "KEY");
        if (noun == "DRAWER" && hasKey) {
            printMessage(game, "OK.. IT'S OPEN ");
            s.drawerOpen = true;
            reveal(w, ObjectId::wire, "A BLUE WIRE", "WIRE");
            return std::nullopt;
        }
        // Lit but without the key, everything except DESK ends here. With the key, a noun other
        // than DESK and DRAWER leaves the block and meets the rules below, so BIBLE is then
        // answered as on other squares.
        if (!hasKey) {
            printMessage(game, "YOU DON'T HAVE A KEY FOR THAT");
            return std::nullopt;
        }
    }

    if (noun == "DOOR" && s.at(squares::hallway)) {
        out.printLine("DIDN'T YOU READ THE INSTRUCTIONS");
        out.printLine("I TOLD YOU THE DOOR CAN'T BE OPENED!");
        return std::nullopt;
    }
    if (noun == "DOOR" && s.at(squares::denEast)) {
        out.printLine("");
        out.printLine("THE LOCK BAR IS STUCK");
        out.printLine("");
        return std::nullopt;
    }

    if (noun == "BIBLE") {
        if (carrying(s, "BIBLE")) {
            printMessage(game,
                         "THERE'S A NOTE FROM YOUR PASTOR THAT SAYS 'DON'T BE LATE FOR CHURCH'");
        } else {
            out.printLine("YOU DON'T HAVE A BIBLE");
        }
        return std::nullopt;
    }

    // The door into the garage: the room gains the exit south, every time.
    if (noun == "DOOR" && s.at(squares::garageDoorRoom)) {
        out.printLine("OK.. IT'S OPEN");
        w.object(ObjectId::southDoor).objDesc = "AN OPEN DOOR";
        openExit(w.mapCell(squares::garageDoorRoom), Exit::south);
        // An entry instead of an empty result, so the game goes on with the room description after
        // the exit was added.
        return Entry::describeRoom;
    }
    if (noun == "DOOR" && s.at(squares::garage)) {
        out.printLine("IT'S TOO HEAVY TO OPEN BY HAND.");
        return std::nullopt;
    }

    // Reached only when no rule above returned; it chooses between two refusals and changes no
    // state.
    if (!lyingHere(s, w, noun)) {
        printMessage(game, "I DON'T SEE A " + noun);
        return std::nullopt;
    }
    out.printLine("I DON'T KNOW HOW TO OPEN THAT.");
    return std::nullopt;
}

} // namespace pewscramble
