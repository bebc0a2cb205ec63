#pragma once

#include "console/ColumnModel.h"
#include "console/Console.h"
#include "console/FunctionKeyTraps.h"
#include "console/KeyDecoder.h"
#include "console/LineEditor.h"
#include "console/ScreenRecord.h"

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pewscramble {

// The text pollKey gives for a key: the character, or a zero byte and a code
// for keys without one (the codes a PC keyboard gives them).
std::string keyText(const KeyEvent& key);

// How a console takes typed keys; each rule is off unless the player asks for it.
struct TypingRules {
    // Letters become capitals as they are typed (--caps), at every question
    // and the prompt, and are echoed so.
    bool capitals = false;
    // A line end that directly follows a key read at a one-key question
    // belongs to that answer and is dropped, so piped input can give one
    // answer a line (input that is not a terminal).
    bool answersEndLines = false;
};

// What every console does alike, written once: the pending F-key handlers
// run where Console says, all output goes through the 80-column model and
// into the record of the screen, lines are read with the line editor and
// "Redo from start", keys wait in one queue and trapped F-keys become
// pending instead of keys, and a tune's caption is shown while the tune
// plays (and, when asked, written on a row of its own before it). With live
// echo, Ctrl-L at any question, and a console that says the screen was
// written over, draw the screen again from the record, then the line being
// typed. A console derives from this and supplies the primitives below: it
// shows text the core has laid out, clears, delivers key events, tells the
// time, times a pause, sounds and ends.
class ConsoleCore : public Console {
  public:
    void clearScreen() override;
    void print(std::string_view text) override;
    void printLine(std::string_view text) override;
    void printUsing(std::string_view format, float value, bool lineEnd) override;
    std::string pollKey() override;
    std::optional<std::string> readLine(std::string_view prompt) override;
    [[nodiscard]] bool inputEnded() const override { return inputOver_ && keys_.empty(); }
    float clockSeconds() override;
    double steadySeconds() override;
    void pause(long steps) override;
    void playTune(std::string_view tune) override;
    void tone(int frequencyHz, float ticks) override;
    void tuneBegins(std::string_view caption) override;
    void tuneEnds() override;
    void trapFunctionKey(int key, Handler handler) override;
    void enableFunctionKey(int key) override;
    void endProgram() override;

  protected:
    using TimePoint = std::chrono::steady_clock::time_point;
    // How long an input wait may last: up to a point in time (one that has
    // passed already: only what is waiting is taken) or, nullopt, without limit.
    using Deadline = std::optional<TimePoint>;

    // The milliseconds left until `until`, rounded up, 0 once it has passed;
    // -1 without a deadline (as poll and the page's read take a timeout).
    static int millisecondsUntil(Deadline until);

    // What the game reads while the console waits for input.
    enum class Reading {
        key,  // pollKey
        line, // readLine
        none, // a pause step or the end of a sound: time passes, keys typed are kept
    };

    // The window's size in character cells; 0: not known.
    struct WindowSize {
        int columns = 0;
        int rows = 0;
    };

    // What came during a wait.
    struct Input {
        std::vector<KeyEvent> keys; // in the order typed
        bool ended = false;         // input has ended: no key comes any more
        // The screen was written over (the program was stopped and
        // continued): it is drawn again.
        bool writtenOver = false;
        // The window changed to this size: a line being typed is edited
        // for it from here on.
        std::optional<WindowSize> resized;
    };

    // liveEcho: the line editor shows every change at once with these
    // controls (a terminal); nullopt: a line is shown when Enter ends it.
    explicit ConsoleCore(std::optional<CursorControls> liveEcho, TypingRules rules = {})
        : editor_(liveEcho), live_(liveEcho.has_value()), rules_(rules) {}

    // The size of the window, as the console first finds it.
    void setWindowSize(WindowSize size);

    // True while the cursor stands inside a row rather than at its start.
    [[nodiscard]] bool rowOpen() const { return columns_.column() != 1; }

    // Lines the player should read before playing, such as a warning that
    // the window is too small: shown once, on rows of their own below what
    // the screen holds when the game first waits for a key, so they are in
    // view at that first question whatever has scrolled away above them.
    void warnAtFirstKey(std::vector<std::string> lines) { warning_ = std::move(lines); }

    // Turns the capitals rule on or off for the keys of the waits that follow
    // (a page's switch may change it during play).
    void typeCapitals(bool on) { rules_.capitals = on; }

    // Writes each tune's caption on a row of its own, in brackets, before
    // the tune (the terminal's --captions): the game's own rows stay as
    // they are, the screen's record and the transcript keep the caption's.
    void writeCaptionRows(bool on) { captionRows_ = on; }

    // The row the game has begun and not yet ended, as plain text.
    [[nodiscard]] const std::string& openRow() const { return record_.openRow(); }

  private:
    // Shows text laid out for the 80 columns: '\n' ends a row; with live
    // echo it may hold CR, Backspace and the console's cursor controls.
    virtual void emit(std::string_view laidOut) = 0;
    // Clears the visible rows and puts the cursor home; where the screen
    // cannot be cleared, the open row is ended and a blank line written.
    virtual void emitClear() = 0;
    // A row the game has shown, finished, as plain text; an empty one for
    // each clear. For a transcript: nothing by default.
    virtual void rowShown(std::string_view /*row*/) {}
    // Puts what was emitted on the screen now: the console is about to wait
    // or sound or end, or a line has been entered.
    virtual void flush() = 0;
    // Waits for input at most until `until` and returns what came: as soon as
    // key events have come, else once `until` has passed; with Reading::none
    // (a pause) the time up to `until` passes even when no input can come.
    // Once input has ended it says so and waits for no more keys.
    virtual Input awaitInput(Reading reading, Deadline until) = 0;
    // Seconds since local midnight, with hundredths.
    virtual float readClock() = 0;
    // Seconds on the steady clock the pauses are timed by.
    virtual double readSteadyClock();
    // Starts a pause of steps steps of about 2 ms: the time it ends at, on
    // the console's schedule; the core waits for it with Reading::none until
    // a wait brings no key.
    virtual TimePoint pauseEnd(long steps) = 0;
    // Sound the tune or the tone and return once it has sounded.
    virtual void soundTune(std::string_view tune) = 0;
    virtual void soundTone(int frequencyHz, float ticks) = 0;
    // A tune's caption goes up beside the screen, in place of any caption
    // up already, or comes down (a page's status line); nothing by default.
    // A caption is up while its tune sounds. A tune that sounds not at all
    // (the sound is off) takes no time, so its caption stays up until the
    // player's next key, so that the player can see it.
    virtual void showCaption(std::string_view /*caption*/) {}
    virtual void removeCaption() {}
    // The program ends (the core has ended an open row): nothing is shown
    // after it and the screen keeps its last contents.
    virtual void finishProgram() = 0;

    // Waits through awaitInput and takes what came into the key queue.
    Input takeInput(Reading reading, Deadline until);
    void showWarning();
    // Shows text on the screen and in the record; endRow ends the row.
    void show(std::string_view text);
    void endRow();
    void recordRows(std::string_view laidOut);
    // Draws the screen again from the record, then the line being typed.
    void redrawScreen();
    // Takes the next waiting key, dropping the line end of a one-key answer.
    std::optional<KeyEvent> nextKey();
    void beforeSound();
    void afterSound();

    ColumnModel columns_;
    ScreenRecord record_;
    LineEditor editor_;
    bool live_;
    TypingRules rules_;
    int screenRows_ = 0; // 0: not known
    FunctionKeyTraps traps_;
    std::deque<KeyEvent> keys_;
    std::vector<std::string> warning_; // shown at the first key wait
    bool inputOver_ = false;           // a wait has said that input ended
    bool answerLineEnd_ = false;       // a line end coming next ends a one-key answer
    // The last pollKey found no key: the next one may wait for input.
    bool pollFoundNone_ = false;
    bool captionRows_ = false;
    bool tuneSounded_ = false; // a sound has played since the last tune began
    bool captionKept_ = false; // a silent tune's caption is up until the next key
};

} // namespace pewscramble
