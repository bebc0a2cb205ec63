#include "console/ConsoleCore.h"

#include "console/LineFields.h"
#include "console/NumberFormat.h"

#include <utility>

namespace pewscramble {

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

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

// Output

void ConsoleCore::clearScreen() {
    traps_.runPending();
    emitClear();
    columns_.home();
}

void ConsoleCore::print(std::string_view text) {
    traps_.runPending();
    emit(columns_.put(text));
}

void ConsoleCore::printLine(std::string_view text) {
    traps_.runPending();
    emit(columns_.put(text));
    emit(columns_.lineEnd());
}

void ConsoleCore::printUsing(std::string_view format, float value, bool lineEnd) {
    traps_.runPending();
    emit(columns_.put(formatUsing(format, value)));
    if (lineEnd) {
        emit(columns_.lineEnd());
    }
}

// Input

ConsoleCore::Input ConsoleCore::takeInput(Reading reading, Deadline until) {
    flush();
    Input input = awaitInput(reading, until);
    inputOver_ = inputOver_ || input.ended;
    for (const KeyEvent& key : input.keys) {
        if (key.kind == KeyEvent::Kind::ignored) {
            continue;
        }
        if (key.kind == KeyEvent::Kind::functionKey && traps_.press(key.number)) {
            continue; // trapped: pending, never a key
        }
        keys_.push_back(key);
    }
    return input;
}

std::string ConsoleCore::pollKey() {
    traps_.runPending();
    while (keys_.empty() && !takeInput(Reading::key, Clock::now()).keys.empty()) {
    }
    if (keys_.empty() && !inputOver_ && pollFoundNone_) {
        // The game polls in a loop: it sleeps until input comes. A trapped
        // F-key ends the wait too, and its handler runs before the poll returns.
        takeInput(Reading::key, std::nullopt);
    }
    traps_.runPending();
    pollFoundNone_ = keys_.empty();
    if (keys_.empty()) {
        return {};
    }
    const KeyEvent key = keys_.front();
    keys_.pop_front();
    return keyText(key);
}

std::optional<std::string> ConsoleCore::readLine(std::string_view prompt) {
    traps_.runPending();
    const std::string shownPrompt = std::string(prompt) + "? ";
    for (;;) {
        emit(editor_.begin(columns_, shownPrompt));
        while (!editor_.done()) {
            if (!keys_.empty()) {
                const KeyEvent key = keys_.front();
                keys_.pop_front();
                emit(editor_.apply(key));
            } else {
                const Input input = takeInput(Reading::line, std::nullopt);
                if (input.writtenOver) {
                    emit(editor_.reshow());
                }
                if (input.ended && keys_.empty()) {
                    return std::nullopt;
                }
            }
        }
        emit(columns_.lineEnd());
        if (auto field = lineField(editor_.line())) {
            flush(); // the line entered is on the screen while the game answers it
            traps_.runPending();
            return field;
        }
        emit(columns_.lineEnd());
        emit(columns_.put("Redo from start"));
        emit(columns_.lineEnd());
    }
}

// Time

float ConsoleCore::clockSeconds() {
    traps_.runPending();
    return readClock();
}

void ConsoleCore::pause(long steps) {
    if (steps <= 0) {
        return;
    }
    traps_.runPending();
    const TimePoint end = pauseEnd(steps);
    // An F-key pressed meanwhile ends a wait: its handler runs at once, then
    // the pause waits on to the same end.
    while (!takeInput(Reading::none, end).keys.empty()) {
        traps_.runPending();
    }
    traps_.runPending();
}

// Sound

void ConsoleCore::afterSound() {
    // What was typed during the sound is taken now: its F-keys take effect.
    takeInput(Reading::none, Clock::now());
    traps_.runPending();
}

void ConsoleCore::playTune(std::string_view tune) {
    flush();
    soundTune(tune);
    afterSound();
}

void ConsoleCore::tone(int frequencyHz, float ticks) {
    flush();
    soundTone(frequencyHz, ticks);
    afterSound();
}

// Function keys and the end

void ConsoleCore::trapFunctionKey(int key, Handler handler) {
    traps_.trap(key, std::move(handler));
}

void ConsoleCore::enableFunctionKey(int key) {
    traps_.enable(key);
}

void ConsoleCore::endProgram() {
    // The last picture stays; a row left open (the winning screen ends behind
    // its total time) is ended, so what follows starts on a line of its own.
    if (rowOpen()) {
        emit(columns_.lineEnd());
    }
    flush();
    finishProgram();
}

} // namespace pewscramble
