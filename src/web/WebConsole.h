#pragma once

#include "console/ConsoleCore.h"
#include "console/KeyDecoder.h"
#include "console/PauseSchedule.h"
#include "sound/SoundPlayer.h"

#include <chrono>
#include <string>
#include <string_view>

namespace pewscramble::web {

// The console in the browser: the page's xterm.js terminal through the
// imports of Browser.h. Keys come as the bytes xterm.js sends, like a
// terminal's; output is handed over at each flush; waits and sounds block in
// the page's timers and WebAudio. Input never ends (the page stays open),
// though Ctrl-D on an empty line ends the program as in the terminal.
// With the page's capitals switch on, letters typed become capitals, like
// the terminal edition's --caps. The page learns what the game reads at
// each wait, where a line's prompt ends and its echo begins (for the page's
// accessible log), when an F-key's handler has run (to show its state), and
// each tune's caption as it goes up and comes down (the page's status line).
class WebConsole : public ConsoleCore {
  public:
    explicit WebConsole(SoundPlayer& sound);

    std::optional<std::string> readLine(std::string_view prompt) override;
    void trapFunctionKey(int key, Handler handler) override;

  private:
    using Clock = std::chrono::steady_clock;

    void emit(std::string_view laidOut) override;
    void emitClear() override;
    void flush() override;
    Input awaitInput(Reading reading, Deadline until) override;
    float readClock() override;
    TimePoint pauseEnd(long steps) override;
    void soundTune(std::string_view tune) override { sound_.playTune(tune); }
    void soundTone(int frequencyHz, float ticks) override { sound_.tone(frequencyHz, ticks); }
    void finishProgram() override;
    void showCaption(std::string_view caption) override;
    void removeCaption() override;

    SoundPlayer& sound_;
    KeyDecoder decoder_;
    PauseSchedule pauses_;
    std::string output_;
};

} // namespace pewscramble::web
