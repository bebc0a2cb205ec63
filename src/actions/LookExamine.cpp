#include "game/Game.h"

#include <array>
#include <string_view>

namespace pewscramble {

namespace {

enum class Layout {
    line,    // one printLine
    printer, // through the message printer
    spaced,  // an empty line, the text, an empty line
};

struct LookRule {
    std::string_view noun;
    int column; // 0: any square
    int row;
    int GameState::*flag; // nullptr: no further condition
    int flagValue;
    std::string_view reply;
    Layout layout = Layout::line;
};

// The first rule whose noun, square and flag value hold answers. Rules of one
// noun exclude each other, except FIREPLACE: its square-less row only answers
// after the fireplace square's rows.
constexpr auto lookRules = std::to_array<LookRule>({
    {"BANDAID", 0, 0, &GameState::bandaidState, 1, "JOHNSON & JOHNSON"},
    {"BANDAID", 0, 0, &GameState::bandaidState, 0, "YOU DON'T HAVE A BANDAID."},
    {"BAR", 5, 3, nullptr, 0, "IT'S STUCK."},
    {"BATHTUB", 1, 3, nullptr, 0, "RUBBER DUCKY"},
    {"BIBLE", 0, 0, &GameState::bibleState, 0, "THOMPSON CHAIN"},
    {"BIBLE", 0, 0, &GameState::bibleState, 1, "YOU DON'T HAVE A BIBLE."},
    {"BOX", 5, 3, nullptr, 0, "IT'S FULL OF LITTER... ETC."},
    {"BUTTON", 6, 1, &GameState::wireState, 0, "IT'S MISSING A WIRE"},
    {"BUTTON", 6, 1, &GameState::wireState, 1, "IT LOOKS FINE."},
    {"CABINET", 1, 3, &GameState::cabinetOpen, 0, "THERE MIGHT BE SOMETHING IN IT"},
    {"CABINET", 1, 3, &GameState::cabinetOpen, 1, "THERE'S AN OLD BANDAID IN THERE"},
    {"COFFEE", 6, 3, nullptr, 0, "MAXWELL HOUSE"},
    {"COMPUTER", 5, 2, nullptr, 0, "THE MONITOR HAS WRITING ON IT", Layout::spaced},
    {"COUCH", 4, 3, nullptr, 0, "IT LOOKS COMFORTABLE"},
    {"DESK", 2, 4, nullptr, 0, "IT HAS A DRAWER"},
    {"DONUTS", 6, 3, nullptr, 0, "JELLY!!!"},
    {"DOOR", 4, 2, nullptr, 0, "IT'S BIG AND BOLTED"},
    {"DOOR", 4, 3, &GameState::fireplaceOpen, 0, "IT'S CLOSED."},
    {"DOOR", 4, 3, &GameState::fireplaceOpen, 1, "IT'S OPEN."},
    {"DOOR", 5, 3, nullptr, 0, "THE LOCK BAR IS STUCK."},
    {"DOOR", 6, 1, nullptr, 0, "IT CAN'T OPENED BY HAND"},
    {"DOOR", 6, 2, nullptr, 0, "YEP.. IT'S A DOOR!"},
    {"DRAWER", 2, 4, &GameState::drawerOpen, 0, "ALL YOU SEE IS A CLOSED DRAWER"},
    {"DRAWER", 2, 4, &GameState::drawerOpen, 1, "THERE'S A WIRE IN THERE"},
    {"DUCKY", 1, 3, nullptr, 0, "QUACK QUACK !"},
    {"FIREPLACE", 4, 3, &GameState::fireplaceOpen, 0,
     "IT'S JUST A FIREPLACE WITH A GLASS DOOR ON IT", Layout::printer},
    {"FIREPLACE", 4, 3, &GameState::fireplaceOpen, 1,
     "THERE'S A PARTIALLY BURNED NOTE IN THE FIREPLACE", Layout::printer},
    {"FIREPLACE", 0, 0, nullptr, 0, "I DON'T SEE A FIREPLACE."},
    {"JUNK", 6, 1, nullptr, 0, "DON'T BOTHER LOOKING AT IT"},
    {"LITTER", 5, 3, nullptr, 0, "IT'S A MESS"},
    {"MONITOR", 5, 2, nullptr, 0, "I THINK YOU SHOULD 'READ' IT"},
    {"PIANO", 3, 4, nullptr, 0, "WHY? DO YOU PLAY THE PIANO?"},
    {"SINK", 1, 3, nullptr, 0, "IT'S JUST A SINK"},
    {"TABLE", 6, 2, &GameState::bibleState, 1, "THERE'S A BIBLE ON IT"},
    {"TABLE", 6, 2, &GameState::bibleState, 0, "THERE'S NOTHING ON IT"},
    {"TELEPHONE", 5, 3, nullptr, 0, "WESTERN ELECTRIC"},
    {"TOILET", 1, 3, nullptr, 0, "DON'T BE GROSS!"},
});

} // namespace

std::optional<Entry> Game::handleLook() {
    const std::string& noun = state_.nounText;
    if (noun == "ROOM") {
        return Entry::describeRoomContents;
    }
    if (noun == "MIRROR" && at(1, 3)) {
        return monsterEnding();
    }

    // The wire answers by whether it is carried, wherever it lies.
    if (noun == "WIRE") {
        if (carrying("WIRE")) {
            printMessage("IT LOOKS LIKE IT USED TO BE ATTACHED TO SOMETHING");
        } else {
            console_.printLine("YOU DON'T HAVE A WIRE");
        }
        return std::nullopt;
    }

    for (const auto& rule : lookRules) {
        if (rule.noun != noun || (rule.column != 0 && !at(rule.column, rule.row)) ||
            (rule.flag != nullptr && state_.*rule.flag != rule.flagValue)) {
            continue;
        }
        switch (rule.layout) {
        case Layout::line:
            console_.printLine(rule.reply);
            break;
        case Layout::printer:
            printMessage(std::string(rule.reply));
            break;
        case Layout::spaced:
            console_.printLine("");
            console_.printLine(rule.reply);
            console_.printLine("");
            break;
        }
        return std::nullopt;
    }

    if (lyingHere(noun) || carrying(noun)) {
        console_.printLine("YOU SEE NOTHING SPECIAL");
        return std::nullopt;
    }
    printMessage("I DON'T SEE A " + noun);
    return std::nullopt;
}

} // namespace pewscramble
