#pragma once

#include "console/CursorControls.h"
#include "console/KeyDecoder.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pewscramble {

// What terminfo says of a terminal type; empty when the type or its entry is
// unknown.
struct TerminfoEntry {
    std::vector<std::pair<std::string, int>> functionKeys; // F1..F3: (bytes, key 1..3)
    // Home, End and Delete: (bytes, home, end or deleteChar).
    std::vector<std::pair<std::string, KeyEvent::Kind>> editingKeys;
    // Clears the screen and homes the cursor, without padding and without
    // erasing the scrollback; nullopt when the terminal cannot (as "dumb").
    std::optional<std::string> clear;
    // The line editor's moves and erases. Without an entry, or where the
    // entry has no cursor motion: Backspace only. A printing terminal that
    // cannot erase (hardcopy or overstrike) gets no way left at all.
    CursorControls controls = CursorControls::backspaceOnly();
};

// Reads the entry of the terminal type `name` (as $TERM names it) for the
// terminal on fd.
TerminfoEntry readTerminfo(const std::string& name, int fd);

} // namespace pewscramble
