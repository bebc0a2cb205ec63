#pragma once

#include "console/Console.h"

#include <string>

namespace pewscramble {

// Prints message in rows of at most 80 characters, breaking at blanks so no
// word is split across two rows. A row of exactly 80 characters is written
// without a line end (it fills the row); shorter rows end with one. A word
// longer than a row is cut after its 80th character. Consumes message: on
// return it holds the last piece printed.
void runMessagePrinter(Console& console, std::string& message);

} // namespace pewscramble
