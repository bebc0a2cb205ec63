#include "console/KeyDecoder.h"

namespace pewscramble {

namespace {

constexpr char esc = '\033';

// The byte a letter held with Ctrl sends.
constexpr char ctrl(char letter) {
    return static_cast<char>(letter & 0x1f);
}
// An escape sequence longer than this is no key: it is dropped up to its end.
constexpr std::size_t longestSequence = 64;

bool printable(char c) {
    return c >= 0x20 && c <= 0x7e;
}

// CSI parameter and intermediate bytes, and final bytes.
bool parameterByte(char c) {
    return c >= 0x20 && c <= 0x3f;
}
bool finalByte(char c) {
    return c >= 0x40 && c <= 0x7e;
}

KeyEvent key(KeyEvent::Kind kind) {
    return KeyEvent{kind, 0, 0};
}
KeyEvent functionKey(int number) {
    return KeyEvent{KeyEvent::Kind::functionKey, 0, number};
}

// Arrows, Home, End and F1..F3 by the final byte shared by CSI and SS3 forms.
KeyEvent byFinal(char final) {
    switch (final) {
    case 'A':
        return key(KeyEvent::Kind::up);
    case 'B':
        return key(KeyEvent::Kind::down);
    case 'C':
        return key(KeyEvent::Kind::right);
    case 'D':
        return key(KeyEvent::Kind::left);
    case 'H':
        return key(KeyEvent::Kind::home);
    case 'F':
        return key(KeyEvent::Kind::end);
    case 'P':
    case 'Q':
    case 'R':
        return functionKey(final - 'P' + 1);
    default:
        return key(KeyEvent::Kind::ignored);
    }
}

// The keys of "\033[<number>~": F1..F3 (rxvt) and the editing keys of the
// VT220 keypad (Home and End as vt220, the Linux console and rxvt send them).
KeyEvent byNumber(int number) {
    switch (number) {
    case 1:
    case 7:
        return key(KeyEvent::Kind::home);
    case 4:
    case 8:
        return key(KeyEvent::Kind::end);
    case 3:
        return key(KeyEvent::Kind::deleteChar);
    case 11:
    case 12:
    case 13:
        return functionKey(number - 10);
    default:
        return key(KeyEvent::Kind::ignored);
    }
}

bool editingKey(KeyEvent::Kind kind) {
    return kind == KeyEvent::Kind::home || kind == KeyEvent::Kind::end ||
           kind == KeyEvent::Kind::deleteChar;
}

// The number at index (0: the first) of a parameter string of digits and
// ';'; 0 when absent, -1 when the string holds anything else (private
// markers such as '<').
int parameterAt(std::string_view parameters, int index) {
    int value = 0;
    int at = 0;
    for (char c : parameters) {
        if (c == ';') {
            ++at;
        } else if (c >= '0' && c <= '9') {
            if (at == index && value < 10000) {
                value = value * 10 + (c - '0');
            }
        } else {
            return -1;
        }
    }
    return value;
}

// F1..F3 held with Shift, Ctrl or Alt are other keys (a PC keyboard gives
// them codes of their own): a modifier parameter above 1 makes them ignored.
KeyEvent unlessModified(KeyEvent event, int modifier) {
    if (event.kind == KeyEvent::Kind::functionKey && modifier > 1) {
        return key(KeyEvent::Kind::ignored);
    }
    return event;
}

} // namespace

KeyDecoder::KeyDecoder(std::vector<std::pair<std::string, int>> extraFunctionKeys,
                       std::vector<std::pair<std::string, KeyEvent::Kind>> extraEditingKeys) {
    const auto escapeSequence = [](const std::string& bytes) {
        return bytes.size() >= 2 && bytes.front() == esc;
    };
    for (auto& [bytes, number] : extraFunctionKeys) {
        if (escapeSequence(bytes) && number >= 1 && number <= 3) {
            extras_.emplace_back(std::move(bytes), functionKey(number));
        }
    }
    for (auto& [bytes, kind] : extraEditingKeys) {
        if (escapeSequence(bytes) && editingKey(kind)) {
            extras_.emplace_back(std::move(bytes), key(kind));
        }
    }
}

void KeyDecoder::feed(std::string_view bytes, std::vector<KeyEvent>& out) {
    if (afterLoneEsc_ && !bytes.empty()) {
        afterLoneEsc_ = false;
        if (bytes.front() >= '1' && bytes.front() <= '3') {
            out.push_back(functionKey(bytes.front() - '0'));
            bytes.remove_prefix(1);
        }
    }
    for (char c : bytes) {
        if (swallowing_) {
            if (parameterByte(c)) {
                continue;
            }
            swallowing_ = false;
            out.push_back(key(KeyEvent::Kind::ignored));
            if (finalByte(c)) {
                continue;
            }
        }
        held_ += c;
        decodeHeld(out, false);
    }
}

void KeyDecoder::feed(std::string_view bytes, TimePoint arrived, std::vector<KeyEvent>& out) {
    if (arrived - lastArrival_ >= escapeWait) {
        flushPending(out); // a lone Esc: the next key decides what it was
    }
    lastArrival_ = arrived;
    feed(bytes, out);
}

void KeyDecoder::flushPending(std::vector<KeyEvent>& out) {
    if (swallowing_) {
        swallowing_ = false;
        out.push_back(key(KeyEvent::Kind::ignored));
    }
    afterLoneEsc_ = held_.size() == 1 && held_.front() == esc;
    decodeHeld(out, true);
}

void KeyDecoder::decodeHeld(std::vector<KeyEvent>& out, bool final) {
    while (!held_.empty()) {
        const Match m = match(held_, final);
        if (!m.complete) {
            if (held_.size() >= longestSequence) {
                held_.clear();
                swallowing_ = true;
            }
            return;
        }
        const bool lineFeed = m.length == 1 && held_.front() == '\n';
        const bool carriageReturn = m.length == 1 && held_.front() == '\r';
        if (!(lineFeed && afterCr_)) {
            out.push_back(m.event);
        }
        afterCr_ = carriageReturn;
        held_.erase(0, m.length);
    }
}

KeyDecoder::Match KeyDecoder::match(std::string_view bytes, bool final) const {
    bool extraNeedsMore = false;
    for (const auto& [sequence, event] : extras_) {
        if (bytes.substr(0, sequence.size()) == sequence) {
            return {true, sequence.size(), event};
        }
        if (!final && sequence.substr(0, bytes.size()) == bytes) {
            extraNeedsMore = true;
        }
    }
    if (extraNeedsMore) {
        return {};
    }
    const char c = bytes.front();
    if (c == esc) {
        Match m = matchEscape(bytes);
        if (!m.complete && final) {
            m = {true, bytes.size(), key(KeyEvent::Kind::ignored)};
        }
        return m;
    }
    switch (c) {
    case '\r':
    case '\n':
        return {true, 1, key(KeyEvent::Kind::enter)};
    case 0x7f:
    case 0x08:
        return {true, 1, key(KeyEvent::Kind::backspace)};
    case ctrl('U'):
        return {true, 1, key(KeyEvent::Kind::clearLine)};
    case ctrl('A'):
        return {true, 1, key(KeyEvent::Kind::home)};
    case ctrl('E'):
        return {true, 1, key(KeyEvent::Kind::end)};
    case ctrl('W'):
        return {true, 1, key(KeyEvent::Kind::eraseWord)};
    case ctrl('D'):
        return {true, 1, key(KeyEvent::Kind::deleteOrEnd)};
    case ctrl('L'):
        return {true, 1, key(KeyEvent::Kind::redraw)};
    case '\t':
        return {true, 1, key(KeyEvent::Kind::tab)};
    default:
        break;
    }
    if (printable(c)) {
        return {true, 1, KeyEvent{KeyEvent::Kind::character, c, 0}};
    }
    if (static_cast<unsigned char>(c) > 0x7f) {
        return matchBeyondAscii(bytes, final);
    }
    return {true, 1, key(KeyEvent::Kind::ignored)};
}

KeyDecoder::Match KeyDecoder::matchBeyondAscii(std::string_view bytes, bool final) {
    // A UTF-8 lead byte and the continuation bytes it announces are one
    // character; a lead without them all, or a byte that leads nothing, is
    // one on its own.
    const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    const std::size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                               : lead >= 0xe0 && lead <= 0xef ? 3
                               : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                              : 1;
    for (std::size_t i = 1; i < length; ++i) {
        if (i == bytes.size()) {
            if (!final) {
                return {}; // the rest of the character is still to come
            }
            return {true, i, key(KeyEvent::Kind::unshowable)};
        }
        if ((byte(i) & 0xc0) != 0x80) {
            return {true, i, key(KeyEvent::Kind::unshowable)};
        }
    }
    return {true, length, key(KeyEvent::Kind::unshowable)};
}

KeyDecoder::Match KeyDecoder::matchEscape(std::string_view bytes) {
    if (bytes.size() < 2) {
        return {};
    }
    const char c = bytes[1];
    if (c == '[') {
        return matchCsi(bytes);
    }
    if (c == 'O') {
        return matchSs3(bytes);
    }
    if (c >= '1' && c <= '3') {
        return {true, 2, functionKey(c - '0')};
    }
    if (printable(c)) {
        return {true, 2, key(KeyEvent::Kind::ignored)}; // Alt and a key
    }
    return {true, 1, key(KeyEvent::Kind::ignored)}; // a lone Esc before another key
}

KeyDecoder::Match KeyDecoder::matchCsi(std::string_view bytes) {
    if (bytes.size() < 3) {
        return {};
    }
    if (bytes[2] == '[') { // Linux console: "\033[[A".."\033[[E"
        if (bytes.size() < 4) {
            return {};
        }
        const char c = bytes[3];
        if (c >= 'A' && c <= 'C') {
            return {true, 4, functionKey(c - 'A' + 1)};
        }
        return {true, printable(c) ? 4U : 3U, key(KeyEvent::Kind::ignored)};
    }
    if (bytes[2] == 'M') { // mouse report: three bytes follow
        if (bytes.size() < 6) {
            return {};
        }
        return {true, 6, key(KeyEvent::Kind::ignored)};
    }
    for (std::size_t i = 2; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (parameterByte(c)) {
            continue;
        }
        if (!finalByte(c)) {
            return {true, i, key(KeyEvent::Kind::ignored)};
        }
        const std::string_view parameters = bytes.substr(2, i - 2);
        const int first = parameterAt(parameters, 0);
        KeyEvent event = key(KeyEvent::Kind::ignored);
        if (first < 0) {
            // private parameters: a mouse report or a reply, no key
        } else if (c == '~') {
            event = byNumber(first);
        } else {
            event = byFinal(c);
        }
        return {true, i + 1, unlessModified(event, parameterAt(parameters, 1))};
    }
    return {};
}

KeyDecoder::Match KeyDecoder::matchSs3(std::string_view bytes) {
    for (std::size_t i = 2; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c >= 0x30 && c <= 0x3f) {
            continue; // modifier digits, as in "\033O2P"
        }
        if (!finalByte(c)) {
            return {true, i, key(KeyEvent::Kind::ignored)};
        }
        if (c == 'M') {
            return {true, i + 1, key(KeyEvent::Kind::enter)}; // keypad Enter
        }
        // Digits before the final byte are a modifier, as in "\033O2P".
        return {true, i + 1, unlessModified(byFinal(c), parameterAt(bytes.substr(2, i - 2), 0))};
    }
    return {};
}

} // namespace pewscramble
