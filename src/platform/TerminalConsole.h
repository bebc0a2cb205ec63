#pragma once

#include "console/ConsoleCore.h"
#include "console/KeyDecoder.h"
#include "console/PauseSchedule.h"
#include "platform/RawTerminal.h"
#include "platform/SignalHandling.h"
#include "platform/Terminfo.h"
#include "platform/TranscriptFile.h"
#include "sound/SoundPlayer.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace pewscramble {

// The game's output could not be written: the program ends with the reason.
class OutputWriteError : public std::system_error {
  public:
    explicit OutputWriteError(int error)
        : std::system_error(error, std::generic_category(), "standard output") {}
};

// How the player asked the terminal to be used.
struct TerminalSettings {
    bool capitals = false; // --caps: letters typed become capitals
    // --plain: no escape sequence at all, as on a terminal that has none
    // (screen readers, braille displays, logs).
    bool plain = false;
    // --captions: each tune's caption on a row of its own before the tune.
    bool captions = false;
    TranscriptFile* transcript = nullptr; // --transcript: every row shown goes there
};

// The console on a real terminal: the normal screen (its scrollback kept),
// raw input decoded by KeyDecoder, live echo of the line being typed, and a
// warning under the first screen when the window is too small. When input
// or output is not a terminal, keys and lines are read from the input byte
// by byte, a line end right after a one-key answer belongs to that answer,
// and no escape sequence is written. A terminal without cursor motion (as
// TERM=dumb, an unknown or unset TERM, or --plain) gets no escape sequence
// either: a clear is a blank line and the line editor uses Backspace. Sounds
// go to the given player. What the game sees of it is ConsoleCore's; this
// supplies the bytes. A write to the output that fails throws
// OutputWriteError; the destructor gives the terminal back in any case.
class TerminalConsole : public ConsoleCore {
  public:
    explicit TerminalConsole(SoundPlayer& sound, int inFd = 0, int outFd = 1,
                             TerminalSettings settings = {});
    ~TerminalConsole() override;

    // True when input and output are a terminal (raw input, live echo).
    [[nodiscard]] bool isTerminal() const { return terminal_; }

  private:
    using Clock = std::chrono::steady_clock;

    // terminfo: nullopt when input or output is not a terminal.
    TerminalConsole(SoundPlayer& sound, int inFd, int outFd, TerminalSettings settings,
                    std::optional<TerminfoEntry> terminfo);

    void emit(std::string_view laidOut) override;
    void emitClear() override;
    void rowShown(std::string_view row) override;
    void flush() override;
    Input awaitInput(Reading reading, Deadline until) override;
    float readClock() override;
    TimePoint pauseEnd(long steps) override;
    void soundTune(std::string_view tune) override;
    void soundTone(int frequencyHz, float ticks) override;
    void finishProgram() override;

    // How a wait for input ended.
    enum class Waited { input, timedOut, interrupted };
    // Waits up to timeoutMs (-1: no limit) for input and decodes what came
    // into events.
    Waited pump(int timeoutMs, std::vector<KeyEvent>& events);
    void readInput(std::vector<KeyEvent>& events);
    [[nodiscard]] WindowSize windowSize() const;

    SoundPlayer& sound_;
    int in_;
    int out_;
    bool terminal_;
    std::optional<RawTerminal> raw_;
    std::optional<SignalHandling> signals_;
    TerminfoEntry terminfo_;
    KeyDecoder decoder_;
    TranscriptFile* transcript_;
    std::optional<std::string> transcriptWarning_; // with its line end; told once it may be
    std::string output_;
    bool outputFailed_ = false;
    PauseSchedule pauses_;
    bool eof_ = false;
    bool prepared_ = false;
    bool ended_ = false;
};

} // namespace pewscramble
