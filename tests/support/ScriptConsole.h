#pragma once

#include "console/ColumnModel.h"
#include "console/Console.h"
#include "console/FunctionKeyTraps.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace pewscramble::test {

// A console driven by a script: keys, lines, function-key presses and clock
// steps go in; screen rows, clears and sounds come out. The screen goes
// through the same 80-column model as the terminal. When the script runs
// out, input has ended, which sends the game to its goodbye.
class ScriptConsole : public Console {
  public:
    struct Event {
        enum class Kind { key, line, functionKey, clock };
        Kind kind;
        std::string text;   // key or line
        int number = 0;     // function key 1..3
        double seconds = 0; // clock step
    };

    explicit ScriptConsole(double clockStart = 36000.0) : now_(clockStart) {}

    // Script building; each returns *this so scripts read as one chain.
    ScriptConsole& key(std::string text);
    ScriptConsole& keys(std::string_view letters); // one key per character
    ScriptConsole& line(std::string text);
    ScriptConsole& lines(std::initializer_list<std::string> texts);
    ScriptConsole& functionKey(int number);
    ScriptConsole& advanceClock(double seconds);
    // Sets the clock outright (seconds since midnight).
    ScriptConsole& setClock(double seconds);
    // Lenient scripts (for fuzzing): a key poll that meets a scripted line
    // takes the line's first character (Enter, "\r", for an empty line), and
    // a line read that meets a scripted key takes the key as the whole line.
    // Strict scripts (the default) throw std::logic_error on such a mismatch.
    ScriptConsole& lenient(bool on);

    // What the game did. The log holds one entry per finished row, and
    // "[CLEAR]", "[TUNE <string>]", "[TONE <hz> <ticks>]", "[END]".
    [[nodiscard]] const std::vector<std::string>& log() const { return log_; }
    // The log joined with line ends, for substring checks.
    [[nodiscard]] std::string transcript() const;
    // Rows since the last clear, the unfinished row included.
    [[nodiscard]] std::vector<std::string> screen() const;
    [[nodiscard]] std::vector<std::string> tunes() const;
    [[nodiscard]] long pauseSteps() const { return pauseSteps_; }
    [[nodiscard]] bool ended() const { return ended_; }
    [[nodiscard]] double now() const { return now_; }
    [[nodiscard]] std::size_t eventsLeft() const { return script_.size(); }
    // Forgets what was recorded so far (the screen stays as it is).
    void forgetLog() { log_.clear(); }

    void hideKeyLabels() override {}
    void clearScreen() override;
    void print(std::string_view text) override;
    void printLine(std::string_view text) override;
    void printUsing(std::string_view format, float value, bool lineEnd) override;
    std::string pollKey() override;
    std::optional<std::string> readLine(std::string_view prompt) override;
    [[nodiscard]] bool inputEnded() const override { return inputEnded_; }
    float clockSeconds() override;
    void pauseStep() override;
    void playTune(std::string_view tune) override;
    void tone(int frequencyHz, float ticks) override;
    void trapFunctionKey(int key, Handler handler) override;
    void enableFunctionKey(int key) override;
    void endProgram() override;

  private:
    void write(std::string_view laidOut);
    void finishRow();
    // Takes function-key and clock events from the front of the script.
    void takeNonInput();

    std::deque<Event> script_;
    std::vector<std::string> log_;
    std::vector<std::string> screenRows_;
    std::string row_;
    ColumnModel columns_;
    FunctionKeyTraps traps_;
    double now_; // kept in double so that many small steps add up exactly
    long pauseSteps_ = 0;
    bool inputEnded_ = false;
    bool ended_ = false;
    bool lenient_ = false;
};

} // namespace pewscramble::test
