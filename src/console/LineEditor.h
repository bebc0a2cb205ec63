#pragma once

#include "console/ColumnModel.h"
#include "console/CursorControls.h"
#include "console/KeyDecoder.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pewscramble {

// The editor of one input line: printable ASCII only (a Tab is typed as a
// blank; a character the screen cannot show is refused with the bell, where
// the line is echoed as it is typed), Backspace, Delete,
// Ctrl-U (the whole line), Ctrl-W (the word before the cursor), Left, Right,
// Home and End inside the line, Up and Down through the lines entered
// before, at most maxLength characters (more are ignored). Ctrl-D deletes
// like Delete; on an empty line it ends the input instead. It returns the
// text that shows each change on the screen; the prompt and the line are
// laid out by the same 80-column model as everything else.
//
// How a change is shown depends on what the terminal can do:
// - Live echo with cursor controls (a terminal): each change is drawn in
//   place with the terminal's own sequences, for the real window width (rows
//   narrower than 80 columns wrap). The characters after the cursor are
//   written again only where the change moves them and the terminal cannot
//   delete characters. Where a move cannot be made (no way up a row), the
//   prompt and the line are shown again whole on a fresh row.
// - Live echo without a way left (not even Backspace): only characters
//   added at the end of the line are echoed; other keys still edit the line
//   kept in memory.
// - No live echo (input from a pipe): the line is written once, when Enter
//   ends it.
class LineEditor {
  public:
    static constexpr std::size_t maxLength = 255;
    static constexpr std::size_t historySize = 100;

    // live: the controls of a terminal that echoes as the player types;
    // nullopt: no live echo.
    explicit LineEditor(std::optional<CursorControls> live) : live_(std::move(live)) {}

    // The window's width in columns; 0 (unknown) or 80 and more: the rows
    // are the game's 80 columns. A line being typed is taken to be wrapped
    // again by the terminal for the new width, as terminals that reflow
    // their rows do, the cursor on the same character.
    void setWidth(int columns);

    // Starts a line after prompt; returns the prompt as it must be written.
    // columns is the console's model; at Enter it stands behind the line.
    std::string begin(ColumnModel& columns, std::string_view prompt);

    // Applies one key and returns what to write. F-keys and ignored keys
    // change nothing. After Enter (see done) further keys are ignored.
    std::string apply(const KeyEvent& key);

    // Writes the prompt and the line again, starting where the column
    // model stands, the cursor back in its place (after the screen was drawn
    // again). Nothing once the line is done or without live echo.
    // columns is the console's model, as begin takes it.
    std::string reshow(ColumnModel& columns);

    // Enter or, see inputEnded, Ctrl-D on an empty line has ended the line.
    [[nodiscard]] bool done() const { return done_; }
    // Ctrl-D on an empty line: the player ends the input, no line is entered.
    [[nodiscard]] bool inputEnded() const { return inputEnded_; }
    [[nodiscard]] const std::string& line() const { return line_; }

  private:
    // A place on the screen: the row from the prompt's first row and the
    // column; one past the row's width: the row is full, the wrap deferred.
    struct Place {
        int row = 0;
        int column = 1;
        friend bool operator==(const Place&, const Place&) = default;
    };
    // Where each character of the prompt and line stands, and whether the
    // column model ends a row before it (a line end goes before it).
    struct Cell {
        Place place;
        bool afterLineEnd = false;
    };
    struct Layout {
        std::vector<Cell> cells;
        Place end; // where writing all of them leaves the cursor
    };

    [[nodiscard]] std::string text() const { return prompt_ + line_; }
    [[nodiscard]] int rowWidth() const;
    [[nodiscard]] Layout layout(std::size_t count) const;
    [[nodiscard]] bool full(Place p) const { return p.column > rowWidth(); }

    // The sequences that take the cursor from at_ to `to` (a cell, or an end
    // that is not a full row), or nullopt where the terminal cannot.
    std::optional<std::string> motion(const Layout& cells, std::string_view shown, Place to);
    // Writes shown[from, to) into their cells.
    std::optional<std::string> write(const Layout& cells, std::string_view shown, std::size_t from,
                                     std::size_t to);
    // Puts the cursor where writing the first count characters leaves it for
    // the next one: on the next character's cell, or at the end.
    std::optional<std::string> moveTo(std::size_t count);
    // Shows the text from `from` on, where the screen shows oldSize
    // characters, and puts the cursor at the editing point.
    std::optional<std::string> redraw(std::size_t from, std::size_t oldSize);
    // After a move the terminal cannot make: the prompt and line again on a
    // fresh row below what was shown.
    std::string showBelow();
    // Runs a change's drawing; where it cannot be drawn in place, nothing of
    // it is written and the line is shown below instead.
    std::string drawn(const std::function<std::optional<std::string>()>& draw);

    std::string replaceLine(std::string_view replacement);
    std::string placeCursor(std::size_t at);
    // Erases the characters [from, to) of the line; the cursor goes to from.
    std::string erase(std::size_t from, std::size_t to);
    std::string type(char c);
    // Where the word before the cursor starts (blanks after it go with it).
    [[nodiscard]] std::size_t wordStart() const;
    std::string finish();

    std::optional<CursorControls> live_;
    int width_ = 0;
    ColumnModel* columns_ = nullptr;
    ColumnModel base_;   // where the prompt starts
    ColumnModel echoed_; // without a way left: behind what was echoed
    std::string prompt_;
    std::string line_;
    std::size_t cursor_ = 0; // in line_
    Place at_;               // the terminal cursor
    int bottom_ = 0;         // the lowest row written
    std::vector<std::string> history_;
    std::size_t historyIndex_ = 0; // history_.size(): the line being typed
    std::string draft_;
    bool done_ = true;
    bool inputEnded_ = false;
};

} // namespace pewscramble
