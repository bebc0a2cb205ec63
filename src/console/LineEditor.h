#pragma once

#include "console/ColumnModel.h"
#include "console/KeyDecoder.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pewscramble {

// The editor of one input line: printable ASCII only, Backspace, Delete,
// Ctrl-U (the whole line), Ctrl-W (the word before the cursor), Left, Right,
// Home and End inside the line, Up and Down through the lines entered
// before, at most maxLength characters (more are ignored). Ctrl-D deletes
// like Delete; on an empty line it ends the input instead. It returns the
// text that shows each change on the screen; the prompt and the line are
// laid out by the same 80-column model as everything else.
//
// Live echo (a terminal) redraws the line with cursor-movement sequences
// (CR, ESC [ n A/B/C/D): the terminal cursor is always left exactly where
// writing the text up to the editing point would leave it, so the picture is
// the same on an 80-column terminal and on a wider one. Without live echo
// (input from a pipe) the line is written once, when Enter ends it.
class LineEditor {
  public:
    static constexpr std::size_t maxLength = 255;
    static constexpr std::size_t historySize = 100;

    explicit LineEditor(bool liveEcho) : live_(liveEcho) {}

    // Starts a line after prompt; returns the prompt as it must be written.
    // columns is the console's model; at Enter it stands behind the line.
    std::string begin(ColumnModel& columns, std::string_view prompt);

    // Applies one key and returns what to write. F-keys and ignored keys
    // change nothing. After Enter (see done) further keys are ignored.
    std::string apply(const KeyEvent& key);

    // Writes the prompt and the line again from column 1 of a fresh row, the
    // cursor back in its place (after the program was stopped and continued,
    // the shell has written over the row).
    std::string reshow();

    // Enter or, see inputEnded, Ctrl-D on an empty line has ended the line.
    [[nodiscard]] bool done() const { return done_; }
    // Ctrl-D on an empty line: the player ends the input, no line is entered.
    [[nodiscard]] bool inputEnded() const { return inputEnded_; }
    [[nodiscard]] const std::string& line() const { return line_; }

  private:
    // Where writing leaves the cursor: row from the prompt's first row, and
    // the column model's column (81: the row is full, the wrap deferred).
    struct Place {
        int row = 0;
        int column = 1;
    };

    [[nodiscard]] std::string text() const { return prompt_ + line_; }
    [[nodiscard]] Place placeAfter(std::size_t count, ColumnModel* model = nullptr) const;
    std::string motion(Place from, Place to) const;
    // Brings the terminal into the state of having just written `count`
    // characters of the prompt and line.
    std::string moveTo(std::size_t count);
    // Rewrites the text from `from` on, blanking what is left of an older,
    // longer text of oldSize characters, and puts the cursor back in place.
    std::string redraw(std::size_t from, std::size_t oldSize);
    std::string replaceLine(std::string_view replacement);
    // Puts the cursor before the character at `at` of the line.
    std::string placeCursor(std::size_t at);
    // Erases the characters [from, to) of the line; the cursor goes to from.
    std::string erase(std::size_t from, std::size_t to);
    // Where the word before the cursor starts (blanks after it go with it).
    [[nodiscard]] std::size_t wordStart() const;
    std::string finish();

    bool live_;
    ColumnModel* columns_ = nullptr;
    ColumnModel base_;
    std::string prompt_;
    std::string line_;
    std::size_t cursor_ = 0;           // in line_
    Place at_;                         // the terminal cursor
    std::optional<std::size_t> shown_; // at_ is the place after this many characters
    std::vector<std::string> history_;
    std::size_t historyIndex_ = 0; // history_.size(): the line being typed
    std::string draft_;
    bool done_ = true;
    bool inputEnded_ = false;
};

} // namespace pewscramble
