#include "platform/TerminalConsole.h"

#include "console/LineFields.h"
#include "console/NumberFormat.h"
#include "platform/Terminfo.h"

#include <cerrno>
#include <ctime>
#include <poll.h>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

namespace pewscramble {

namespace {

using namespace std::chrono_literals;

// How long a lone Esc waits for the rest of a sequence before it counts alone.
constexpr auto escapeWait = 50ms;
// One busy-wait step lasts 2 ms on an absolute schedule. A step sleeps only
// once the schedule is 9 ms ahead, so a pause wakes up every fifth step
// (every 10 ms, a late wake-up allowed for) rather than every step. A step
// more than the slack behind its schedule starts it anew (a new pause, after
// other work).
constexpr auto stepLength = 2ms;
constexpr auto sleepWhenAhead = 9ms;
constexpr auto scheduleSlack = 20ms;
// How long a poll for a key may sleep when none is waiting. A key ends the
// wait at once, so this costs no reaction time; it keeps polling loops from
// waking up more often than needed.
constexpr int keyPollWaitMs = 25;
constexpr std::size_t outputChunk = 8192;

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{fd, POLLOUT, 0};
            poll(&p, 1, -1);
        } else {
            return; // the output is gone: nothing more can be shown
        }
    }
}

int millisecondsUntil(std::chrono::steady_clock::time_point when) {
    const auto left = when - std::chrono::steady_clock::now();
    if (left <= 0ms) {
        return 0;
    }
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

// The text pollKey gives for a key: the character, or a zero byte and a code
// for keys without one (the codes a PC keyboard gives them).
std::string keyText(const KeyEvent& key) {
    using Kind = KeyEvent::Kind;
    switch (key.kind) {
    case Kind::character:
        return std::string(1, key.character);
    case Kind::enter:
        return "\r";
    case Kind::backspace:
        return "\b";
    case Kind::clearLine:
        return "\x15";
    case Kind::up:
        return std::string{'\0', 'H'};
    case Kind::down:
        return std::string{'\0', 'P'};
    case Kind::left:
        return std::string{'\0', 'K'};
    case Kind::right:
        return std::string{'\0', 'M'};
    case Kind::functionKey:
        return std::string{'\0', static_cast<char>(';' + key.number - 1)};
    case Kind::ignored:
        break;
    }
    return {};
}

std::vector<std::pair<std::string, int>> extraKeys(bool terminal, int fd) {
    if (!terminal) {
        return {};
    }
    return terminfoFunctionKeys(fd);
}

} // namespace

TerminalConsole::TerminalConsole(SoundPlayer& sound, int inFd, int outFd)
    : sound_(sound), in_(inFd), out_(outFd), terminal_(isatty(inFd) == 1 && isatty(outFd) == 1),
      decoder_(extraKeys(terminal_, outFd)), editor_(terminal_) {
    if (!terminal_) {
        return;
    }
    raw_.emplace(in_);
    if (raw_->valid()) {
        signals_.emplace(*raw_, out_);
        raw_->enter();
    }
    winsize size{};
    if (ioctl(out_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 &&
        size.ws_col < ColumnModel::width) {
        notice_ = "THIS GAME NEEDS A TERMINAL 80 COLUMNS WIDE; THIS ONE HAS " +
                  std::to_string(size.ws_col) + ".";
    }
}

TerminalConsole::~TerminalConsole() {
    flush();
    if (raw_) {
        raw_->restore();
    }
}

// Output

void TerminalConsole::write(std::string_view bytes) {
    if (ended_) {
        return;
    }
    writeNoticeIfDue();
    output_ += bytes;
    if (output_.size() >= outputChunk) {
        flush();
    }
}

void TerminalConsole::writeNoticeIfDue() {
    if (!notice_.empty()) {
        const std::string notice = std::move(notice_);
        notice_.clear();
        output_ += columns_.put(notice);
        output_ += columns_.lineEnd();
    }
}

void TerminalConsole::flush() {
    if (!output_.empty()) {
        writeAll(out_, output_);
        output_.clear();
    }
    if (signals_) {
        signals_->setRowOpen(columns_.column() != 1);
    }
}

void TerminalConsole::clearScreen() {
    traps_.runPending();
    if (ended_) {
        return;
    }
    if (terminal_) {
        // Home and erase the visible screen; the scrollback stays.
        output_ += "\033[H\033[2J";
    } else if (columns_.column() != 1) {
        output_ += columns_.lineEnd();
    }
    columns_.home();
    writeNoticeIfDue();
}

void TerminalConsole::print(std::string_view text) {
    traps_.runPending();
    write(columns_.put(text));
}

void TerminalConsole::printLine(std::string_view text) {
    traps_.runPending();
    write(columns_.put(text));
    write(columns_.lineEnd());
}

void TerminalConsole::printUsing(std::string_view format, float value, bool lineEnd) {
    traps_.runPending();
    write(columns_.put(formatUsing(format, value)));
    if (lineEnd) {
        write(columns_.lineEnd());
    }
}

// Input

void TerminalConsole::take(const std::vector<KeyEvent>& events) {
    for (const KeyEvent& key : events) {
        if (key.kind == KeyEvent::Kind::ignored) {
            continue;
        }
        if (key.kind == KeyEvent::Kind::functionKey && traps_.press(key.number)) {
            continue; // trapped: pending, never a key
        }
        keys_.push_back(key);
    }
}

void TerminalConsole::readInput() {
    // A terminal gives what was typed; other input is read a byte at a time,
    // so nothing is taken from it beyond what the game has asked for.
    char buffer[256];
    const ssize_t n = ::read(in_, buffer, terminal_ ? sizeof buffer : 1);
    std::vector<KeyEvent> events;
    if (n > 0) {
        lastByte_ = Clock::now();
        decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(n)), events);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        eof_ = true;
        decoder_.flushPending(events);
    }
    take(events);
}

bool TerminalConsole::pump(int timeoutMs) {
    flush();
    if (eof_) {
        return false;
    }
    if (decoder_.hasPending()) {
        const int escapeLeft = millisecondsUntil(lastByte_ + escapeWait);
        timeoutMs = timeoutMs < 0 ? escapeLeft : std::min(timeoutMs, escapeLeft);
    }
    pollfd p{in_, POLLIN, 0};
    const int ready = poll(&p, 1, timeoutMs);
    if (ready > 0) {
        readInput();
        return true;
    }
    if (ready == 0 && decoder_.hasPending() && Clock::now() >= lastByte_ + escapeWait) {
        std::vector<KeyEvent> events;
        decoder_.flushPending(events);
        take(events);
    }
    return false;
}

void TerminalConsole::drainInput() {
    while (pump(0)) {
    }
}

std::string TerminalConsole::pollKey() {
    traps_.runPending();
    if (!prepared_) {
        prepared_ = true;
        flush();
        sound_.prepare();
    }
    while (keys_.empty() && pump(0)) {
    }
    if (keys_.empty() && !eof_) {
        pump(keyPollWaitMs); // so a loop of polls sleeps instead of spinning
    }
    traps_.runPending();
    if (keys_.empty()) {
        return {};
    }
    const KeyEvent key = keys_.front();
    keys_.pop_front();
    return keyText(key);
}

std::optional<std::string> TerminalConsole::readLine(std::string_view prompt) {
    traps_.runPending();
    const std::string shownPrompt = std::string(prompt) + "? ";
    if (signals_) {
        signals_->takeContinued(); // a continue before this line needs no redraw
    }
    for (;;) {
        write(editor_.begin(columns_, shownPrompt));
        while (!editor_.done()) {
            if (keys_.empty()) {
                if (eof_) {
                    return std::nullopt;
                }
                pump(-1);
                if (signals_ && signals_->takeContinued()) {
                    write(editor_.reshow());
                }
                continue;
            }
            const KeyEvent key = keys_.front();
            keys_.pop_front();
            write(editor_.apply(key));
        }
        write(columns_.lineEnd());
        if (auto field = lineField(editor_.line())) {
            flush();
            traps_.runPending();
            return field;
        }
        write(columns_.lineEnd());
        write(columns_.put("Redo from start"));
        write(columns_.lineEnd());
    }
}

// Time

float TerminalConsole::clockSeconds() {
    traps_.runPending();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const std::time_t seconds = now.tv_sec;
    std::tm local{};
    localtime_r(&seconds, &local);
    const long hundredths = (local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec) * 100L +
                            now.tv_nsec / 10'000'000L;
    return static_cast<float>(hundredths) / 100.0F;
}

void TerminalConsole::pauseStep() {
    traps_.runPending();
    const auto now = Clock::now();
    if (now > nextStep_ + scheduleSlack) {
        nextStep_ = now;
    }
    nextStep_ += stepLength;
    if (nextStep_ - now < sleepWhenAhead) {
        return;
    }
    flush();
    while (Clock::now() < nextStep_) {
        if (terminal_ && !eof_) {
            pump(millisecondsUntil(nextStep_)); // keys typed now are kept
        } else {
            std::this_thread::sleep_until(nextStep_);
        }
    }
    traps_.runPending();
}

// Sound

void TerminalConsole::afterSound() {
    if (terminal_) {
        drainInput(); // F-keys pressed during the sound take effect now
    }
    traps_.runPending();
}

void TerminalConsole::playTune(std::string_view tune) {
    flush();
    sound_.playTune(tune);
    afterSound();
}

void TerminalConsole::tone(int frequencyHz, float ticks) {
    flush();
    sound_.tone(frequencyHz, ticks);
    afterSound();
}

// Function keys and the end

void TerminalConsole::trapFunctionKey(int key, Handler handler) {
    traps_.trap(key, std::move(handler));
}

void TerminalConsole::enableFunctionKey(int key) {
    traps_.enable(key);
}

void TerminalConsole::endProgram() {
    // The last picture stays; a row left open (the winning screen ends behind
    // its total time) is ended so the shell's prompt starts on a line of its own.
    if (columns_.column() != 1) {
        write(columns_.lineEnd());
    }
    flush();
    ended_ = true;
    if (raw_) {
        raw_->restore();
    }
}

} // namespace pewscramble
