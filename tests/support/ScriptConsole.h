#pragma once

#include "console/ConsoleCore.h"
#include "console/PauseSchedule.h"

#include <chrono>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace pewscramble::test {

// A console driven by a script: keys, lines, function-key presses and clock
// steps go in; screen rows, clears and sounds come out. It runs the policy of
// ConsoleCore, as the terminal does. A key poll takes the next scripted key,
// a line read the next line, typed as its characters and Enter into the line
// editor (without live echo). Function keys and clock steps in front of them
// come first; those right after a line come while it is typed. A function key
// at the front when a pause waits comes after one of its steps, one key a
// step, as each step gave them their chance; after a sound, when it has ended. A function key
// nothing traps is a key, as on the terminal. When the script runs out, input
// has ended, which sends the game to its goodbye. It keeps a local clock
// (seconds since midnight) and a steady one: time passes on both alike, and
// only setClock moves the local clock alone.
class ScriptConsole : public ConsoleCore {
  public:
    struct Event {
        enum class Kind { key, line, functionKey, clock };
        Kind kind;
        std::string text;   // key or line
        int number = 0;     // function key 1..3
        double seconds = 0; // clock step
    };

    explicit ScriptConsole(double clockStart = 36000.0)
        : ConsoleCore(std::nullopt), now_(clockStart) {}

    // Script building; each returns *this so scripts read as one chain.
    ScriptConsole& key(std::string text);
    ScriptConsole& keys(std::string_view letters); // one key per character
    ScriptConsole& line(std::string text);
    ScriptConsole& lines(std::initializer_list<std::string> texts);
    ScriptConsole& functionKey(int number);
    // Time passes where the game next waits (the local clock wraps at midnight).
    ScriptConsole& advanceClock(double seconds);
    // Time passes now, on both clocks: for tests that call the game's routines.
    ScriptConsole& passTime(double seconds);
    // Sets the local clock outright (seconds since midnight), as a change of
    // the time of day or daylight saving does: the steady clock stays.
    ScriptConsole& setClock(double seconds);
    // Lenient scripts (for fuzzing): a key poll that meets a scripted line
    // takes the line's first character (Enter, "\r", for an empty line), and
    // a line read that meets a scripted key takes the key as the whole line.
    // Strict scripts (the default) throw std::logic_error on such a mismatch.
    ScriptConsole& lenient(bool on);
    // Captions: each tune's caption written on a row of its own before the
    // tune, as the terminal's --captions asks (rows); and, in the log, what
    // a page's status line is told (events): "[CAPTION <text>]" as a caption
    // goes up, "[CAPTION GONE]" as it comes down. Both off by default.
    ScriptConsole& captionRows(bool on);
    ScriptConsole& captionEvents(bool on);

    // What the game did. The log holds one entry per finished row, and
    // "[CLEAR]", "[TUNE <string>]", "[TONE <hz> <ticks>]", "[END]" (and the
    // caption events when asked).
    [[nodiscard]] const std::vector<std::string>& log() const { return log_; }
    // The log joined with line ends, for substring checks.
    [[nodiscard]] std::string transcript() const;
    // Rows since the last clear, the unfinished row included.
    [[nodiscard]] std::vector<std::string> screen() const;
    [[nodiscard]] std::vector<std::string> tunes() const;
    [[nodiscard]] long pauseSteps() const { return pauseSteps_; }
    // The time each of those steps passes on the clocks, as long as on a terminal.
    static constexpr double pauseStepSeconds() {
        return std::chrono::duration<double>(PauseSchedule::stepLength).count();
    }
    [[nodiscard]] bool ended() const { return ended_; }
    [[nodiscard]] double now() const { return now_; }
    [[nodiscard]] std::size_t eventsLeft() const { return script_.size(); }
    // The scripted events not taken yet, in order.
    [[nodiscard]] const std::deque<Event>& events() const { return script_; }
    // Forgets what was recorded so far (the screen stays as it is).
    void forgetLog() { log_.clear(); }

  private:
    void emit(std::string_view laidOut) override;
    void emitClear() override;
    void flush() override {}
    Input awaitInput(Reading reading, Deadline until) override;
    float readClock() override { return static_cast<float>(now_); }
    double readSteadyClock() override { return steady_; }
    TimePoint pauseEnd(long steps) override;
    void soundTune(std::string_view tune) override;
    void soundTone(int frequencyHz, float ticks) override;
    void finishProgram() override;
    void showCaption(std::string_view caption) override;
    void removeCaption() override;

    void finishRow();
    // Takes function-key and clock events from the front of the script; the
    // presses go to keys.
    void takeNonInput(std::vector<KeyEvent>& keys);
    // One pause step passes: counted, and 2 ms on the clocks.
    void passPauseStep();

    std::deque<Event> script_;
    std::vector<std::string> log_;
    std::vector<std::string> screenRows_;
    std::string row_;
    double now_; // kept in double so that many small steps add up exactly
    double steady_ = 0;
    long pauseSteps_ = 0;
    std::optional<long> pauseStepsLeft_; // while a pause waits
    bool ended_ = false;
    bool lenient_ = false;
    bool captionEvents_ = false;
};

} // namespace pewscramble::test
