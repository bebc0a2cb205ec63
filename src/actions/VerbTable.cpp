/*
 * Maps one-letter verb codes to handlers through a single constant table, which callers can walk
 * whole or search by code.
 */
#include "actions/VerbTable.h"

#include <algorithm>
#include <array>

namespace pewscramble {

namespace {
// The array takes its size from the rows. Keep codes unique: the search stops at the first match.
constexpr auto table = std::to_array<VerbCode>({
    {'A', handleTake},
    {'B', handleDrop},
    {'C', handleLook},
    {'D', handleOpen},
    {'E', handleAttach},
    {'F', handleApply},
    {'G', handlePush},
    {'H', handlePlay},
    {'I', handleFlush},
    {'J', handleRead},
    {'K', handleBreak},
    {'L', handleSwitch},
    {'M', handleSit},
    {'N', handleUse},
    {'O', handleEat},
    {'P', handleDrink},
});
} // namespace

std::span<const VerbCode> verbCodes() {
    return table;
}

std::optional<VerbHandler> handlerFor(char verbCode) {
    const auto entry = std::find_if(table.begin(), table.end(),
                                    [&](const VerbCode& v) { return v.code == verbCode; });
    // Tested before entry is dereferenced; 'Q', for example, has no row and gives nullopt.
    if (entry == table.end()) {
        return std::nullopt;
    }
    return entry->handler;
}

} // namespace pewscramble
