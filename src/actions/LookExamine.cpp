#include "shell/Game.h"

#include <algorithm>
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
    bool (*holds)(const GameState&); // nullptr: no further condition
    std::string_view reply;
    Layout layout = Layout::line;
};

bool holdsWire(const GameState& s) {
    return std::ranges::find(s.inventory, std::string_view{"WIRE"}) != s.inventory.end();
}

// The first rule whose noun, square and condition hold answers. Rules of one
// noun exclude each other, except FIREPLACE: its square-less row only answers
// after the fireplace square's rows.
constexpr auto lookRules = std::to_array<LookRule>({
    {"BANDAID", 0, 0, [](const GameState& s) { return s.bandaidState == 1; }, "JOHNSON & JOHNSON"},
    {"BANDAID", 0, 0, [](const GameState& s) { return s.bandaidState == 0; },
     "YOU DON'T HAVE A BANDAID."},
    {"BAR", 5, 3, nullptr, "IT'S STUCK."},
    {"BATHTUB", 1, 3, nullptr, "RUBBER DUCKY"},
    {"BIBLE", 0, 0, [](const GameState& s) { return s.bibleState == 0; }, "THOMPSON CHAIN"},
    {"BIBLE", 0, 0, [](const GameState& s) { return s.bibleState == 1; },
     "YOU DON'T HAVE A BIBLE."},
    {"BOX", 5, 3, nullptr, "IT'S FULL OF LITTER... ETC."},
    {"BUTTON", 6, 1, [](const GameState& s) { return s.wireState == 0; }, "IT'S MISSING A WIRE"},
    {"BUTTON", 6, 1, [](const GameState& s) { return s.wireState == 1; }, "IT LOOKS FINE."},
    {"CABINET", 1, 3, [](const GameState& s) { return s.cabinetOpen == 0; },
     "THERE MIGHT BE SOMETHING IN IT"},
    {"CABINET", 1, 3, [](const GameState& s) { return s.cabinetOpen == 1; },
     "THERE'S AN OLD BANDAID IN THERE"},
    {"COFFEE", 6, 3, nullptr, "MAXWELL HOUSE"},
    {"COMPUTER", 5, 2, nullptr, "THE MONITOR HAS WRITING ON IT", Layout::spaced},
    {"COUCH", 4, 3, nullptr, "IT LOOKS COMFORTABLE"},
    {"DESK", 2, 4, nullptr, "IT HAS A DRAWER"},
    {"DONUTS", 6, 3, nullptr, "JELLY!!!"},
    {"DOOR", 4, 2, nullptr, "IT'S BIG AND BOLTED"},
    {"DOOR", 4, 3, [](const GameState& s) { return s.fireplaceOpen == 0; }, "IT'S CLOSED."},
    {"DOOR", 4, 3, [](const GameState& s) { return s.fireplaceOpen == 1; }, "IT'S OPEN."},
    {"DOOR", 5, 3, nullptr, "THE LOCK BAR IS STUCK."},
    {"DOOR", 6, 1, nullptr, "IT CAN'T OPENED BY HAND"},
    {"DOOR", 6, 2, nullptr, "YEP.. IT'S A DOOR!"},
    {"DRAWER", 2, 4, [](const GameState& s) { return s.drawerOpen == 0; },
     "ALL YOU SEE IS A CLOSED DRAWER"},
    {"DRAWER", 2, 4, [](const GameState& s) { return s.drawerOpen == 1; },
     "THERE'S A WIRE IN THERE"},
    {"DUCKY", 1, 3, nullptr, "QUACK QUACK !"},
    {"FIREPLACE", 4, 3, [](const GameState& s) { return s.fireplaceOpen == 0; },
     "IT'S JUST A FIREPLACE WITH A GLASS DOOR ON IT", Layout::printer},
    {"FIREPLACE", 4, 3, [](const GameState& s) { return s.fireplaceOpen == 1; },
     "THERE'S A PARTIALLY BURNED NOTE IN THE FIREPLACE", Layout::printer},
    {"FIREPLACE", 0, 0, nullptr, "I DON'T SEE A FIREPLACE."},
    {"JUNK", 6, 1, nullptr, "DON'T BOTHER LOOKING AT IT"},
    {"LITTER", 5, 3, nullptr, "IT'S A MESS"},
    {"MONITOR", 5, 2, nullptr, "I THINK YOU SHOULD 'READ' IT"},
    {"PIANO", 3, 4, nullptr, "WHY? DO YOU PLAY THE PIANO?"},
    {"SINK", 1, 3, nullptr, "IT'S JUST A SINK"},
    {"TABLE", 6, 2, [](const GameState& s) { return s.bibleState == 1; }, "THERE'S A BIBLE ON IT"},
    {"TABLE", 6, 2, [](const GameState& s) { return s.bibleState == 0; }, "THERE'S NOTHING ON IT"},
    {"TELEPHONE", 5, 3, nullptr, "WESTERN ELECTRIC"},
    {"TOILET", 1, 3, nullptr, "DON'T BE GROSS!"},
    {"WIRE", 0, 0, holdsWire, "IT LOOKS LIKE IT USED TO BE ATTACHED TO SOMETHING", Layout::printer},
    {"WIRE", 0, 0, [](const GameState& s) { return !holdsWire(s); }, "YOU DON'T HAVE A WIRE"},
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

    for (const auto& rule : lookRules) {
        if (rule.noun != noun || (rule.column != 0 && !at(rule.column, rule.row)) ||
            (rule.holds != nullptr && !rule.holds(state_))) {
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

    const bool lyingHere = std::ranges::any_of(world_.objects, [&](const ObjectRecord& object) {
        return object.objNoun == noun && at(object.objCol, object.objRow);
    });
    if (lyingHere || carrying(noun)) {
        console_.printLine("YOU SEE NOTHING SPECIAL");
        return std::nullopt;
    }
    printMessage("I DON'T SEE A " + noun);
    return std::nullopt;
}

} // namespace pewscramble
