#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace pewscramble {

// The house as the game stores it: 23 lines of comma-separated items.
extern const std::array<std::string_view, 23> worldDataLines;

// Reads the world data item by item, like a tape with a rewind button.
// An item runs to the next comma or the end of its line; leading blanks,
// tabs and line feeds are skipped and trailing blanks dropped; an item that
// starts with a double quote runs to the next double quote.
class WorldDataReader {
  public:
    explicit WorldDataReader(const std::array<std::string_view, 23>& lines = worldDataLines)
        : lines_(lines) {}

    void rewindData();
    std::string readItem();
    int readNumber();

  private:
    const std::array<std::string_view, 23>& lines_;
    std::size_t line_ = 0;
    std::size_t pos_ = 0;
    bool atItemStart_ = true;
};

} // namespace pewscramble
