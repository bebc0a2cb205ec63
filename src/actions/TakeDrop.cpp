#include "actions/Handlers.h"
#include "world/Carrying.h"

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

// TAKE and GET: what lies here goes into the highest free slot.
std::optional<Entry> handleTake(Game& game) {
    Console& out = game.console();
    GameState& s = game.state();
    WorldTables& w = game.world();
    const std::string& noun = s.nounText;
    if (carrying(s, noun)) {
        out.printLine("YOU ALREADY HAVE THE " + noun);
        return std::nullopt;
    }
    if (freeSlot(s) == nullptr) {
        out.printLine("YOU CAN'T CARRY ANY MORE");
        return std::nullopt;
    }
    const bool taken = lyingHere(s, w, noun);
    if (taken) {
        carry(s, w, noun);
    }

    if (noun == "COFFEE") {
        printMessage(game, "DON'T YOU THINK IT WOULD BE LESS MESSY IN THE CUP?");
        return std::nullopt;
    }
    if (!taken) {
        out.printLine("I DON'T SEE A " + noun);
        return std::nullopt;
    }

    s.redescribeRoom = true;
    if (noun == "WIRE") {
        s.wireAttached = false;
    }
    if (noun == "BIBLE") {
        w.object(ObjectId::bible).objDesc = "A BEAUTIFUL BIBLE";
        s.bibleCarried = true;
    }
    if (noun == "BANDAID") {
        s.bandaidCarried = true;
    }
    for (const auto& reply : takeReplies) {
        if (reply.noun == noun && !reply.acknowledgement.empty()) {
            out.printLine(reply.acknowledgement);
        }
    }
    out.printLine("");
    return std::nullopt;
}

// DROP and PUT: what is carried goes down on the player's square.
std::optional<Entry> handleDrop(Game& game) {
    GameState& s = game.state();
    const std::string& noun = s.nounText;
    const bool dropped = dropHere(s, game.world(), noun);

    // These two follow the typed word, carried or not.
    if (noun == "BIBLE") {
        s.bibleCarried = false;
    }
    if (noun == "BANDAID") {
        s.bandaidCarried = false;
    }

    if (!dropped) {
        game.console().printLine("YOU ARE NOT CARRYING THAT");
        return std::nullopt;
    }
    s.redescribeRoom = true;
    return std::nullopt;
}

} // namespace pewscramble
