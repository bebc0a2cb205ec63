#pragma once

#include "game/Game.h"

#include <optional>

namespace pewscramble {

// The verb handlers, one per verb code of the world data (actions/VerbTable.cpp
// maps the codes to them). Each reads the typed noun from the game state and
// tries its rules in order. Empty means back to the prompt, or to the room
// description when the handler set redescribeRoom; otherwise the entry where
// the game goes on.
using VerbHandler = std::optional<Entry> (*)(Game&);

std::optional<Entry> handleTake(Game& game);   // A: GET, TAKE
std::optional<Entry> handleDrop(Game& game);   // B: DROP, PUT
std::optional<Entry> handleLook(Game& game);   // C: LOOK, EXAMINE
std::optional<Entry> handleOpen(Game& game);   // D: OPEN
std::optional<Entry> handleAttach(Game& game); // E: ATTACH
std::optional<Entry> handleApply(Game& game);  // F: APPLY
std::optional<Entry> handlePush(Game& game);   // G: PUSH, PRESS
std::optional<Entry> handlePlay(Game& game);   // H: PLAY
std::optional<Entry> handleFlush(Game& game);  // I: FLUSH
std::optional<Entry> handleRead(Game& game);   // J: READ
std::optional<Entry> handleBreak(Game& game);  // K: BREAK
std::optional<Entry> handleSwitch(Game& game); // L: SWITCH
std::optional<Entry> handleSit(Game& game);    // M: SIT
std::optional<Entry> handleUse(Game& game);    // N: USE
std::optional<Entry> handleEat(Game& game);    // O: EAT
std::optional<Entry> handleDrink(Game& game);  // P: DRINK

} // namespace pewscramble
