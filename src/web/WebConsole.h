#pragma once

#include "console/ColumnModel.h"
#include "console/Console.h"
#include "console/FunctionKeyTraps.h"
#include "console/KeyDecoder.h"
#include "console/LineEditor.h"
#include "sound/SoundPlayer.h"

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pewscramble::web {

// The console in the browser: an xterm.js terminal of the page, fed through
// the imports of Browser.h. Keys come as the bytes xterm.js sends and go
// through the key decoder and line editor as on a terminal.
class WebConsole : public Console {
  public:
    explicit WebConsole(SoundPlayer& sound) : sound_(sound), editor_(true) {}

    void hideKeyLabels() override {}
    void clearScreen() override;
    void print(std::string_view text) override;
    void printLine(std::string_view text) override;
    void printUsing(std::string_view format, float value, bool lineEnd) override;
    std::string pollKey() override;
    std::optional<std::string> readLine(std::string_view prompt) override;
    [[nodiscard]] bool inputEnded() const override { return false; }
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
    // Waits up to timeoutMs (negative: no limit) for input and decodes it.
    void pump(int timeoutMs);
    void take(const std::vector<KeyEvent>& events);

    SoundPlayer& sound_;
    KeyDecoder decoder_;
    LineEditor editor_;
    ColumnModel columns_;
    FunctionKeyTraps traps_;
    std::deque<KeyEvent> keys_;
    Clock::time_point lastByte_;
    Clock::time_point nextStep_;
    bool ended_ = false;
};

} // namespace pewscramble::web
