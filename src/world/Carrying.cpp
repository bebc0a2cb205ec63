/*
 * Keeps two records of a held thing in step: the inventory slot with its noun word and the
 * object's square. carrying reads just the slots and lyingHere just the squares, so carry and
 * dropHere have to change both. Matching is by exact noun word.
 */
#include "world/Carrying.h"

#include <algorithm>

namespace pewscramble {

namespace {
constexpr std::string_view emptySlot = "*";

// Every object sharing the word moves: DOOR, for one, names three objects in the world data.
void moveObjects(WorldTables& world, std::string_view noun, Square to) {
    for (ObjectRecord& object : world.objects) {
        if (object.objNoun == noun) {
            object.moveTo(to);
        }
    }
}
} // namespace

bool carrying(const GameState& state, std::string_view noun) {
    return std::find(state.inventory.begin(), state.inventory.end(), noun) != state.inventory.end();
}

bool lyingHere(const GameState& state, const WorldTables& world, std::string_view noun) {
    return std::any_of(world.objects.begin(), world.objects.end(), [&](const ObjectRecord& o) {
        return o.objNoun == noun && o.lyingOn(state.position());
    });
}

std::string* freeSlot(GameState& state) {
    // Searching from the back makes {"*", "KEY", "*"} yield inventory[2], not inventory[0].
    const auto slot = std::find(state.inventory.rbegin(), state.inventory.rend(), emptySlot);
    return slot == state.inventory.rend() ? nullptr : &*slot;
}

void carry(GameState& state, WorldTables& world, std::string_view noun) {
    if (std::string* slot = freeSlot(state)) {
        slot->assign(noun);
    }
    moveObjects(world, noun, squares::carried);
}

bool dropHere(GameState& state, WorldTables& world, std::string_view noun) {
    bool dropped = false;
    for (std::string& slot : state.inventory) {
        if (slot == noun) {
            // A fresh string moved in: g++ 12 at -O3 takes an assignment of
            // the short text in place for an overlapping copy (-Wrestrict).
            slot = std::string(emptySlot);
            dropped = true;
        }
    }
    // Without a matching slot the objects stay on their squares, so a failed drop can't fetch
    // something from another room.
    if (dropped) {
        moveObjects(world, noun, state.position());
    }
    return dropped;
}

void reveal(WorldTables& world, ObjectId id, std::string desc, std::string noun) {
    ObjectRecord& object = world.object(id);
    object.objDesc = std::move(desc);
    object.objNoun = std::move(noun);
}

} // namespace pewscramble
