#include "console/LineEditor.h"

#include <algorithm>

namespace pewscramble {

namespace {

std::string csi(int count, char final) {
    return "\033[" + std::to_string(count) + final;
}

bool printable(char c) {
    return c >= 0x20 && c <= 0x7e;
}

} // namespace

std::string LineEditor::begin(ColumnModel& columns, std::string_view prompt) {
    columns_ = &columns;
    base_ = columns;
    prompt_ = std::string(prompt);
    line_.clear();
    cursor_ = 0;
    historyIndex_ = history_.size();
    draft_.clear();
    done_ = false;
    inputEnded_ = false;
    std::string out = columns.put(prompt_);
    at_ = placeAfter(prompt_.size());
    shown_ = prompt_.size();
    return out;
}

std::string LineEditor::reshow() {
    if (done_ || !live_) {
        return {};
    }
    base_ = ColumnModel();
    const std::string all = text();
    ColumnModel m = base_;
    std::string out = m.put(all);
    at_ = placeAfter(all.size());
    shown_ = all.size();
    out += moveTo(prompt_.size() + cursor_);
    return out;
}

LineEditor::Place LineEditor::placeAfter(std::size_t count, ColumnModel* model) const {
    ColumnModel m = base_;
    const std::string laidOut = m.put(std::string_view(text()).substr(0, count));
    if (model != nullptr) {
        *model = m;
    }
    return {static_cast<int>(std::count(laidOut.begin(), laidOut.end(), '\n')), m.column()};
}

std::string LineEditor::motion(Place from, Place to) const {
    std::string out;
    if (to.row < from.row) {
        out += csi(from.row - to.row, 'A');
    } else if (to.row > from.row) {
        out += csi(to.row - from.row, 'B');
    }
    // A full row (column 81) stands at column 80 on an 80-column terminal and
    // at 81 on a wider one: only a carriage return leaves it the same way.
    if (from.column > ColumnModel::width) {
        out += '\r';
        from.column = 1;
    }
    if (to.column > from.column) {
        out += csi(to.column - from.column, 'C');
    } else if (to.column < from.column) {
        out += csi(from.column - to.column, 'D');
    }
    return out;
}

std::string LineEditor::moveTo(std::size_t count) {
    if (shown_ == count) {
        return {};
    }
    std::string out;
    if (count == 0) { // only with an empty prompt
        out = motion(at_, {0, std::min(placeAfter(0).column, ColumnModel::width)});
    } else {
        // Go to the cell of the character before the place and write it again:
        // that leaves the cursor as writing did, a deferred wrap included.
        Place cell = placeAfter(count - 1);
        if (cell.column > ColumnModel::width) {
            cell = {cell.row + 1, 1};
        }
        out = motion(at_, cell);
        out += text()[count - 1];
    }
    at_ = placeAfter(count);
    shown_ = count;
    return out;
}

std::string LineEditor::redraw(std::size_t from, std::size_t oldSize) {
    std::string out = moveTo(from);
    ColumnModel m;
    const Place start = placeAfter(from, &m);
    const std::string all = text();
    std::string tail = all.substr(from);
    if (oldSize > all.size()) {
        tail.append(oldSize - all.size(), ' ');
    }
    const std::string laidOut = m.put(tail);
    out += laidOut;
    at_ = {start.row + static_cast<int>(std::count(laidOut.begin(), laidOut.end(), '\n')),
           m.column()};
    shown_ = from + tail.size();
    if (oldSize > all.size()) {
        shown_.reset(); // the blanks are not part of the text
    }
    out += moveTo(prompt_.size() + cursor_);
    return out;
}

std::string LineEditor::replaceLine(std::string_view replacement) {
    const std::size_t oldSize = prompt_.size() + line_.size();
    line_ = std::string(replacement.substr(0, maxLength));
    cursor_ = line_.size();
    return live_ ? redraw(prompt_.size(), oldSize) : std::string();
}

std::string LineEditor::finish() {
    std::string out;
    if (live_) {
        out = moveTo(prompt_.size() + line_.size());
        ColumnModel end = base_;
        end.put(text());
        *columns_ = end;
    } else {
        out = columns_->put(line_);
    }
    done_ = true;
    if (!line_.empty() && (history_.empty() || history_.back() != line_)) {
        history_.push_back(line_);
        if (history_.size() > historySize) {
            history_.erase(history_.begin());
        }
    }
    return out;
}

std::string LineEditor::placeCursor(std::size_t at) {
    cursor_ = at;
    return live_ ? moveTo(prompt_.size() + cursor_) : std::string();
}

std::string LineEditor::erase(std::size_t from, std::size_t to) {
    if (from == to) {
        return {};
    }
    const std::size_t oldSize = prompt_.size() + line_.size();
    line_.erase(from, to - from);
    cursor_ = from;
    return live_ ? redraw(prompt_.size() + cursor_, oldSize) : std::string();
}

std::size_t LineEditor::wordStart() const {
    std::size_t at = cursor_;
    while (at > 0 && line_[at - 1] == ' ') {
        --at;
    }
    while (at > 0 && line_[at - 1] != ' ') {
        --at;
    }
    return at;
}

std::string LineEditor::apply(const KeyEvent& key) {
    if (done_) {
        return {};
    }
    const std::size_t promptSize = prompt_.size();
    const std::size_t oldSize = promptSize + line_.size();
    switch (key.kind) {
    case KeyEvent::Kind::character:
        if (!printable(key.character) || line_.size() >= maxLength) {
            return {};
        }
        line_.insert(cursor_, 1, key.character);
        ++cursor_;
        return live_ ? redraw(promptSize + cursor_ - 1, oldSize) : std::string();
    case KeyEvent::Kind::backspace:
        return cursor_ == 0 ? std::string() : erase(cursor_ - 1, cursor_);
    case KeyEvent::Kind::deleteOrEnd:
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
        return replaceLine(historyIndex_ == history_.size() ? draft_ : history_[historyIndex_]);
    case KeyEvent::Kind::enter:
        return finish();
    case KeyEvent::Kind::functionKey:
    case KeyEvent::Kind::ignored:
        break;
    }
    return {};
}

} // namespace pewscramble
