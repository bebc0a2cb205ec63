#include "actions/VerbTable.h"

#include <array>

namespace pewscramble {

namespace {
// The handler of each verb code, "A" to "P".
constexpr std::array<VerbHandler, 16> handlers = {
    handleTake, handleDrop, handleLook,  handleOpen,  handleAttach, handleApply,
    handlePush, handlePlay, handleFlush, handleRead,  handleBreak,  handleSwitch,
    handleSit,  handleUse,  handleEat,   handleDrink,
};
constexpr char firstCode = 'A';
} // namespace

std::optional<VerbHandler> handlerFor(char verbCode) {
    const auto index = static_cast<std::size_t>(verbCode - firstCode);
    if (verbCode < firstCode || index >= handlers.size()) {
        return std::nullopt;
    }
    return handlers[index];
}

} // namespace pewscramble
