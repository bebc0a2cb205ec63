#include "game/Game.h"

#include <array>
#include <string_view>

namespace pewscramble {

namespace {

struct TakeReply {
    std::string_view noun;
    std::string_view acknowledgement; // empty: the take says nothing
};

// What a successful take says, by the whole typed noun.
constexpr std::array<TakeReply, 8> takeReplies{{
    {"WIRE", "OK.. GOT IT"},
    {"BIBLE", "OK.. GOT IT"},
    {"FLASHLIGHT", "OK GOT IT !"},
    {"NOTE", "OK.. GOT IT"},
    {"CUP", "OK.. GOT IT"},
    {"BANDAID", "OK.. GOT IT"},
    {"DONUTS", "OK.. GOT 'EM"},
    {"KEY", ""},
}};

} // namespace

std::optional<Entry> Game::handleTake() {
    const std::string& noun = state_.nounText;
    if (carrying(noun)) {
        console_.printLine("YOU ALREADY HAVE THE " + noun);
        return std::nullopt;
    }

    // The highest-numbered free slot receives the thing.
    std::string* freeSlot = nullptr;
    for (auto slot = state_.inventory.rbegin(); slot != state_.inventory.rend(); ++slot) {
        if (*slot == "*") {
            freeSlot = &*slot;
            break;
        }
    }
    if (freeSlot == nullptr) {
        console_.printLine("YOU CAN'T CARRY ANY MORE");
        return std::nullopt;
    }

    ObjectRecord* taken = nullptr;
    for (auto& object : world_.objects) {
        if (object.objNoun == noun && at(object.objCol, object.objRow)) {
            *freeSlot = object.objNoun;
            object.objCol = -1;
            object.objRow = -1;
            taken = &object;
        }
    }

    if (noun == "COFFEE") {
        printMessage("DON'T YOU THINK IT WOULD BE LESS MESSY IN THE CUP?");
        return std::nullopt;
    }
    if (taken == nullptr) {
        console_.printLine("I DON'T SEE A " + noun);
        return std::nullopt;
    }

    state_.redescribeRoom = 1;
    if (noun == "WIRE") {
        state_.wireState = 0;
    }
    if (noun == "BIBLE") {
        taken->objDesc = "A BEAUTIFUL BIBLE";
        state_.bibleState = 0;
    }
    if (noun == "BANDAID") {
        state_.bandaidState = 1;
    }
    for (const auto& reply : takeReplies) {
        if (reply.noun == noun && !reply.acknowledgement.empty()) {
            console_.printLine(reply.acknowledgement);
        }
    }
    console_.printLine("");
    return std::nullopt;
}

std::optional<Entry> Game::handleDrop() {
    const std::string& noun = state_.nounText;
    bool dropped = false;
    for (auto& slot : state_.inventory) {
        if (slot != noun) {
            continue;
        }
        slot = "*";
        dropped = true;
        for (auto& object : world_.objects) {
            if (object.objNoun == noun) {
                object.objCol = state_.posCol;
                object.objRow = state_.posRow;
            }
        }
    }

    // These two follow the typed word, carried or not.
    if (noun == "BIBLE") {
        state_.bibleState = 1;
    }
    if (noun == "BANDAID") {
        state_.bandaidState = 0;
    }

    if (!dropped) {
        console_.printLine("YOU ARE NOT CARRYING THAT");
        return std::nullopt;
    }
    state_.redescribeRoom = 1;
    return std::nullopt;
}

} // namespace pewscramble
