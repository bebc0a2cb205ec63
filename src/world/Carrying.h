#pragma once

#include "world/GameState.h"
#include "world/Names.h"
#include "world/WorldTables.h"

#include <string>
#include <string_view>

namespace pewscramble {

// The few things every verb does with the player, the slots and the objects.
// An object is carried while it lies on squares::carried and a slot holds its noun
// word; the world data has one object for each noun word that can be carried.

// One of the three slots holds exactly noun.
[[nodiscard]] bool carrying(const GameState& state, std::string_view noun);

// An object with exactly that noun word lies on the player's square.
[[nodiscard]] bool lyingHere(const GameState& state, const WorldTables& world,
                             std::string_view noun);

// The highest-numbered empty slot, the one a take fills; nullptr when all
// three are full.
[[nodiscard]] std::string* freeSlot(GameState& state);

// Puts noun into the highest empty slot and takes every object of that noun
// word off its square. The caller has checked that a slot is free.
void carry(GameState& state, WorldTables& world, std::string_view noun);

// Empties every slot holding noun and puts the objects of that noun word on
// the player's square. False when no slot held it.
bool dropHere(GameState& state, WorldTables& world, std::string_view noun);

// Gives an object its description and noun word (a hidden one is found).
void reveal(WorldTables& world, ObjectId id, std::string desc, std::string noun);

} // namespace pewscramble
