#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pewscramble {

// The one boundary between the game and the machine it runs on. The game
// writes like a teleprinter onto an 80-column screen, polls keys, reads
// command lines, reads two clocks, plays tunes and lets F1 to F3 interrupt it.
//
// Function keys: a press of an enabled, trapped key is never returned as a
// key or put into a line; it marks the key pending. clearScreen, print,
// printLine, printUsing, pollKey, clockSeconds, steadySeconds, pause and
// readLine first run the handlers of pending keys (once each, in key order);
// pollKey runs them again before it returns, pause as soon as the key is
// pressed, readLine just before it returns, after Enter; playTune and tone run
// them after the sound has ended. ConsoleCore holds this policy for every
// console.
class Console {
  public:
    using Handler = std::function<void()>;

    Console() = default;
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;
    virtual ~Console() = default;

    // Clears the visible screen; the cursor goes to row 1, column 1.
    virtual void clearScreen() = 0;

    // Writes text at the cursor without a line end. Rows are 80 columns: a
    // printable character that would stand in column 81 first moves the
    // cursor to column 1 of the next row (the wrap is deferred until then).
    virtual void print(std::string_view text) = 0;

    // Writes text, then a line end. An empty text gives an empty line.
    virtual void printLine(std::string_view text) = 0;

    // Writes value in the picture format (the game uses only "##.##"),
    // followed by a line end when lineEnd is true. A value too wide for the
    // picture is written whole.
    virtual void printUsing(std::string_view format, float value, bool lineEnd) = 0;

    // Returns the waiting key as a one-character text (keys without a
    // character: two characters, a zero byte first), else the empty text: at
    // once, unless the poll before it found no key either; then it waits for
    // input (a key, a function key, the end of input), so that a loop of polls
    // sleeps instead of spinning. Never echoes. Keys typed ahead are kept in
    // order. Returns the empty text once input has ended (see inputEnded).
    virtual std::string pollKey() = 0;

    // Prints prompt and "? ", reads one line with echo until Enter and
    // returns its field: leading blanks skipped, the text up to the first
    // comma (a field in double quotes may hold commas), trailing blanks of an
    // unquoted field dropped. Text after the field other than blanks answers
    // "Redo from start" and asks again. Empty when input ended before Enter.
    virtual std::optional<std::string> readLine(std::string_view prompt) = 0;

    // True once standard input has ended (a pipe or file at its end); the
    // game then leaves the way QUIT does.
    [[nodiscard]] virtual bool inputEnded() const = 0;

    // Seconds since local midnight, with hundredths; 0 again at midnight.
    virtual float clockSeconds() = 0;

    // Seconds on a steady clock, counted from any point before the first
    // reading: it only moves on, as real time passes, whatever midnight,
    // daylight saving or a change of the local clock does.
    virtual double steadySeconds() = 0;

    // A pause of steps steps of about 2 ms each: lets their time
    // pass in one wait, which a function key interrupts for its handler; the
    // pause then goes on to its end. Reads no key the game would see.
    virtual void pause(long steps) = 0;

    // Plays a string of the music macro language in the foreground and
    // returns once it has sounded. Player state (octave, tempo, length,
    // articulation) carries over from one call to the next.
    virtual void playTune(std::string_view tune) = 0;

    // Sounds one tone of frequencyHz for ticks clock ticks (1/18.2 s each),
    // after any sound before it has ended, and returns once it has sounded.
    virtual void tone(int frequencyHz, float ticks) = 0;

    // A tune begins: caption names it for a player who cannot hear it. Its
    // phrases follow (playTune and tone, none while the sound is off), with
    // the lines of text the tune paces between them, then tuneEnds. Neither
    // runs a function key's handler.
    virtual void tuneBegins(std::string_view caption) = 0;
    virtual void tuneEnds() = 0;

    // Installs the handler for F1, F2 or F3 (key 1..3).
    virtual void trapFunctionKey(int key, Handler handler) = 0;

    // Enables trapping of F1, F2 or F3 (key 1..3).
    virtual void enableFunctionKey(int key) = 0;

    // Ends the program: nothing is printed after it and the screen keeps its
    // last contents. The game's run loop returns right after this call.
    virtual void endProgram() = 0;
};

} // namespace pewscramble
