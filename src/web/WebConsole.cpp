#include "web/WebConsole.h"

#include "web/Browser.h"

#include <array>
#include <optional>
#include <string>

namespace pewscramble::web {

namespace {

constexpr int hundredthsPerSecond = 100;
constexpr std::size_t readChunk = 256;

} // namespace

// xterm.js, the page's terminal, moves and erases as an xterm does.
WebConsole::WebConsole(SoundPlayer& sound) : ConsoleCore(CursorControls::xterm()), sound_(sound) {}

void WebConsole::emit(std::string_view laidOut) {
    output_ += laidOut;
}

void WebConsole::emitClear() {
    flush();
    pewscramble_clear();
}

void WebConsole::flush() {
    if (!output_.empty()) {
        pewscramble_write(output_.data(), output_.size());
        output_.clear();
    }
}

ConsoleCore::Input WebConsole::awaitInput(Reading reading, Deadline until) {
    Input input;
    std::array<char, readChunk> bytes{};
    const int kind = reading == Reading::key    ? pewscramble_reading_key
                     : reading == Reading::line ? pewscramble_reading_line
                                                : pewscramble_reading_none;
    // One wait at a time, each until the deadline: it ends when bytes come
    // (a key ends any wait; a pause waits on to its end after the core has
    // run the F-key handlers) or when the time is up.
    while (input.keys.empty()) {
        const int count = pewscramble_read(bytes.data(), static_cast<int>(bytes.size()),
                                           millisecondsUntil(until), kind);
        if (count > 0) {
            decoder_.feed(std::string_view(bytes.data(), static_cast<std::size_t>(count)),
                          Clock::now(), input.keys);
        } else if (until && Clock::now() >= *until) {
            break;
        }
    }
    typeCapitals(pewscramble_capitals() != 0); // the core applies it to these keys
    return input;
}

float WebConsole::readClock() {
    return static_cast<float>(pewscramble_clock_hundredths()) / hundredthsPerSecond;
}

ConsoleCore::TimePoint WebConsole::pauseEnd(long steps) {
    return pauses_.pauseEnd(Clock::now(), steps);
}

std::optional<std::string> WebConsole::readLine(std::string_view prompt) {
    // The line editor's row: the game's prompt, then "? ".
    const std::string shownPrompt = std::string(prompt) + "? ";
    pewscramble_line_begins(shownPrompt.data(), shownPrompt.size());
    std::optional<std::string> line = ConsoleCore::readLine(prompt);
    flush();
    pewscramble_line_read();
    return line;
}

void WebConsole::trapFunctionKey(int key, Handler handler) {
    pewscramble_function_key(key, 0);
    ConsoleCore::trapFunctionKey(key, [key, handler = std::move(handler), applied = 0]() mutable {
        handler();
        pewscramble_function_key(key, ++applied);
    });
}

void WebConsole::showCaption(std::string_view caption) {
    pewscramble_caption_shown(caption.data(), caption.size());
}

void WebConsole::removeCaption() {
    pewscramble_caption_removed();
}

void WebConsole::finishProgram() {
    pewscramble_end();
}

} // namespace pewscramble::web
