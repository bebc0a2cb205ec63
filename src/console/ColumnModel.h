#pragma once

#include <string>
#include <string_view>

namespace pewscramble {

// The cursor column of the game's 80-column screen. The column may stand at
// 81 after a row has been filled; the wrap to the next row happens only when
// the next printable character comes. Kept by the console itself, so the
// picture is the same on any terminal at least 80 columns wide.
class ColumnModel {
  public:
    static constexpr int width = 80;

    // Returns text as it must reach the screen: '\n' inserted before every
    // character that would stand in column 81. Updates the column.
    std::string put(std::string_view text);
    // A line end: the returned "\n"; the column goes back to 1.
    std::string lineEnd();
    // The cursor went home (screen cleared).
    void home() { column_ = 1; }
    // Column 1..81 where the next character would go before any wrap.
    [[nodiscard]] int column() const { return column_; }

  private:
    int column_ = 1;
};

} // namespace pewscramble
