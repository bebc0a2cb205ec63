/*
 * Answers LOOK and EXAMINE for the typed noun. A few nouns with their own outcome are settled
 * first, then the first matching row of a constant table replies, and a noun without a matching
 * row gets a general answer that depends on whether the object is here or carried. The table only
 * reads flags of GameState, so once handleOpen sets cabinetOpen or handleAttach sets wireAttached,
 * a different row answers without any change here.
 */
#include "actions/Handlers.h"
#include "endings/Endings.h"
#include "world/Carrying.h"

#include <array>
#include <optional>
#include <string_view>

namespace pewscramble {

namespace {

// An empty optional: a row holding it skips the square test in handleLook.
constexpr std::optional<Square> anywhere;

// How a row's reply reaches the screen. A new value needs its own case in handleLook's switch,
// which has no default and would otherwise print nothing for it.
enum class Layout {
    line,    // one printLine
    printer, // through the message printer
    spaced,  // an empty line, the text, an empty line
};

// One row of the table. The condition is a pointer to a bool member of GameState, so a
// compile-time table can name a flag without having a game at hand; handleLook applies it to the
// current state.
struct LookRule {
    std::string_view noun;
    std::optional<Square> square; // nothing: any square
    bool GameState::*flag;        // nullptr: no further condition
    // Compared only when flag is not nullptr; in the other rows the false is a filler without
    // effect.
    bool flagValue;
    std::string_view reply;
    Layout layout = Layout::line;
};

// The first rule whose noun, square and flag value hold answers. Rules of one
// noun exclude each other, except FIREPLACE: its square-less row only answers
// after the fireplace square's rows.
constexpr auto lookRules = std::to_array<LookRule>({
    {"BANDAID", anywhere, &GameState::bandaidCarried, true, "JOHNSON & JOHNSON"},
    {"BANDAID", anywhere, &GameState::bandaidCarried, false, "YOU DON'T HAVE A BANDAID."},
    {"BAR", squares::denEast, nullptr, false, "IT'S STUCK."},
    {"BATHTUB", squares::bathroom, nullptr, false, "RUBBER DUCKY"},
    {"BIBLE", anywhere, &GameState::bibleCarried, true, "THOMPSON CHAIN"},
    {"BIBLE", anywhere, &GameState::bibleCarried, false, "YOU DON'T HAVE A BIBLE."},
    {"BOX", squares::denEast, nullptr, false, "IT'S FULL OF LITTER... ETC."},
    {"BUTTON", squares::garage, &GameState::wireAttached, false, "IT'S MISSING A WIRE"},
    {"BUTTON", squares::garage, &GameState::wireAttached, true, "IT LOOKS FINE."},
    {"CABINET", squares::bathroom, &GameState::cabinetOpen, false,
     "THERE MIGHT BE SOMETHING IN IT"},
    {"CABINET", squares::bathroom, &GameState::cabinetOpen, true,
     "THERE'S AN OLD BANDAID IN THERE"},
    {"COFFEE", squares::kitchen, nullptr, false, "MAXWELL HOUSE"},
    {"COMPUTER", squares::office, nullptr, false, "THE MONITOR HAS WRITING ON IT", Layout::spaced},
    {"COUCH", squares::denWest, nullptr, false, "IT LOOKS COMFORTABLE"},
    {"DESK", squares::blackRoom, nullptr, false, "IT HAS A DRAWER"},
    {"DONUTS", squares::kitchen, nullptr, false, "JELLY!!!"},
    {"DOOR", squares::hallway, nullptr, false, "IT'S BIG AND BOLTED"},
    {"DOOR", squares::denWest, &GameState::fireplaceOpen, false, "IT'S CLOSED."},
    {"DOOR", squares::denWest, &GameState::fireplaceOpen, true, "IT'S OPEN."},
    {"DOOR", squares::denEast, nullptr, false, "THE LOCK BAR IS STUCK."},
    {"DOOR", squares::garage, nullptr, false, "IT CAN'T OPENED BY HAND"},
    {"DOOR", squares::garageDoorRoom, nullptr, false, "YEP.. IT'S A DOOR!"},
    {"DRAWER", squares::blackRoom, &GameState::drawerOpen, false, "ALL YOU SEE IS A CLOSED DRAWER"},
    {"DRAWER", squares::blackRoom, &GameState::drawerOpen, true, "THERE'S A WIRE IN THERE"},
    {"DUCKY", squares::bathroom, nullptr, false, "QUACK QUACK !"},
    {"FIREPLACE", squares::denWest, &GameState::fireplaceOpen, false,
     "IT'S JUST A FIREPLACE WITH A GLASS DOOR ON IT", Layout::printer},
    {"FIREPLACE", squares::denWest, &GameState::fireplaceOpen, true,
     "THERE'S A PARTIALLY BURNED NOTE IN THE FIREPLACE", Layout::printer},
    {"FIREPLACE", anywhere, nullptr, false, "I DON'T SEE A FIREPLACE."},
    {"JUNK", squares::garage, nullptr, false, "DON'T BOTHER LOOKING AT IT"},
    {"LITTER", squares::denEast, nullptr, false, "IT'S A MESS"},
    {"MONITOR", squares::office, nullptr, false, "I THINK YOU SHOULD 'READ' IT"},
    {"PIANO", squares::guestRoom, nullptr, false, "WHY? DO YOU PLAY THE PIANO?"},
    {"SINK", squares::bathroom, nullptr, false, "IT'S JUST A SINK"},
    {"TABLE", squares::diningRoom, &GameState::bibleCarried, false, "THERE'S A BIBLE ON IT"},
    {"TABLE", squares::diningRoom, &GameState::bibleCarried, true, "THERE'S NOTHING ON IT"},
    {"TELEPHONE", squares::denEast, nullptr, false, "WESTERN ELECTRIC"},
    {"TOILET", squares::bathroom, nullptr, false, "DON'T BE GROSS!"},
});

} // namespace

// Returns an entry for ROOM and the bathroom mirror, which carry the game on elsewhere; every
// other noun prints one answer and goes back with an empty result.
std::optional<Entry> handleLook(Game& game) {
    Console& out = game.console();
    GameState& s = game.state();
    WorldTables& w = game.world();
    // A reference into the game state, not a copy, so nounText has to stay unchanged while the
    // rules below are tried.
    const std::string& noun = s.nounText;
    if (noun == "ROOM") {
        return Entry::describeRoomContents;
    }
    // Only the bathroom has this ending. MIRROR typed on another square has no row in the table
    // and ends at the general answers below.
    if (noun == "MIRROR" && s.at(squares::bathroom)) {
        return monsterEnding(game);
    }

    // The wire answers by whether it is carried, wherever it lies.
    if (noun == "WIRE") {
        if (carrying(s, "WIRE")) {
            printMessage(game, "IT LOOKS LIKE IT USED TO BE ATTACHED TO SOMETHING");
        } else {
            out.printLine("YOU DON'T HAVE A WIRE");
        }
        return std::nullopt;
    }

    // With DOOR typed on denWest after the fireplace was opened, the hallway row fails on its
    // square, the denWest row wanting false fails on its flag, and the next one prints "IT'S
    // OPEN."
    for (const auto& rule : lookRules) {
        // The tests for an empty square and a null flag must stand before the dereferences they
        // guard.
        if (rule.noun != noun || (rule.square && !s.at(*rule.square)) ||
            (rule.flag != nullptr && s.*rule.flag != rule.flagValue)) {
            continue;
        }
        switch (rule.layout) {
        case Layout::line:
            out.printLine(rule.reply);
            break;
        case Layout::printer:
            // The explicit std::string is needed because a string_view does not convert to one by
            // itself.
            printMessage(game, std::string(rule.reply));
            break;
        case Layout::spaced:
            out.printLine("");
            out.printLine(rule.reply);
            out.printLine("");
            break;
        }
        return std::nullopt;
    }

    // Reached when no row matched, so an object that is present but has no reply for this square
    // or state still gets an answer instead of being denied.
    if (lyingHere(s, w, noun) || carrying(s, noun)) {
        out.printLine("YOU SEE NOTHING SPECIAL");
        return std::nullopt;
    }
    printMessage(game, "I DON'T SEE A " + noun);
    return std::nullopt;
}

} // namespace pewscramble
