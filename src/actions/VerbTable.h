#pragma once

#include "actions/Handlers.h"

#include <optional>
#include <span>

namespace pewscramble {

// A verb code of the world data's verb and noun lines and its handler.
struct VerbCode {
    char code;
    VerbHandler handler;
};

// Every verb code with its handler, each code and each handler once.
std::span<const VerbCode> verbCodes();

// The handler of a verb code; nothing for a code without one.
std::optional<VerbHandler> handlerFor(char verbCode);

} // namespace pewscramble
