#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pewscramble {

// One key as the console sees it once the terminal's bytes are decoded.
struct KeyEvent {
    enum class Kind {
        character, // a character, in `character` (printable ASCII from the decoder)
        enter,
        backspace,
        clearLine, // Ctrl-U
        left,
        right,
        up,
        down,
        home,        // also Ctrl-A
        end,         // also Ctrl-E
        deleteChar,  // Delete: the character under the cursor
        eraseWord,   // Ctrl-W: the word before the cursor
        deleteOrEnd, // Ctrl-D: the end of input on an empty line, else Delete
        functionKey, // F1..F3, in `number`
        redraw,      // Ctrl-L: the screen drawn again
        tab,         // Tab: a blank inside a line
        unshowable,  // a character beyond ASCII (é in UTF-8, or a lone byte above 0x7f)
        ignored,     // anything else, swallowed whole
    };
    Kind kind = Kind::ignored;
    char character = 0;
    int number = 0;

    friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// Turns the bytes a terminal sends into keys. Bytes may come split at any
// point: an unfinished escape sequence is held until its next byte comes.
// A lone Esc is held as well; the caller resolves it with flushPending() when
// the next bytes come only after a quiet time (they were typed apart).
//
// F1 to F3 are recognised as "\033OP".."\033OR", "\033[11~".."\033[13~",
// "\033[[A".."\033[[C", as the extra sequences given at construction (from
// terminfo), and as Esc followed by '1', '2' or '3' (what Alt-1..3 sends, for
// terminals that keep F1 for themselves), however late the digit follows a
// lone Esc; any other key after a lone Esc is itself. With a modifier (Shift, Ctrl, Alt:
// "\033[1;2P", "\033O2P") they are other keys, and ignored. CR, LF and CR LF
// are one Enter each. Home is "\033[H", "\033OH", "\033[1~" or "\033[7~", End
// "\033[F", "\033OF", "\033[4~" or "\033[8~", Delete "\033[3~"; terminfo may
// add more of these editing keys. The bytes of a UTF-8 character are one
// unshowable key; so is any other byte above 0x7f.
class KeyDecoder {
  public:
    // Extra escape sequences for F1..F3: pairs of (bytes, key 1..3), and for
    // the editing keys: pairs of (bytes, home, end or deleteChar). Sequences
    // that do not start with Esc are not used.
    explicit KeyDecoder(std::vector<std::pair<std::string, int>> extraFunctionKeys = {},
                        std::vector<std::pair<std::string, KeyEvent::Kind>> extraEditingKeys = {});

    using TimePoint = std::chrono::steady_clock::time_point;

    // Bytes that come this long or longer after the ones before were typed apart.
    static constexpr std::chrono::milliseconds escapeWait{50};

    // Decodes bytes and appends the finished keys to out.
    void feed(std::string_view bytes, std::vector<KeyEvent>& out);

    // The same for bytes read at `arrived`: when they come escapeWait or more
    // after the bytes before them, they were typed apart, and what was held
    // of a sequence is resolved first (see flushPending).
    void feed(std::string_view bytes, TimePoint arrived, std::vector<KeyEvent>& out);

    // True while the bytes of an unfinished sequence (or a lone Esc) are held.
    [[nodiscard]] bool hasPending() const { return !held_.empty() || swallowing_; }

    // Resolves what is held, as if no more bytes will follow it: a lone Esc
    // is an ignored key, and a '1', '2' or '3' fed next makes F1..F3.
    void flushPending(std::vector<KeyEvent>& out);

  private:
    struct Match {
        bool complete = false; // false: more bytes are needed
        std::size_t length = 0;
        KeyEvent event;
    };

    void decodeHeld(std::vector<KeyEvent>& out, bool final);
    [[nodiscard]] Match match(std::string_view bytes, bool final) const;
    [[nodiscard]] static Match matchEscape(std::string_view bytes);
    [[nodiscard]] static Match matchCsi(std::string_view bytes);
    [[nodiscard]] static Match matchSs3(std::string_view bytes);
    [[nodiscard]] static Match matchBeyondAscii(std::string_view bytes, bool final);

    std::vector<std::pair<std::string, KeyEvent>> extras_;
    std::string held_;
    bool afterCr_ = false;    // an LF right after a CR belongs to it
    bool swallowing_ = false; // inside an overlong sequence, dropped to its end
    // A lone Esc was flushed: a '1', '2' or '3' fed next makes an F-key.
    bool afterLoneEsc_ = false;
    TimePoint lastArrival_{}; // of the bytes fed before
};

} // namespace pewscramble
