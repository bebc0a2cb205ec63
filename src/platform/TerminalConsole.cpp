#include "platform/TerminalConsole.h"

#include "platform/Terminfo.h"
#include "platform/WriteAll.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace pewscramble {

namespace {

constexpr std::size_t outputChunk = 8192;
// The tallest screen, the opening notice, fills 22 rows, and the cursor
// waits on the row below it.
constexpr int rowsNeeded = 23;

bool bothTerminals(int inFd, int outFd) {
    return isatty(inFd) == 1 && isatty(outFd) == 1;
}

// The entry of $TERM (empty when TERM is unset or unknown; without escape
// sequences when plain); nullopt when the console is not on a terminal.
std::optional<TerminfoEntry> terminfoOf(int inFd, int outFd, bool plain) {
    if (!bothTerminals(inFd, outFd)) {
        return std::nullopt;
    }
    TerminfoEntry entry;
    if (const char* term = std::getenv("TERM")) {
        entry = readTerminfo(term, outFd);
    }
    if (plain) {
        // The keys it sends are still known; nothing is sent to it but text.
        entry.clear.reset();
        entry.controls = CursorControls::backspaceOnly();
    }
    return entry;
}

// The lines that say the window is too narrow or too low for the game; a
// size the terminal does not know (0) is not warned about.
std::vector<std::string> sizeWarnings(const winsize& size) {
    std::vector<std::string> lines;
    if (size.ws_col > 0 && size.ws_col < ColumnModel::width) {
        lines.push_back("THIS GAME NEEDS A TERMINAL 80 COLUMNS WIDE; THIS ONE HAS " +
                        std::to_string(size.ws_col) + ".");
    }
    if (size.ws_row > 0 && size.ws_row < rowsNeeded) {
        lines.push_back("THIS GAME NEEDS A TERMINAL " + std::to_string(rowsNeeded) +
                        " ROWS HIGH; THIS ONE HAS " + std::to_string(size.ws_row) + ".");
    }
    return lines;
}

} // namespace

TerminalConsole::TerminalConsole(SoundPlayer& sound, int inFd, int outFd, TerminalSettings settings)
    : TerminalConsole(sound, inFd, outFd, settings, terminfoOf(inFd, outFd, settings.plain)) {}

TerminalConsole::TerminalConsole(SoundPlayer& sound, int inFd, int outFd, TerminalSettings settings,
                                 std::optional<TerminfoEntry> terminfo)
    : ConsoleCore(terminfo ? std::optional(terminfo->controls) : std::nullopt,
                  {.capitals = settings.capitals, .answersEndLines = !terminfo}),
      sound_(sound), in_(inFd), out_(outFd), terminal_(terminfo.has_value()),
      terminfo_(terminfo ? std::move(*terminfo) : TerminfoEntry{}),
      decoder_(terminfo_.functionKeys, terminfo_.editingKeys), transcript_(settings.transcript) {
    writeCaptionRows(settings.captions);
    if (!terminal_) {
        return;
    }
    raw_.emplace(in_);
    if (raw_->valid()) {
        signals_.emplace(*raw_, out_);
        raw_->enter();
    }
    winsize size{};
    if (ioctl(out_, TIOCGWINSZ, &size) == 0) {
        warnAtFirstKey(sizeWarnings(size));
        setWindowSize(windowSize());
    }
}

TerminalConsole::~TerminalConsole() {
    try {
        if (transcript_ != nullptr && !openRow().empty()) {
            rowShown(openRow()); // the transcript ends with a line end
        }
        flush();
    } catch (const OutputWriteError&) {
        // The output is gone; the terminal is given back all the same.
    }
    if (raw_) {
        raw_->restore();
    }
    if (transcriptWarning_) {
        if (rowOpen() && !outputFailed_) {
            writeAll(out_, "\n");
        }
        writeAll(STDERR_FILENO, *transcriptWarning_);
    }
}

TerminalConsole::WindowSize TerminalConsole::windowSize() const {
    winsize size{};
    if (ioctl(out_, TIOCGWINSZ, &size) != 0) {
        return {};
    }
    return {.columns = size.ws_col, .rows = size.ws_row};
}

// Output

void TerminalConsole::emit(std::string_view laidOut) {
    if (ended_) {
        return;
    }
    output_ += laidOut;
    if (output_.size() >= outputChunk) {
        flush();
    }
}

void TerminalConsole::flush() {
    if (!output_.empty() && !outputFailed_) {
        const std::optional<int> error = writeAll(out_, output_);
        output_.clear();
        if (error) {
            outputFailed_ = true; // nothing more is written
            throw OutputWriteError(*error);
        }
    }
    if (signals_) {
        signals_->setRowOpen(rowOpen());
    }
}

void TerminalConsole::emitClear() {
    if (ended_) {
        return;
    }
    if (terminfo_.clear) {
        output_ += *terminfo_.clear; // the visible screen only: the scrollback stays
        return;
    }
    // No screen to clear (a pipe, a dumb terminal, --plain): the open row
    // ends and a blank line stands for the clear.
    if (rowOpen()) {
        output_ += '\n';
    }
    output_ += '\n';
}

void TerminalConsole::rowShown(std::string_view row) {
    if (transcript_ == nullptr) {
        return;
    }
    if (std::optional<std::string> warning = transcript_->append(row)) {
        transcriptWarning_ = *warning + '\n';
        if (signals_) {
            signals_->setLastWords(*transcriptWarning_);
        }
    }
    // Told on a row of its own, after what the output has been given; on a
    // screen the game draws, only once the terminal is given back (at the
    // end, or by a signal that ends the game), as it would land on the
    // screen's rows.
    if (transcriptWarning_ && !rowOpen() && !terminfo_.clear) {
        flush();
        writeAll(STDERR_FILENO, *transcriptWarning_);
        transcriptWarning_.reset();
        if (signals_) {
            signals_->setLastWords({});
        }
    }
}

// Input

void TerminalConsole::readInput(std::vector<KeyEvent>& events) {
    // A terminal gives what was typed; other input is read a byte at a time,
    // so nothing is taken from it beyond what the game has asked for.
    char buffer[256];
    const ssize_t n = ::read(in_, buffer, terminal_ ? sizeof buffer : 1);
    if (n > 0) {
        decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(n)), Clock::now(), events);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        eof_ = true;
        decoder_.flushPending(events);
    }
}

TerminalConsole::Waited TerminalConsole::pump(int timeoutMs, std::vector<KeyEvent>& events) {
    pollfd p{in_, POLLIN, 0};
    const int ready = poll(&p, 1, timeoutMs);
    if (ready > 0) {
        readInput(events);
        return Waited::input;
    }
    return ready == 0 ? Waited::timedOut : Waited::interrupted;
}

ConsoleCore::Input TerminalConsole::awaitInput(Reading reading, Deadline until) {
    if (reading == Reading::key && !prepared_) {
        // The game's first key is the opening notice's space bar: the sound
        // output opens with the notice on the screen.
        prepared_ = true;
        sound_.prepare();
    }
    Input input;
    // Whether the wait has lasted its time. It never lasts longer: a poll
    // that timed out has waited its length, whatever the clock says now, and
    // a clock seen to go back ends the wait (its deadline would be as much
    // further off).
    bool waitedItsTime = false;
    // A pipe is read only when the game reads, so nothing is taken from it
    // beyond what the game has asked for.
    if (terminal_ || reading != Reading::none) {
        Clock::time_point before = Clock::now();
        while (!eof_) {
            // One blocking wait: it ends when a byte comes or the time is up.
            const Waited waited = pump(millisecondsUntil(until), input.keys);
            // A screen the shell wrote over is drawn again when the game is
            // continued; a stream of text alone (no clear: --plain, a dumb
            // terminal) has lost nothing, and gets nothing twice.
            if (signals_ && signals_->takeContinued() && terminfo_.clear) {
                input.writtenOver = true;
            }
            if (signals_ && signals_->takeResized()) {
                input.resized = windowSize();
            }
            const bool redraw = input.writtenOver || input.resized;
            if (!input.keys.empty() || (reading != Reading::none && redraw)) {
                break; // what came ends the wait
            }
            const Clock::time_point now = Clock::now();
            if (waited == Waited::timedOut ||
                (waited == Waited::interrupted && until && (now < before || now >= *until))) {
                waitedItsTime = true;
                break;
            }
            before = now;
        }
    }
    if (reading == Reading::none && until && input.keys.empty() && !waitedItsTime) {
        // A pause keeps its length without input too: one sleep for what is
        // left of it, which a clock going back meanwhile does not lengthen.
        std::this_thread::sleep_for(std::chrono::milliseconds(millisecondsUntil(until)));
    }
    input.ended = eof_;
    return input;
}

// Time

float TerminalConsole::readClock() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const std::time_t seconds = now.tv_sec;
    std::tm local{};
    localtime_r(&seconds, &local);
    const long hundredths = (local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec) * 100L +
                            now.tv_nsec / 10'000'000L;
    return static_cast<float>(hundredths) / 100.0F;
}

ConsoleCore::TimePoint TerminalConsole::pauseEnd(long steps) {
    return pauses_.pauseEnd(Clock::now(), steps);
}

// Sound

void TerminalConsole::soundTune(std::string_view tune) {
    sound_.playTune(tune);
}

void TerminalConsole::soundTone(int frequencyHz, float ticks) {
    sound_.tone(frequencyHz, ticks);
}

// The end

void TerminalConsole::finishProgram() {
    ended_ = true;
    if (raw_) {
        raw_->restore();
    }
}

} // namespace pewscramble
