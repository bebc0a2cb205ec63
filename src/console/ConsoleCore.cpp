#include "console/ConsoleCore.h"

#include "console/LineFields.h"
#include "console/NumberFormat.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace pewscramble {

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

int ConsoleCore::millisecondsUntil(Deadline until) {
    if (!until) {
        return -1;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*until - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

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
    case Kind::home:
        return std::string{'\0', 'G'};
    case Kind::end:
        return std::string{'\0', 'O'};
    case Kind::deleteChar:
        return std::string{'\0', 'S'};
    case Kind::eraseWord:
        return "\x17";
    case Kind::deleteOrEnd:
        return "\x04";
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

void ConsoleCore::showWarning() {
    if (rowOpen()) {
        emit(columns_.lineEnd());
    }
    for (const std::string& line : warning_) {
        emit(columns_.put(line));
        emit(columns_.lineEnd());
    }
    warning_.clear();
}

ConsoleCore::Input ConsoleCore::takeInput(Reading reading, Deadline until) {
    if (reading == Reading::key && !warning_.empty()) {
        showWarning();
    }
    flush();
    Input input = awaitInput(reading, until);
    inputOver_ = inputOver_ || input.ended;
    for (KeyEvent key : input.keys) {
        if (key.kind == KeyEvent::Kind::ignored) {
            continue;
        }
        if (rules_.capitals && key.kind == KeyEvent::Kind::character && key.character >= 'a' &&
            key.character <= 'z') {
            key.character = static_cast<char>(key.character - 'a' + 'A');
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
    const std::optional<KeyEvent> key = nextKey();
    if (!key) {
        return {};
    }
    answerLineEnd_ = rules_.answersEndLines;
    return keyText(*key);
}

std::optional<KeyEvent> ConsoleCore::nextKey() {
    while (!keys_.empty()) {
        const KeyEvent key = keys_.front();
        keys_.pop_front();
        const bool answersLineEnd = answerLineEnd_ && key.kind == KeyEvent::Kind::enter;
        answerLineEnd_ = false;
        if (!answersLineEnd) {
            return key;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ConsoleCore::readLine(std::string_view prompt) {
    traps_.runPending();
    const std::string shownPrompt = std::string(prompt) + "? ";
    for (;;) {
        emit(editor_.begin(columns_, shownPrompt));
        while (!editor_.done()) {
            if (const std::optional<KeyEvent> key = nextKey()) {
                emit(editor_.apply(*key));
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
        if (editor_.inputEnded()) {
            // Ctrl-D on an empty line: the input ends here, as a pipe's does.
            inputOver_ = true;
            keys_.clear();
            return std::nullopt;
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
    // the pause waits on to the same end, unless the clock went back during
    // the wait: that end is then further off than the pause is long.
    TimePoint before = Clock::now();
    while (!takeInput(Reading::none, end).keys.empty()) {
        traps_.runPending();
        const TimePoint now = Clock::now();
        if (now < before) {
            break;
        }
        before = now;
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
