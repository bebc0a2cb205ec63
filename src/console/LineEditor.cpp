/*
 * Edits one line of input and returns, for each key, the text that brings the terminal up to date.
 * A session starts with begin(), takes keys through apply() and ends at Enter, or at Ctrl-D on an
 * empty line; after that keys do nothing until the next begin(). An edit changes line_ and cursor_
 * first, then the drawing methods lay out prompt and line as cells and work out the bytes from
 * at_, the place where the terminal's cursor is believed to stand. So returned text must be
 * written in full and in order. If the terminal lacks a needed control, the whole line is shown
 * again lower down.
 */
#include "console/LineEditor.h"

#include <algorithm>
#include <utility>

namespace pewscramble {

namespace {

// A byte above 0x7e fails whether char is signed or not: it is then either negative or too large.
bool printable(char c) {
    return c >= 0x20 && c <= 0x7e;
}

// What refuses a character the screen cannot show.
constexpr char bell = '\a';

} // namespace

// Layout

int LineEditor::rowWidth() const {
    // A window of 40 columns gives 40; one of 120, or an unknown width of 0, gives the game's own
    // row width.
    return width_ > 0 && width_ < ColumnModel::width ? width_ : ColumnModel::width;
}

LineEditor::Layout LineEditor::layout(std::size_t count) const {
    // The row may hold text before the prompt: its cells come first.
    Place p;
    // Walks the earlier text cell by cell, as a narrow window has wrapped it too: with base_ at
    // column 50 and rows of 40, the prompt starts on the second row at column 10.
    for (int column = 1; column < base_.column(); ++column) {
        if (full(p)) {
            p = {p.row + 1, 1};
        }
        ++p.column;
    }
    Layout out;
    out.cells.reserve(count);
    int logical = base_.column(); // the column of the game's 80-column row
    for (std::size_t i = 0; i < count; ++i) {
        Cell cell;
        // Two limits end a row: the game's, counted in logical, and the window's. In a 40-column
        // window, from column 1, character 40 (counted from 0) starts a row by wrapping, but
        // character 80 starts one because the game's row is over, and is marked so that write()
        // sends a newline there.
        if (logical > ColumnModel::width) {
            cell.afterLineEnd = true;
            logical = 1;
            p = {p.row + 1, 1};
        } else if (full(p)) {
            p = {p.row + 1, 1}; // a window narrower than the row wraps it
        }
        cell.place = p;
        out.cells.push_back(cell);
        ++p.column;
        ++logical;
    }
    // The end is left unwrapped: after a character in the last column it lies one past that
    // column, which stands for a wrap the terminal has deferred.
    out.end = p;
    return out;
}

void LineEditor::setWidth(int columns) {
    width_ = columns;
    // Nothing is sent here. The places are only worked out anew, as if the terminal had wrapped
    // the shown text again at the new width.
    if (done_ || !live_) {
        return;
    }
    const std::string all = text();
    const Layout cells = layout(all.size());
    const std::size_t at = prompt_.size() + cursor_;
    at_ = at < all.size() ? cells.cells[at].place : cells.end;
    bottom_ = cells.end.row;
}

// Drawing

std::optional<std::string> LineEditor::motion(const Layout& cells, std::string_view shown,
                                              Place to) {
    const CursorControls& c = *live_;
    // Works on a copy, so at_ changes only once the whole move is known to be possible.
    Place from = at_;
    std::string out;
    if (from == to) {
        return out;
    }
    if (full(from)) {
        // A full row's cursor stands on its last column or past it, as the
        // terminal keeps a deferred wrap: a carriage return leaves it alike.
        out += '\r';
        from.column = 1;
    }
    if (to.row < from.row) {
        if (!c.up) {
            return std::nullopt;
        }
        out += c.up(from.row - to.row);
    } else if (to.row > from.row) {
        if (c.down) {
            out += c.down(to.row - from.row);
        } else {
            out.append(static_cast<std::size_t>(to.row - from.row),
                       '\n'); // onto rows written already
            from.column = 1;
        }
    }
    from.row = to.row;
    // left is called unchecked, so this must be reached only on a terminal that has it; callers
    // test live_->left first.
    if (to.column < from.column) {
        out += c.left(from.column - to.column);
    } else if (to.column > from.column) {
        if (c.right) {
            out += c.right(to.column - from.column);
        } else {
            // No way right: the characters in between are written again.
            const auto first =
                std::find_if(cells.cells.begin(), cells.cells.end(), [&](const Cell& cell) {
                    return cell.place == Place{to.row, from.column};
                });
            // Going from column 1 to 4 writes the three characters in columns 1 to 3 again, which
            // leaves the cursor on 4. If they are not all within the text, the move fails.
            const auto index = static_cast<std::size_t>(first - cells.cells.begin());
            const auto count = static_cast<std::size_t>(to.column - from.column);
            if (first == cells.cells.end() || index + count > shown.size()) {
                return std::nullopt;
            }
            out += shown.substr(index, count);
        }
    }
    at_ = to;
    return out;
}

std::optional<std::string> LineEditor::write(const Layout& cells, std::string_view shown,
                                             std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) {
        const Cell& cell = cells.cells[i];
        if (at_ != cell.place) {
            const bool nextRow = at_.row + 1 == cell.place.row && cell.place.column == 1;
            // The game's row ends here even if the window is wider and would not wrap, so the
            // break has to be sent.
            if (nextRow && cell.afterLineEnd) {
                out += '\n';
            } else if (!(nextRow && full(at_))) { // a full row wraps as it is written on
                const std::optional<std::string> moved = motion(cells, shown, cell.place);
                if (!moved) {
                    return std::nullopt;
                }
                out += *moved;
            }
        }
        out += shown[i];
        // After the last column this is a full place, not the next row, which is what lets the
        // next character wrap without a move.
        at_ = {cell.place.row, cell.place.column + 1};
        bottom_ = std::max(bottom_, at_.row);
    }
    return out;
}

std::optional<std::string> LineEditor::moveTo(std::size_t count) {
    const std::string all = text();
    const Layout cells = layout(all.size());
    // count indexes prompt and line together; a count equal to their size means the end of the
    // text.
    if (count < all.size()) {
        return motion(cells, all, cells.cells[count].place);
    }
    if (!full(cells.end) || all.empty() || at_ == cells.end) {
        return motion(cells, all, cells.end);
    }
    // The end of a full row is reached only by writing its last character,
    // which keeps the wrap deferred as writing the whole line did.
    std::optional<std::string> out = motion(cells, all, cells.cells.back().place);
    if (out) {
        *out += all.back();
        at_ = cells.end;
    }
    return out;
}

std::optional<std::string> LineEditor::redraw(std::size_t from, std::size_t oldSize) {
    const std::string all = text();
    std::string shown = all;
    // Blanks stand in for the characters that are gone, so the layout covers their cells too: "ab"
    // over an old "abcd" becomes "ab" and two blanks.
    if (oldSize > all.size()) {
        shown.append(oldSize - all.size(), ' ');
    }
    const Layout cells = layout(shown.size());
    // Added at the end: written on from the cursor, as the cell is not on
    // the screen yet.
    std::optional<std::string> out = from >= oldSize ? std::string() : moveTo(from);
    if (!out) {
        return std::nullopt;
    }
    const std::optional<std::string> written = write(cells, shown, from, all.size());
    if (!written) {
        return std::nullopt;
    }
    *out += *written;
    if (oldSize > all.size()) {
        // What is left of the longer text is erased.
        const CursorControls& c = *live_;
        // Erasing to the row's end suffices only if the old text ended on this row; leftovers on
        // further rows are overwritten with blanks.
        if (!c.clearToRowEnd.empty() && !full(at_) && cells.cells.back().place.row == at_.row) {
            *out += c.clearToRowEnd;
        } else {
            const std::optional<std::string> blanks = write(cells, shown, all.size(), oldSize);
            if (!blanks) {
                return std::nullopt;
            }
            *out += *blanks;
        }
    }
    const std::optional<std::string> back = moveTo(prompt_.size() + cursor_);
    if (!back) {
        return std::nullopt;
    }
    return *out + *back;
}

std::string LineEditor::showBelow() {
    // From the cursor down past the lowest row written, onto a fresh row.
    std::string out(static_cast<std::size_t>(bottom_ - at_.row + 1), '\n');
    // The text now starts on a fresh row, so later layouts, and the column finish() reports, must
    // count from there.
    base_ = ColumnModel();
    at_ = {};
    bottom_ = 0;
    const std::string all = text();
    out += write(layout(all.size()), all, 0, all.size()).value_or(""); // one after the other
    if (std::optional<std::string> back = moveTo(prompt_.size() + cursor_)) {
        out += *back; // else the cursor stays at the end
    }
    return out;
}

std::string LineEditor::drawn(const std::function<std::optional<std::string>()>& draw) {
    // motion() and write() move at_ and bottom_ while they build text. When a later step fails
    // that text is dropped, so both must go back before showBelow() counts rows from them.
    const Place before = at_;
    const int lowest = bottom_;
    if (std::optional<std::string> out = draw()) {
        return std::move(*out);
    }
    at_ = before; // nothing of the attempt is written
    bottom_ = lowest;
    return showBelow();
}

// Editing

std::string LineEditor::begin(ColumnModel& columns, std::string_view prompt) {
    // The pointer is kept until finish() writes through it, so the caller's model must outlive the
    // line. base_ is copied before the prompt is put, because layouts start at the prompt's first
    // character.
    columns_ = &columns;
    base_ = columns;
    prompt_ = std::string(prompt);
    line_.clear();
    cursor_ = 0;
    // An index equal to the history's size means the line being typed, not a stored one.
    historyIndex_ = history_.size();
    draft_.clear();
    done_ = false;
    inputEnded_ = false;
    std::string out = columns.put(prompt_);
    echoed_ = columns;
    at_ = layout(prompt_.size()).end;
    bottom_ = at_.row;
    return out;
}

std::string LineEditor::reshow(ColumnModel& columns) {
    if (done_ || !live_) {
        return {};
    }
    columns_ = &columns;
    base_ = columns;
    // The returned text is dropped: this only moves the caller's model past the prompt, as begin()
    // does, while the drawing is done below.
    columns.put(prompt_);
    const std::string all = text();
    if (!live_->left) {
        echoed_ = base_;
        return echoed_.put(all);
    }
    const Layout cells = layout(all.size());
    at_ = layout(0).end;
    bottom_ = at_.row;
    std::string out = write(cells, all, 0, all.size()).value_or("");
    return out + drawn([this] { return moveTo(prompt_.size() + cursor_); });
}

std::string LineEditor::type(char c) {
    if (!printable(c) || line_.size() >= maxLength) {
        return {};
    }
    // The old size is taken before the insertion, since redraw() compares it with the new text.
    // Typing b into "ac" after the a writes "bc" and then goes one column left.
    const std::size_t oldSize = prompt_.size() + line_.size();
    line_.insert(cursor_, 1, c);
    ++cursor_;
    if (!live_) {
        return {};
    }
    if (!live_->left) {
        // Only what is added at the end can be shown.
        return cursor_ == line_.size() ? echoed_.put(std::string(1, c)) : std::string();
    }
    return drawn([&] { return redraw(prompt_.size() + cursor_ - 1, oldSize); });
}

std::string LineEditor::replaceLine(std::string_view replacement) {
    const std::size_t oldSize = prompt_.size() + line_.size();
    // Text beyond maxLength is cut off, and the cursor goes to the end of what remains.
    line_ = std::string(replacement.substr(0, maxLength));
    cursor_ = line_.size();
    if (!live_ || !live_->left) {
        return {};
    }
    return drawn([&] { return redraw(prompt_.size(), oldSize); });
}

std::string LineEditor::placeCursor(std::size_t at) {
    cursor_ = at;
    if (!live_ || !live_->left) {
        return {};
    }
    return drawn([this] { return moveTo(prompt_.size() + cursor_); });
}

std::string LineEditor::erase(std::size_t from, std::size_t to) {
    if (from == to) {
        return {};
    }
    const std::size_t oldSize = prompt_.size() + line_.size();
    // The cells are laid out before the removal, to know where the old text stood. from is below
    // to here, so there is at least one cell.
    const Layout old = layout(oldSize);
    line_.erase(from, to - from);
    cursor_ = from;
    if (!live_ || !live_->left) {
        return {};
    }
    const std::size_t at = prompt_.size() + from;
    return drawn([&]() -> std::optional<std::string> {
        std::optional<std::string> out = moveTo(at);
        if (!out) {
            return std::nullopt;
        }
        // What follows stays on this row: the terminal deletes in place, so
        // the characters after the cursor are not written again.
        const CursorControls& c = *live_;
        // Deleting in place works only if the old text ended on the row of the first erased
        // character. The cursor must also stand on that character's old cell: if it was alone at
        // the start of a row, the shortened text ends on the full row above, and redraw() has to
        // blank the old cell.
        const bool oneRow = old.cells.back().place.row == old.cells[at].place.row;
        if (oneRow && at_ == old.cells[at].place) {
            if (at == prompt_.size() + line_.size() && !c.clearToRowEnd.empty()) {
                return *out + c.clearToRowEnd;
            }
            if (c.deleteChars) {
                return *out + c.deleteChars(static_cast<int>(to - from));
            }
        }
        std::optional<std::string> rest = redraw(at, oldSize);
        return rest ? std::optional(*out + *rest) : std::nullopt;
    });
}

std::size_t LineEditor::wordStart() const {
    // Blanks before the cursor go first, then the word: in "go east  " with the cursor at 9, the
    // result is 3, so "go " stays.
    std::size_t at = cursor_;
    while (at > 0 && line_[at - 1] == ' ') {
        --at;
    }
    while (at > 0 && line_[at - 1] != ' ') {
        --at;
    }
    return at;
}

std::string LineEditor::finish() {
    std::string out;
    // Enter takes the whole line wherever the cursor is; the visible cursor goes to the end too,
    // so that later output does not overwrite the line.
    cursor_ = line_.size();
    if (live_ && live_->left) {
        out = drawn([this] { return moveTo(prompt_.size() + line_.size()); });
        // The caller's model has seen only the prompt so far, so it is worked out again from base_
        // with the finished text.
        ColumnModel end = base_;
        end.put(text());
        *columns_ = end;
    } else if (live_) {
        *columns_ = echoed_;
    } else {
        // Nothing was shown while typing, so the whole line is returned now.
        out = columns_->put(line_);
    }
    done_ = true;
    // Empty lines and a repeat of the latest entry are not stored. One entry is added at a time,
    // so dropping the oldest one keeps the limit.
    if (!line_.empty() && (history_.empty() || history_.back() != line_)) {
        history_.push_back(line_);
        if (history_.size() > historySize) {
            history_.erase(history_.begin());
        }
    }
    return out;
}

std::string LineEditor::apply(const KeyEvent& key) {
    if (done_) {
        return {};
    }
    switch (key.kind) {
    case KeyEvent::Kind::character:
        return type(key.character);
    case KeyEvent::Kind::tab:
        return type(' '); // as a blank, the one the screen would show
    case KeyEvent::Kind::unshowable:
        // Refused, out loud: the line goes on as typed without it.
        return live_ ? std::string(1, bell) : std::string();
    case KeyEvent::Kind::backspace:
        return cursor_ == 0 ? std::string() : erase(cursor_ - 1, cursor_);
    case KeyEvent::Kind::deleteOrEnd:
        // This skips finish(), so neither the history nor the caller's column model changes.
        if (line_.empty()) {
            inputEnded_ = true; // as at the end of piped input: no line is entered
            done_ = true;
            return {};
        }
        [[fallthrough]];
    case KeyEvent::Kind::deleteChar:
        return cursor_ == line_.size() ? std::string() : erase(cursor_, cursor_ + 1);
    case KeyEvent::Kind::eraseWord:
        return erase(wordStart(), cursor_);
    case KeyEvent::Kind::clearLine:
        return replaceLine("");
    case KeyEvent::Kind::left:
        return cursor_ == 0 ? std::string() : placeCursor(cursor_ - 1);
    case KeyEvent::Kind::right:
        return cursor_ == line_.size() ? std::string() : placeCursor(cursor_ + 1);
    case KeyEvent::Kind::home:
        return placeCursor(0);
    case KeyEvent::Kind::end:
        return placeCursor(line_.size());
    case KeyEvent::Kind::up:
        if (historyIndex_ == 0) {
            return {};
        }
        // The typed line is saved only when leaving it. With two entries the index goes from 2 to
        // 1 and shows the newer one; changes made to a recalled line are lost on the next move.
        if (historyIndex_ == history_.size()) {
            draft_ = line_;
        }
        --historyIndex_;
        return replaceLine(history_[historyIndex_]);
    case KeyEvent::Kind::down:
        if (historyIndex_ >= history_.size()) {
            return {};
        }
        ++historyIndex_;
        // Stepping past the newest entry brings back the draft.
        return replaceLine(historyIndex_ == history_.size() ? draft_ : history_[historyIndex_]);
    case KeyEvent::Kind::enter:
        return finish();
    // Function keys, redraw and ignored keys leave the line as it is and return nothing.
    default:
        break;
    }
    return {};
}

} // namespace pewscramble
