#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace pewscramble {

// The rows the game has shown since the screen was last cleared, as plain
// text, and the row still open: what a redraw writes again. It keeps the
// last maxRows rows, more than any screen holds.
class ScreenRecord {
  public:
    static constexpr std::size_t maxRows = 200;

    // Takes text as the column model laid it out ('\n' ends a row) and
    // returns the rows it finished, in order.
    std::vector<std::string> add(std::string_view laidOut);
    // The screen is cleared: the record starts afresh.
    void clear();

    [[nodiscard]] const std::deque<std::string>& rows() const { return rows_; }
    [[nodiscard]] const std::string& openRow() const { return open_; }

  private:
    std::deque<std::string> rows_;
    std::string open_;
};

} // namespace pewscramble
