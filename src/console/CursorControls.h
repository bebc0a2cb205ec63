#pragma once

#include <functional>
#include <string>

namespace pewscramble {

// What the line editor may send to move the cursor and erase, as the
// terminal's own description (terminfo) gives it. A control that is empty is
// one the terminal lacks; the editor then does without it. Each sequence is
// asked for with a count of 1 or more.
struct CursorControls {
    using Sequence = std::function<std::string(int count)>;

    Sequence left;        // count columns left on the same row
    Sequence right;       // count columns right on the same row
    Sequence up;          // count rows up, the column kept
    Sequence down;        // count rows down, the column kept
    Sequence deleteChars; // deletes count characters at the cursor; the rest of the row moves left
    std::string clearToRowEnd; // erases from the cursor to the end of its row

    // An xterm's controls, as its terminfo entry gives them: those of the
    // page's terminal (xterm.js), and the full terminal the editor's tests
    // and fuzzer model.
    static CursorControls xterm() {
        const auto csi = [](char final) {
            return [final](int count) { return "\033[" + std::to_string(count) + final; };
        };
        return {.left = csi('D'),
                .right = csi('C'),
                .up = csi('A'),
                .down = csi('B'),
                .deleteChars = csi('P'),
                .clearToRowEnd = "\033[K"};
    }

    // A terminal that moves only with Backspace: the editor erases with
    // Backspace, blank, Backspace.
    static CursorControls backspaceOnly() {
        return {
            .left = [](int count) { return std::string(static_cast<std::size_t>(count), '\b'); },
            .right = {},
            .up = {},
            .down = {},
            .deleteChars = {},
            .clearToRowEnd = {}};
    }
};

} // namespace pewscramble
