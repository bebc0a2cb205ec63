#pragma once

#include "console/ColumnModel.h"
#include "console/Console.h"
#include "console/FunctionKeyTraps.h"
#include "console/KeyDecoder.h"
#include "console/LineEditor.h"
#include "platform/RawTerminal.h"
#include "platform/SignalHandling.h"
#include "sound/SoundPlayer.h"

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pewscramble {

// The console on a real terminal: the normal screen (its scrollback kept),
// raw input decoded by KeyDecoder, our own line editor, the 80-column model
// for every byte written. When input or output is not a terminal, keys and
// lines are read from the input byte by byte and no escape sequence is
// written. Sounds go to the given player.
class TerminalConsole : public Console {
  public:
    explicit TerminalConsole(SoundPlayer& sound, int inFd = 0, int outFd = 1);
    ~TerminalConsole() override;

    // True when input and output are a terminal (raw input, live echo).
    [[nodiscard]] bool isTerminal() const { return terminal_; }

    void hideKeyLabels() override {}
    void clearScreen() override;
    void print(std::string_view text) override;
    void printLine(std::string_view text) override;
    void printUsing(std::string_view format, float value, bool lineEnd) override;
    std::string pollKey() override;
    std::optional<std::string> readLine(std::string_view prompt) override;
    [[nodiscard]] bool inputEnded() const override { return eof_ && keys_.empty(); }
    float clockSeconds() override;
    void pauseStep() override;
    void playTune(std::string_view tune) override;
    void tone(int frequencyHz, float ticks) override;
    void trapFunctionKey(int key, Handler handler) override;
    void enableFunctionKey(int key) override;
    void endProgram() override;

  private:
    using Clock = std::chrono::steady_clock;

    void write(std::string_view bytes);
    void writeNoticeIfDue();
    void flush();
    // Waits up to timeoutMs (-1: no limit) for input and decodes what came.
    // False when nothing came.
    bool pump(int timeoutMs);
    // Decodes whatever input is waiting, without waiting.
    void drainInput();
    void readInput();
    void take(const std::vector<KeyEvent>& events);
    void afterSound();

    SoundPlayer& sound_;
    int in_;
    int out_;
    bool terminal_;
    std::optional<RawTerminal> raw_;
    std::optional<SignalHandling> signals_;
    KeyDecoder decoder_;
    LineEditor editor_;
    ColumnModel columns_;
    FunctionKeyTraps traps_;
    std::deque<KeyEvent> keys_;
    std::string output_;
    std::string notice_; // said once, before the first picture
    Clock::time_point lastByte_;
    Clock::time_point nextStep_;
    bool eof_ = false;
    bool prepared_ = false;
    bool ended_ = false;
};

} // namespace pewscramble
