/*
 * Answers LOOK and EXAMINE by trying the typed noun against special cases first, then a constant
 * table, then two general replies. ROOM and the bathroom's MIRROR are the cases that send the game
 * on to another entry; the other paths print a reply and return empty. A table row can depend on
 * the player's square and on one state field, so actions such as opening the cabinet change what a
 * later look says without any code here. Nothing here writes to the game state directly.
 */
#include "actions/Handlers.h"
#include "pacing/Endings.h"
#include "world/Vocabulary.h"

#include <array>
#include <optional>
#include <string_view>

namespace pewscramble {

namespace {

// An empty optional: a row with it skips the square test and answers wherever the player stands.
constexpr std::optional<Square> anywhere;

enum class Layout {
    line,    // one printLine
    printer, // through the message printer
    spaced,  // an empty line, the text, an empty line
};

// One table row. The conditions are data, so a new reply normally needs only a new row, placed
// before any wider row of the same noun.
struct LookRule {
    std::string_view noun;
    std::optional<Square> square; // nothing: any square
    // A pointer to member names the field without needing a state object, which lets the table be
    // constexpr; handleLook applies it to the running game's state.
    int GameState::*flag;         // nullptr: no further condition
    // Compared for equality, and ignored when flag is nullptr. The meaning of 0 and 1 differs by
    // field: bibleState 1 goes with the bible on the table, wireState 1 with the wire on the
    // button.
    int flagValue;
    std::string_view reply;
    Layout layout = Layout::line;
};

// The first rule whose noun, square and flag value hold answers. Rules of one
// noun exclude each other, except FIREPLACE: its square-less row only answers
// after the fireplace square's rows.
constexpr auto lookRules = std::to_array<LookRule>({
    {"BANDAID", anywhere, &GameState::bandaidState, 1, "JOHNSON & JOHNSON"},
    {"BANDAID", anywhere, &GameState::bandaidState, 0, "YOU DON'T HAVE A BANDAID."},
    {"BAR", squares::denEast, nullptr, 0, "IT'S STUCK."},
    {"BATHTUB", squares::bathroom, nullptr, 0, "RUBBER DUCKY"},
    {"BIBLE", anywhere, &GameState::bibleState, 0, "THOMPSON CHAIN"},
    {"BIBLE", anywhere, &GameState::bibleState, 1, "YOU DON'T HAVE A BIBLE."},
    {"BOX", squares::denEast, nullptr, 0, "IT'S FULL OF LITTER... ETC."},
    {"BUTTON", squares::garage, &GameState::wireState, 0, "IT'S MISSING A WIRE"},
    {"BUTTON", squares::garage, &GameState::wireState, 1, "IT LOOKS FINE."},
    {"CABINET", squares::bathroom, &GameState::cabinetOpen, 0, "THERE MIGHT BE SOMETHING IN IT"},
    {"CABINET", squares::bathroom, &GameState::cabinetOpen, 1, "THERE'S AN OLD BANDAID IN THERE"},
    {"COFFEE", squares::kitchen, nullptr, 0, "MAXWELL HOUSE"},
    {"COMPUTER", squares::office, nullptr, 0, "THE MONITOR HAS WRITING ON IT", Layout::spaced},
    {"COUCH", squares::denWest, nullptr, 0, "IT LOOKS COMFORTABLE"},
    {"DESK", squares::blackRoom, nullptr, 0, "IT HAS A DRAWER"},
    {"DONUTS", squares::kitchen, nullptr, 0, "JELLY!!!"},
    {"DOOR", squares::hallway, nullptr, 0, "IT'S BIG AND BOLTED"},
    {"DOOR", squares::denWest, &GameState::fireplaceOpen, 0, "IT'S CLOSED."},
    {"DOOR", squares::denWest, &GameState::fireplaceOpen, 1, "IT'S OPEN."},
    {"DOOR", squares::denEast, nullptr, 0, "THE LOCK BAR IS STUCK."},
    {"DOOR", squares::garage, nullptr, 0, "IT CAN'T OPENED BY HAND"},
    {"DOOR", squares::garageDoorRoom, nullptr, 0, "YEP.. IT'S A DOOR!"},
    {"DRAWER", squares::blackRoom, &GameState::drawerOpen, 0, "ALL YOU SEE IS A CLOSED DRAWER"},
    {"DRAWER", squares::blackRoom, &GameState::drawerOpen, 1, "THERE'S A WIRE IN THERE"},
    {"DUCKY", squares::bathroom, nullptr, 0, "QUACK QUACK !"},
    {"FIREPLACE", squares::denWest, &GameState::fireplaceOpen, 0,
     "IT'S JUST A FIREPLACE WITH A GLASS DOOR ON IT", Layout::printer},
    {"FIREPLACE", squares::denWest, &GameState::fireplaceOpen, 1,
     "THERE'S A PARTIALLY BURNED NOTE IN THE FIREPLACE", Layout::printer},
    {"FIREPLACE", anywhere, nullptr, 0, "I DON'T SEE A FIREPLACE."},
    {"JUNK", squares::garage, nullptr, 0, "DON'T BOTHER LOOKING AT IT"},
    {"LITTER", squares::denEast, nullptr, 0, "IT'S A MESS"},
    {"MONITOR", squares::office, nullptr, 0, "I THINK YOU SHOULD 'READ' IT"},
    {"PIANO", squares::guestRoom, nullptr, 0, "WHY? DO YOU PLAY THE PIANO?"},
    {"SINK", squares::bathroom, nullptr, 0, "IT'S JUST A SINK"},
    {"TABLE", squares::diningRoom, &GameState::bibleState, 1, "THERE'S A BIBLE ON IT"},
    {"TABLE", squares::diningRoom, &GameState::bibleState, 0, "THERE'S NOTHING ON IT"},
    {"TELEPHONE", squares::denEast, nullptr, 0, "WESTERN ELECTRIC"},
    {"TOILET", squares::bathroom, nullptr, 0, "DON'T BE GROSS!"},
});

} // namespace

std::optional<Entry> handleLook(Game& game) {
    Console& out = game.console();
    GameState& s = game.state();
    WorldTables& w = game.world();
    const std::string& noun = s.nounText;
    if (noun == "ROOM") {
        return Entry::describeRoomContents;
    }
    // In any other square MIRROR has no row in the table and falls through to the general replies
    // at the end.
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

    for (const auto& rule : lookRules) {
        // The null and empty tests come first, so neither the optional nor the member pointer is
        // used when unset. DOOR in denWest with fireplaceOpen 1 passes over the hallway row and
        // the "closed" row, then stops at "IT'S OPEN."
        if (rule.noun != noun || (rule.square && !s.at(*rule.square)) ||
            (rule.flag != nullptr && s.*rule.flag != rule.flagValue)) {
            continue;
        }
        switch (rule.layout) {
        case Layout::line:
            out.printLine(rule.reply);
            break;
        case Layout::printer:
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

    // Reached when no row fits, also for nouns that have rows elsewhere: DONUTS carried out of the
    // kitchen get this reply.
    if (lyingHere(s, w, noun) || carrying(s, noun)) {
        out.printLine("YOU SEE NOTHING SPECIAL");
        return std::nullopt;
    }
    printMessage(game, "I DON'T SEE A " + noun);
    return std::nullopt;
}

} // namespace pewscramble
