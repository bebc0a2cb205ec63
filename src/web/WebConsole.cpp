#include "web/WebConsole.h"

#include "console/LineFields.h"
#include "console/NumberFormat.h"
#include "web/Browser.h"

#include <algorithm>

namespace pewscramble::web {

namespace {

using namespace std::chrono_literals;

// How long a lone Esc waits for the rest of a sequence before it counts alone.
constexpr auto escapeWait = 50ms;
// One busy-wait step lasts 2 ms on an absolute schedule. Browser timers are
// clamped to about 4 ms, so a step sleeps only once the schedule is 9 ms
// ahead; a step more than the slack behind starts the schedule anew.
constexpr auto stepLength = 2ms;
constexpr auto sleepWhenAhead = 9ms;
constexpr auto scheduleSlack = 20ms;
// How long a poll for a key may sleep when none is waiting: a key ends the
// wait at once, and a loop of polls sleeps instead of spinning.
constexpr int keyPollWaitMs = 25;
constexpr int noLimit = -1;

int millisecondsUntil(std::chrono::steady_clock::time_point when) {
    const auto left = when - std::chrono::steady_clock::now();
    return left <= 0ms
               ? 0
               : static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

// The text pollKey gives for a key: the character, or a zero byte and a code.
std::string keyText(const KeyEvent& key) {
    using Kind = KeyEvent::Kind;
    switch (key.kind) {
    case Kind::character:
        return std::string(1, key.character);
    case Kind::enter:
        return "\r";
    case Kind::backspace:
        return "\b";
    case Kind::clearLine:
        return "\x15";
    case Kind::up:
        return std::string{'\0', 'H'};
    case Kind::down:
        return std::string{'\0', 'P'};
    case Kind::left:
        return std::string{'\0', 'K'};
    case Kind::right:
        return std::string{'\0', 'M'};
    case Kind::functionKey:
        return std::string{'\0', static_cast<char>(';' + key.number - 1)};
    case Kind::ignored:
        break;
    }
    return {};
}

} // namespace

void WebConsole::write(std::string_view bytes) {
    if (!ended_ && !bytes.empty()) {
        pewscramble_write(bytes.data(), bytes.size());
    }
}

void WebConsole::clearScreen() {
    traps_.runPending();
    pewscramble_clear();
    columns_.home();
}

void WebConsole::print(std::string_view text) {
    traps_.runPending();
    write(columns_.put(text));
}

void WebConsole::printLine(std::string_view text) {
    traps_.runPending();
    write(columns_.put(text));
    write(columns_.lineEnd());
}

void WebConsole::printUsing(std::string_view format, float value, bool lineEnd) {
    traps_.runPending();
    write(columns_.put(formatUsing(format, value)));
    if (lineEnd) {
        write(columns_.lineEnd());
    }
}

void WebConsole::take(const std::vector<KeyEvent>& events) {
    for (const KeyEvent& key : events) {
        if (key.kind == KeyEvent::Kind::ignored) {
            continue;
        }
        if (key.kind == KeyEvent::Kind::functionKey && traps_.press(key.number)) {
            continue;
        }
        keys_.push_back(key);
    }
}

void WebConsole::pump(int timeoutMs) {
    if (decoder_.hasPending()) {
        const int escapeLeft = millisecondsUntil(lastByte_ + escapeWait);
        timeoutMs = timeoutMs < 0 ? escapeLeft : std::min(timeoutMs, escapeLeft);
    }
    std::vector<KeyEvent> events;
    for (int byte = pewscramble_read_byte(timeoutMs); byte >= 0; byte = pewscramble_read_byte(0)) {
        lastByte_ = Clock::now();
        const char c = static_cast<char>(byte);
        decoder_.feed(std::string_view(&c, 1), events);
    }
    if (decoder_.hasPending() && Clock::now() >= lastByte_ + escapeWait) {
        decoder_.flushPending(events);
    }
    take(events);
}

std::string WebConsole::pollKey() {
    traps_.runPending();
    pump(0);
    if (keys_.empty()) {
        pump(keyPollWaitMs);
    }
    traps_.runPending();
    if (keys_.empty()) {
        return {};
    }
    const KeyEvent key = keys_.front();
    keys_.pop_front();
    return keyText(key);
}

std::optional<std::string> WebConsole::readLine(std::string_view prompt) {
    traps_.runPending();
    const std::string shownPrompt = std::string(prompt) + "? ";
    for (;;) {
        write(editor_.begin(columns_, shownPrompt));
        while (!editor_.done()) {
            if (keys_.empty()) {
                pump(noLimit);
                continue;
            }
            const KeyEvent key = keys_.front();
            keys_.pop_front();
            write(editor_.apply(key));
        }
        write(columns_.lineEnd());
        if (auto field = lineField(editor_.line())) {
            traps_.runPending();
            return field;
        }
        write(columns_.lineEnd());
        write(columns_.put("Redo from start"));
        write(columns_.lineEnd());
    }
}

float WebConsole::clockSeconds() {
    traps_.runPending();
    return static_cast<float>(pewscramble_clock_hundredths()) / 100.0F;
}

void WebConsole::pauseStep() {
    traps_.runPending();
    const auto now = Clock::now();
    if (now > nextStep_ + scheduleSlack) {
        nextStep_ = now;
    }
    nextStep_ += stepLength;
    if (nextStep_ - now < sleepWhenAhead) {
        return;
    }
    while (Clock::now() < nextStep_) {
        pump(millisecondsUntil(nextStep_)); // keys typed now are kept
    }
    traps_.runPending();
}

void WebConsole::playTune(std::string_view tune) {
    sound_.playTune(tune);
    pump(0); // F-keys pressed during the tune take effect now
    traps_.runPending();
}

void WebConsole::tone(int frequencyHz, float ticks) {
    sound_.tone(frequencyHz, ticks);
    pump(0);
    traps_.runPending();
}

void WebConsole::trapFunctionKey(int key, Handler handler) {
    traps_.trap(key, std::move(handler));
}

void WebConsole::enableFunctionKey(int key) {
    traps_.enable(key);
}

void WebConsole::endProgram() {
    if (columns_.column() != 1) {
        write(columns_.lineEnd());
    }
    ended_ = true;
    pewscramble_end();
}

} // namespace pewscramble::web
