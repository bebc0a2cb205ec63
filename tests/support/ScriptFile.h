#pragma once

#include "support/ScriptConsole.h"

#include <filesystem>

namespace pewscramble::test {

// Reads a play script (tests/golden/README.md gives its format) onto the
// console's queue; throws std::runtime_error, naming the line, on a line it
// cannot read.
void loadScript(const std::filesystem::path& path, ScriptConsole& console);

} // namespace pewscramble::test
