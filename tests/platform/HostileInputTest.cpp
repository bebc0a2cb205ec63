// Whatever bytes a player or a terminal sends, the line comes back as the
// printable text typed, the echo holds no control character, and the next
// line is read right. The input is typed from a second thread, so it can
// arrive in several reads, and the screen is read all the while, so a long
// echo never blocks the console.
#include "PseudoTerminal.h"
#include "console/KeyDecoder.h"
#include "platform/TerminalConsole.h"
#include "support/CaseName.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace pewscramble {
namespace {

using namespace std::chrono_literals;
using test::PseudoTerminal;
using Clock = std::chrono::steady_clock;

// Types chunks into the master side, each after its gap, and collects what
// the console writes until stopped.
class Typist {
  public:
    struct Chunk {
        std::string bytes;
        std::chrono::milliseconds gapBefore{0};
        // When given, the gap starts only once the screen shows this echo of
        // the chunks before: the console has read them, so it sees the gap
        // whole between its reads, however late it runs.
        std::string afterEcho{};
    };

    Typist(int master, std::vector<Chunk> chunks)
        : master_(master), chunks_(std::move(chunks)), thread_([this] { run(); }) {}
    ~Typist() { stop(); }
    Typist(const Typist&) = delete;
    Typist& operator=(const Typist&) = delete;

    // Waits until every chunk is typed and the screen has been quiet a moment.
    std::string stop() {
        stopping_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        const std::lock_guard lock(mutex_);
        return screen_;
    }

  private:
    void run() {
        std::size_t chunk = 0;
        std::size_t offset = 0;
        std::optional<Clock::time_point> due; // nullopt: waiting for an echo
        const auto schedule = [&] {
            const Chunk& next = chunks_[chunk];
            if (next.afterEcho.empty() || screen_.find(next.afterEcho) != std::string::npos) {
                due = Clock::now() + next.gapBefore;
            }
        };
        if (!chunks_.empty()) {
            schedule();
        }
        int quiet = 0;
        for (;;) {
            const bool typing = chunk < chunks_.size();
            if (!typing && stopping_ && quiet >= 3) {
                return;
            }
            const auto now = Clock::now();
            const bool ready = typing && due && now >= *due;
            // Woken when the next chunk is due, so its gap is kept closely.
            const auto wait = typing && due && !ready
                                  ? std::chrono::ceil<std::chrono::milliseconds>(*due - now)
                                  : 10ms;
            pollfd p{master_, static_cast<short>(POLLIN | (ready ? POLLOUT : 0)), 0};
            if (poll(&p, 1, static_cast<int>(std::min(wait, 10ms).count())) <= 0) {
                ++quiet;
                continue;
            }
            if ((p.revents & POLLIN) != 0) {
                quiet = 0;
                char buffer[4096];
                const ssize_t n = read(master_, buffer, sizeof buffer);
                if (n > 0) {
                    const std::lock_guard lock(mutex_);
                    screen_.append(buffer, static_cast<std::size_t>(n));
                }
                if (typing && !due) {
                    schedule();
                }
            }
            if (ready && (p.revents & POLLOUT) != 0) {
                const std::string& bytes = chunks_[chunk].bytes;
                // Small writes, so the input queue of the terminal never fills.
                const std::size_t size = std::min<std::size_t>(bytes.size() - offset, 256);
                const ssize_t n = write(master_, bytes.data() + offset, size);
                if (n > 0) {
                    offset += static_cast<std::size_t>(n);
                }
                if (offset == bytes.size()) {
                    offset = 0;
                    ++chunk;
                    due.reset();
                    if (chunk < chunks_.size()) {
                        schedule();
                    }
                }
            }
        }
    }

    int master_;
    std::vector<Typist::Chunk> chunks_;
    std::atomic<bool> stopping_ = false;
    std::mutex mutex_;
    std::string screen_;
    std::thread thread_;
};

// The echo without the cursor motions of the line editor, without line
// ends and without the bells that refuse characters the screen cannot show:
// what is left must be printable ASCII.
std::string withoutMotions(const std::string& screen) {
    // xterm's moves, deletes, erases and clear (Ctrl-L draws the screen again).
    static const std::regex motion("\033\\[[0-9]*[ABCDPKHJ]|\r|\n|\b|\a");
    return std::regex_replace(screen, motion, "");
}

bool allPrintable(const std::string& text) {
    for (char c : text) {
        if (c < 0x20 || c > 0x7e) {
            return false;
        }
    }
    return true;
}

std::string repeat(const std::string& piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

struct Case {
    const char* name;
    std::vector<Typist::Chunk> input;
    std::vector<std::string> lines; // the fields readLine returns, in order
    std::size_t bells = 0;          // characters refused, each with the bell
    // The lines and bells hold only when the console reads the chunks less
    // than KeyDecoder::escapeWait apart: they split a key between reads.
    bool splitsAKey = false;
};

const std::string tenThousand = repeat("ABCDEFGHIJ", 1000);

const std::vector<Case> cases = {
    {"NUL and control bytes",
     {{std::string("L\0\x06O\x02\x07O\x0b\x0c\x0eK\x1f\r", 14)}},
     {"LOOK"}},
    {"a Tab pasted inside a line is a blank", {{"LOOK\tMIRROR\r\tN\r"}}, {"LOOK MIRROR", "N"}},
    {"Ctrl-S and Ctrl-Q are no flow control",
     {{"PR\x13"
       "AY\x11\r"}},
     {"PRAY"}},
    {"Backspace on an empty line", {{"\x7f\x7f\x08\x08LOOK\r"}}, {"LOOK"}},
    {"Ctrl-U on an empty line", {{"\x15X\x15\x15LOOK\r"}}, {"LOOK"}},
    {"CR, LF and CR LF are one Enter each", {{"A\rB\nC\r\nD\r"}}, {"A", "B", "C", "D"}},
    {"CR and LF in separate reads", {{"A\r"}, {"\nB\r", 20ms}}, {"A", "B"}},
    // A character beyond ASCII rings the bell; the rest of the line stays as typed.
    {"UTF-8 inside a word", {{"P\xc3\xa9RAY\r"}}, {"PRAY"}, 1},
    {"invalid UTF-8 and bytes above 127", {{"L\xc3\xa9O\xff\xfeO\x80K\xc3\r"}}, {"LOOK"}, 5},
    {"UTF-8 split across reads", {{"LO\xc3"}, {"\xa9OK\r", 10ms}}, {"LOOK"}, 1, true},
    {"F5, Shift-F1, Insert, Home, End", {{"L\033[15~O\033[1;2PO\033[2~\033[H\033[FK\r"}}, {"LOOK"}},
    {"mouse reports, X10 and SGR", {{"LO\033[M !!\033[<0;12;5MOK\033[<0;12;5m\r"}}, {"LOOK"}},
    {"a terminal's replies (cursor place, device attributes)",
     {{"LO\033[24;80R\033[?1;2cOK\r"}},
     {"LOOK"}},
    {"an arrow split across reads", {{"LOK\033"}, {"[D", 10ms}, {"O\r", 10ms}}, {"LOOK"}, 0, true},
    {"a mouse report split across reads", {{"LO\033[M"}, {" !!OK\r", 10ms}}, {"LOOK"}, 0, true},
    {"Up and Down with no line before", {{"\033[A\033[B\033[ALOOK\r"}}, {"LOOK"}},
    {"Esc alone, then a letter after a while", {{"LOO\033"}, {"K\r", 120ms, "LOO"}}, {"LOOK"}},
    {"Esc alone, then 3 after a while: F3", {{"LO\033"}, {"3OK\r", 300ms, "LO"}}, {"LOOK"}},
    {"10,000 characters pasted, no line end", {{tenThousand + "\r"}}, {tenThousand.substr(0, 255)}},
    {"10,000 characters with commas asks again", {{repeat("AB,", 3334) + "\rLOOK\r"}}, {"LOOK"}},
    {"10,000 characters of lines",
     {{repeat("OPEN THE DOOR\r\n", 667)}},
     std::vector<std::string>(667, "OPEN THE DOOR")},
};

// What one attempt at a case gave.
struct Outcome {
    std::vector<std::string> lines;
    std::optional<std::string> nextLine;
    std::string screen;
    std::size_t bells = 0;
    bool restored = false;
    // From before the first chunk was typed until its lines were read: no
    // two reads of them came further apart.
    Clock::duration reading{};
};

class HostileInput : public PseudoTerminal, public ::testing::WithParamInterface<Case> {
  protected:
    Outcome attempt(const Case& c) {
        Outcome out;
        TerminalConsole console(sound_, slave_.get(), slave_.get());
        std::vector<Typist::Chunk> input = c.input;
        input.push_back({"PRAY\r", 20ms});
        const auto start = Clock::now();
        Typist typist(master_.get(), std::move(input));
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            out.lines.push_back(console.readLine("").value_or("(input ended)"));
        }
        out.reading = Clock::now() - start;
        out.nextLine = console.readLine("");
        console.endProgram();
        out.screen = typist.stop();
        out.bells =
            static_cast<std::size_t>(std::count(out.screen.begin(), out.screen.end(), '\a'));
        out.restored = restored();
        return out;
    }
};

// A case that splits a key between reads needs the console to read them
// within KeyDecoder::escapeWait; a busy machine can run it later, and then
// what it decodes is right for bytes typed apart. Such an attempt is made
// again on a fresh terminal; an attempt read in time must be right.
constexpr int attemptsAtASplitKey = 5;

TEST_P(HostileInput, IsAnsweredAndTheNextLineReadsRight) {
    const Case& c = GetParam();
    for (int i = 1;; ++i) {
        if (i > 1) {
            open(); // a fresh terminal for a fresh console
            ASSERT_FALSE(HasFatalFailure());
        }
        const Outcome o = attempt(c);
        const bool right = o.lines == c.lines && o.bells == c.bells;
        const bool judged = right || !c.splitsAKey || o.reading < KeyDecoder::escapeWait;
        if (!judged && i < attemptsAtASplitKey) {
            std::cout << "NOTE: attempt " << i << " was read over "
                      << std::chrono::duration_cast<std::chrono::milliseconds>(o.reading).count()
                      << " ms, its key taken as typed apart; made again\n";
            continue;
        }
        if (!judged) {
            ADD_FAILURE() << "none of " << attemptsAtASplitKey << " attempts was read within "
                          << KeyDecoder::escapeWait.count()
                          << " ms: the machine was too busy to show a key joined across reads";
        }
        EXPECT_EQ(o.lines, c.lines);
        // One bell for each character refused.
        EXPECT_EQ(o.bells, c.bells);
        EXPECT_EQ(o.nextLine, "PRAY");
        EXPECT_TRUE(allPrintable(withoutMotions(o.screen)))
            << testing::PrintToString(o.screen.substr(0, 400));
        EXPECT_NE(o.screen.find("? PRAY\r\n"), std::string::npos); // the last line as typed
        EXPECT_TRUE(o.restored);
        return;
    }
}

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileInput, ::testing::ValuesIn(cases),
                         test::CaseNamedBy<&Case::name>{});

// Keys typed at a question are kept or ignored as keys, never as text.
TEST_F(PseudoTerminal, KeysTheGameDoesNotUseAtAQuestionComeAsKeysWithoutACharacter) {
    TerminalConsole console(sound_, slave_.get(), slave_.get());
    int f3 = 0;
    console.enableFunctionKey(3);
    console.trapFunctionKey(3, [&f3] { ++f3; });
    Typist typist(master_.get(), {{"\033[A\033[D\033[15~\033[1;2R\033[M !!\033[<0;1;1M\xff\x02Y"}});
    std::vector<std::string> keys;
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < until) {
        const std::string key = console.pollKey();
        if (!key.empty()) {
            keys.push_back(key);
            if (key == "Y") {
                break;
            }
        }
    }
    console.endProgram();
    typist.stop();
    // Up and Left give a zero byte and a code; F5, Shift-F3, mouse reports and
    // stray bytes give nothing; Shift-F3 is not F3.
    EXPECT_EQ(keys, (std::vector<std::string>{std::string("\0H", 2), std::string("\0K", 2), "Y"}));
    EXPECT_EQ(f3, 0);
}

} // namespace
} // namespace pewscramble
