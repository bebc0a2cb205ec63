/*
 * Runs a KeyDecoder on byte strings and checks the key events it appends to a vector. The central
 * table of encodings is decoded whole, cut in two at every inner position and byte by byte, so the
 * events must not depend on how reads divide the input. The remaining tests cover what the table
 * cannot show: when held bytes are resolved by a flush or by a time gap, which extra sequences the
 * constructor accepts, and how an overlong sequence ends. Most comparisons turn both event lists
 * into text first, so a failure prints readable keys.
 */
#include "console/KeyDecoder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pewscramble {
namespace {

using Kind = KeyEvent::Kind;

KeyEvent ch(char c) {
    return {Kind::character, c, 0};
}
KeyEvent k(Kind kind) {
    return {kind, 0, 0};
}
// The braces fill kind, character and number in that order; the character stays 0 for a function
// key.
KeyEvent fk(int n) {
    return {Kind::functionKey, 0, n};
}
// Must stay above the case table, which copies it: objects at namespace scope in one file are
// initialized in the order they are defined.
const KeyEvent ignored = k(Kind::ignored);

// Gives, for example, "'a' F1 " for the letter a followed by F1. For other kinds the character and
// number fields are left out, so a stray value there goes unnoticed in comparisons made through
// this text.
std::string describe(const std::vector<KeyEvent>& events) {
    std::string out;
    for (const KeyEvent& e : events) {
        switch (e.kind) {
        case Kind::character:
            // The std::string is needed: a plain literal plus a char would move the pointer
            // instead of joining text.
            out += std::string("'") + e.character + "' ";
            break;
        case Kind::functionKey:
            out += 'F';
            out += std::to_string(e.number) + ' ';
            break;
        default:
            out += "kind" + std::to_string(static_cast<int>(e.kind)) + " ";
        }
    }
    return out;
}

struct Case {
    const char* name;
    // A std::string rather than a C string, so that a case can hold a NUL byte by giving its
    // length.
    std::string bytes;
    std::vector<KeyEvent> events; // after flushPending
};

// Each case ends with a key, so the sequence before it must have finished.
const std::vector<Case> cases = {
    {"printable", "aZ ~", {ch('a'), ch('Z'), ch(' '), ch('~')}},
    {"CR, LF and CR LF are one Enter each",
     "\r\n\n\r\r",
     {k(Kind::enter), k(Kind::enter), k(Kind::enter), k(Kind::enter)}},
    {"LF CR is two", "\n\r", {k(Kind::enter), k(Kind::enter)}},
    {"Backspace, Delete, Ctrl-U",
     "\x7f\x08\x15",
     {k(Kind::backspace), k(Kind::backspace), k(Kind::clearLine)}},
    {"control bytes and NUL",
     std::string("\x02\x00\x1fx", 4),
     {ignored, ignored, ignored, ch('x')}},
    {"Tab", "\tx\t", {k(Kind::tab), ch('x'), k(Kind::tab)}},
    // Beyond ASCII: each UTF-8 character is one key, of two, three or four
    // bytes; a byte that leads nothing, or a lead cut short, is one too.
    {"UTF-8 characters",
     "P\xc3\xa9R\xe2\x82\xac\xf0\x9f\x98\x80x",
     {ch('P'), k(Kind::unshowable), ch('R'), k(Kind::unshowable), k(Kind::unshowable), ch('x')}},
    {"bytes beyond ASCII that are no UTF-8 character",
     "\x80\xbf\xc0\xff\xe9x\xe2\x82y\xc3",
     {k(Kind::unshowable), k(Kind::unshowable), k(Kind::unshowable), k(Kind::unshowable),
      k(Kind::unshowable), ch('x'), k(Kind::unshowable), ch('y'), k(Kind::unshowable)}},
    {"arrows",
     "\033[A\033[B\033[C\033[D",
     {k(Kind::up), k(Kind::down), k(Kind::right), k(Kind::left)}},
    {"arrows with modifiers and SS3", "\033[1;5C\033OD", {k(Kind::right), k(Kind::left)}},
    {"xterm F1..F3", "\033OP\033OQ\033OR", {fk(1), fk(2), fk(3)}},
    {"rxvt F1..F3", "\033[11~\033[12~\033[13~", {fk(1), fk(2), fk(3)}},
    {"Linux console F1..F3", "\033[[A\033[[B\033[[C", {fk(1), fk(2), fk(3)}},
    {"Shift, Ctrl and Alt with F1..F3 are other keys",
     "\033[1;2P\033[11;5~\033O2Q\033[1;3R\033[13;2~x",
     {ignored, ignored, ignored, ignored, ignored, ch('x')}},
    {"modifier 1 is none", "\033[1;1P\033[12;1~", {fk(1), fk(2)}},
    {"Esc 1..3", "\0331\0332\0333", {fk(1), fk(2), fk(3)}},
    {"F4, F5 and Linux F4, F5",
     "\033OS\033[15~\033[[D\033[[Ex",
     {ignored, ignored, ignored, ignored, ch('x')}},
    {"Insert, Page Up, Shift-Tab", "\033[2~\033[5~\033[Zx", {ignored, ignored, ignored, ch('x')}},
    {"Home and End: xterm, SS3, vt220, rxvt",
     "\033[H\033OH\033[1~\033[7~\033[F\033OF\033[4~\033[8~",
     {k(Kind::home), k(Kind::home), k(Kind::home), k(Kind::home), k(Kind::end), k(Kind::end),
      k(Kind::end), k(Kind::end)}},
    {"Ctrl-Home and Ctrl-End are Home and End",
     "\033[1;5H\033[1;5F",
     {k(Kind::home), k(Kind::end)}},
    {"Delete", "\033[3~\033[3;5~", {k(Kind::deleteChar), k(Kind::deleteChar)}},
    {"Ctrl-A, Ctrl-E, Ctrl-W, Ctrl-D, Ctrl-L",
     "\x01\x05\x17\x04\x0c",
     {k(Kind::home), k(Kind::end), k(Kind::eraseWord), k(Kind::deleteOrEnd), k(Kind::redraw)}},
    {"X10 mouse report swallowed with its three bytes", "\033[M !!x", {ignored, ch('x')}},
    {"SGR mouse report", "\033[<0;12;5M\033[<0;12;5mx", {ignored, ignored, ch('x')}},
    {"bracketed paste markers", "\033[200~ab\033[201~", {ignored, ch('a'), ch('b'), ignored}},
    {"Alt and a letter", "\033xy", {ignored, ch('y')}},
    {"Esc before Enter", "\033\r", {ignored, k(Kind::enter)}},
    {"Esc Esc F1", "\033\033OP", {ignored, fk(1)}},
    {"control byte inside a sequence ends it", "\033[1\ry", {ignored, k(Kind::enter), ch('y')}},
    {"lone Esc at the end", "a\033", {ch('a'), ignored}},
    {"unfinished CSI at the end", "\033[1;", {ignored}},
    {"keypad Enter", "\033OM", {k(Kind::enter)}},
};

// The pieces stand for separate reads. The caller supplies the decoder, so tests can construct it
// with extra sequences and still share this path.
std::vector<KeyEvent> decode(KeyDecoder& decoder, const std::vector<std::string>& pieces) {
    std::vector<KeyEvent> out;
    for (const std::string& piece : pieces) {
        decoder.feed(piece, out);
    }
    // Without this, input that stops inside a sequence would lack its last event: "a\033" would
    // give only the a.
    decoder.flushPending(out);
    return out;
}

TEST(KeyDecoder, EveryEncodingWhole) {
    for (const Case& c : cases) {
        // A new decoder for each case, so nothing held or remembered from one case reaches the
        // next.
        KeyDecoder decoder;
        EXPECT_EQ(describe(decode(decoder, {c.bytes})), describe(c.events)) << c.name;
    }
}

TEST(KeyDecoder, EveryEncodingSplitAtEveryPosition) {
    for (const Case& c : cases) {
        // Both pieces are non-empty here. A cut between CR and LF must still give one Enter, and a
        // cut right after Esc must not turn the Esc into a key of its own.
        for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
            KeyDecoder decoder;
            const auto events = decode(decoder, {c.bytes.substr(0, cut), c.bytes.substr(cut)});
            EXPECT_EQ(describe(events), describe(c.events)) << c.name << ", split at " << cut;
        }
        // Single bytes also test state kept over more than two reads, such as a four-byte UTF-8
        // character that arrives in four.
        KeyDecoder bytewise;
        std::vector<std::string> single;
        for (char b : c.bytes) {
            single.emplace_back(1, b);
        }
        EXPECT_EQ(describe(decode(bytewise, single)), describe(c.events)) << c.name << ", bytewise";
    }
}

TEST(KeyDecoder, AnUnfinishedSequenceWaitsForItsNextByte) {
    KeyDecoder decoder;
    std::vector<KeyEvent> out;
    decoder.feed("\033O", out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(decoder.hasPending());
    decoder.feed("P", out);
    EXPECT_EQ(out, std::vector<KeyEvent>{fk(1)});
    EXPECT_FALSE(decoder.hasPending());
}

// After the flush has reported the Esc as ignored, a digit 1 to 3 coming next still becomes an
// F-key. Only the very next key counts: "23" gives F2 and a plain 3, and "x1" gives two plain
// characters.
TEST(KeyDecoder, ALoneEscIsResolvedByFlushAndTheNextKeyDecides) {
    struct Late {
        const char* typed; // after the Esc was resolved
        std::vector<KeyEvent> events;
    };
    const Late lateKeys[] = {
        {"1", {fk(1)}},
        {"23", {fk(2), ch('3')}},
        {"3\0331", {fk(3), fk(1)}},
        {"x1", {ch('x'), ch('1')}},
        {"\033OP", {fk(1)}},
        {"\r", {k(Kind::enter)}},
    };
    for (const Late& c : lateKeys) {
        KeyDecoder decoder;
        std::vector<KeyEvent> out;
        decoder.feed("\033", out);
        EXPECT_TRUE(decoder.hasPending());
        decoder.flushPending(out);
        // False although the Esc still affects the next key, so hasPending tells only whether
        // bytes await an event.
        EXPECT_FALSE(decoder.hasPending());
        EXPECT_EQ(out, std::vector<KeyEvent>{ignored});
        // feed appends, so the ignored event is removed to leave only what the late bytes produce.
        out.clear();
        decoder.feed(c.typed, out);
        EXPECT_EQ(describe(out), describe(c.events)) << c.typed;
    }
}

// There is no flush here: the time passed with the second feed alone decides whether the held Esc
// joins the new bytes. The gaps of 5 and 1000 ms lie on either side of the limit and do not pin
// its value.
TEST(KeyDecoder, BytesTypedApartResolveWhatIsHeld) {
    using std::chrono::milliseconds;
    struct Apart {
        milliseconds gap; // between the Esc and the bytes after it
        const char* typed;
        std::vector<KeyEvent> events;
    };
    const Apart typedApart[] = {
        {milliseconds(5), "OP", {fk(1)}},                        // one sequence, read in two
        {milliseconds(1000), "OP", {ignored, ch('O'), ch('P')}}, // Esc, then O and P
        {milliseconds(5), "3", {fk(3)}},                         // Alt-3
        {milliseconds(1000), "3", {ignored, fk(3)}},             // Esc, then 3 later
        {milliseconds(1000), "x", {ignored, ch('x')}},
    };
    for (const Apart& c : typedApart) {
        KeyDecoder decoder;
        std::vector<KeyEvent> out;
        // Times are handed in, so the test neither sleeps nor reads a clock.
        const KeyDecoder::TimePoint start{milliseconds(100000)};
        decoder.feed("\033", start, out);
        decoder.feed(c.typed, start + c.gap, out);
        EXPECT_EQ(describe(out), describe(c.events))
            << c.typed << " after " << c.gap.count() << " ms";
    }
}

TEST(KeyDecoder, ExtraSequencesFromTerminfo) {
    // A vt52-style F1 ("\033P") and a sun-style F3 ("\033[226z").
    const std::string bytes = "\033P\033[226z\033Px";
    // Unlike the table test, this runs from 0 to the full size, so one piece is empty at each end;
    // feeding nothing must neither add nor lose an event.
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        // The input holds no Q, so that entry only has to leave the other keys undisturbed.
        KeyDecoder decoder({{"\033P", 1}, {"\033[226z", 3}, {"Q", 2}});
        const auto events = decode(decoder, {bytes.substr(0, cut), bytes.substr(cut)});
        EXPECT_EQ(describe(events), describe({fk(1), fk(3), fk(1), ch('x')})) << cut;
    }
}

TEST(KeyDecoder, ExtraEditingKeysFromTerminfo) {
    // A sun-style Home and End; F-key numbers and other kinds are not taken.
    const std::string bytes = "\033[214z\033[220z\033[3~x";
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        // The third entry must not override the built-in Delete. The last names an accepted kind
        // but has no leading Esc, so x must still be typed as a character.
        KeyDecoder decoder({}, {{"\033[214z", Kind::home},
                                {"\033[220z", Kind::end},
                                {"\033[3~", Kind::enter},
                                {"x", Kind::home}});
        const auto events = decode(decoder, {bytes.substr(0, cut), bytes.substr(cut)});
        EXPECT_EQ(describe(events),
                  describe({k(Kind::home), k(Kind::end), k(Kind::deleteChar), ch('x')}))
            << cut;
    }
}

TEST(KeyDecoder, AnOverlongSequenceIsSwallowedToItsEnd) {
    KeyDecoder decoder;
    std::vector<KeyEvent> out;
    // The 500 digits exceed any integer type and must neither leak out as typed characters nor
    // give more than one event. The x shows that decoding resumes right after the final byte.
    decoder.feed("\033[" + std::string(500, '1') + "~x", out);
    EXPECT_EQ(describe(out), describe({ignored, ch('x')}));
}

} // namespace
} // namespace pewscramble
