#pragma once

#include "actions/Handlers.h"

#include <optional>

namespace pewscramble {

// The handler of a verb code "A" to "P"; nothing for any other code.
std::optional<VerbHandler> handlerFor(char verbCode);

} // namespace pewscramble
