#pragma once

#include "console/ConsoleCore.h"
#include "console/KeyDecoder.h"
#include "console/PauseSchedule.h"
#include "platform/RawTerminal.h"
#include "platform/SignalHandling.h"
#include "platform/Terminfo.h"
#include "sound/SoundPlayer.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pewscramble {

// The console on a real terminal: the normal screen (its scrollback kept),
// raw input decoded by KeyDecoder, live echo of the line being typed, and a
// warning under the first screen when the window is too small. When input
// or output is not a terminal, keys and lines are read from the input byte
// by byte, a line end right after a one-key answer belongs to that answer,
// and no escape sequence is written. Sounds go to the given player. What the
// game sees of it is ConsoleCore's; this supplies the bytes.
class TerminalConsole : public ConsoleCore {
  public:
    // capitals: letters typed become capitals (--caps).
    explicit TerminalConsole(SoundPlayer& sound, int inFd = 0, int outFd = 1,
                             bool capitals = false);
    ~TerminalConsole() override;

    // True when input and output are a terminal (raw input, live echo).
    [[nodiscard]] bool isTerminal() const { return terminal_; }

  private:
    using Clock = std::chrono::steady_clock;

    TerminalConsole(SoundPlayer& sound, int inFd, int outFd, bool capitals, bool terminal);

    void emit(std::string_view laidOut) override;
    void emitClear() override;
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

    SoundPlayer& sound_;
    int in_;
    int out_;
    bool terminal_;
    std::optional<RawTerminal> raw_;
    std::optional<SignalHandling> signals_;
    TerminfoEntry terminfo_;
    KeyDecoder decoder_;
    std::string output_;
    PauseSchedule pauses_;
    bool eof_ = false;
    bool prepared_ = false;
    bool ended_ = false;
};

} // namespace pewscramble
