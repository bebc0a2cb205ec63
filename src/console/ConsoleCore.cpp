#include "console/ConsoleCore.h"

#include "console/LineFields.h"
#include "console/NumberFormat.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace pewscramble {

namespace {

using Clock = std::chrono::steady_clock;

// A caption's row: in brackets, as a film's subtitles name a sound, and in
// mixed case, which the game's own upper-case rows never are.
std::string captionRow(std::string_view caption) {
    return "[" + std::string(caption) + "]";
}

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
    case Kind::tab:
        return "\t";
    case Kind::unshowable:
    case Kind::redraw:
    case Kind::ignored:
        break;
    }
    return {};
}

// Output

void ConsoleCore::recordRows(std::string_view laidOut) {
    for (const std::string& row : record_.add(laidOut)) {
        rowShown(row);
    }
}

void ConsoleCore::show(std::string_view text) {
    const std::string laidOut = columns_.put(text);
    emit(laidOut);
    recordRows(laidOut);
}

void ConsoleCore::endRow() {
    const std::string laidOut = columns_.lineEnd();
    emit(laidOut);
    recordRows(laidOut);
}

void ConsoleCore::clearScreen() {
    traps_.runPending();
    emitClear();
    columns_.home();
    if (!record_.openRow().empty()) {
        rowShown(record_.openRow());
    }
    record_.clear();
    rowShown("");
}

void ConsoleCore::print(std::string_view text) {
    traps_.runPending();
    show(text);
}

void ConsoleCore::printLine(std::string_view text) {
    traps_.runPending();
    show(text);
    endRow();
}

void ConsoleCore::printUsing(std::string_view format, float value, bool lineEnd) {
    traps_.runPending();
    show(formatUsing(format, value));
    if (lineEnd) {
        endRow();
    }
}

void ConsoleCore::setWindowSize(WindowSize size) {
    editor_.setWidth(size.columns);
    screenRows_ = size.rows;
}

void ConsoleCore::redrawScreen() {
    if (!live_) {
        return; // nothing is on a screen to draw again
    }
    emitClear();
    columns_.home();
    const auto& rows = record_.rows();
    // The rows that fit above the one the cursor is on.
    std::size_t first = 0;
    if (screenRows_ > 1 && rows.size() >= static_cast<std::size_t>(screenRows_)) {
        first = rows.size() - static_cast<std::size_t>(screenRows_ - 1);
    }
    for (std::size_t i = first; i < rows.size(); ++i) {
        emit(columns_.put(rows[i]));
        emit(columns_.lineEnd());
    }
    emit(columns_.put(record_.openRow()));
    emit(editor_.reshow(columns_));
}

// Input

void ConsoleCore::showWarning() {
    if (rowOpen()) {
        endRow();
    }
    for (const std::string& line : warning_) {
        show(line);
        endRow();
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
    bool redraw = input.writtenOver;
    if (input.resized) {
        setWindowSize(*input.resized); // the line being typed is edited for the new width
    }
    for (KeyEvent key : input.keys) {
        if (key.kind == KeyEvent::Kind::redraw) {
            redraw = true; // Ctrl-L: at any question, never a key
            continue;
        }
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
    if (redraw) {
        redrawScreen();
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
    std::optional<KeyEvent> key = nextKey();
    while (key && key->kind == KeyEvent::Kind::unshowable) {
        key = nextKey(); // a character the screen cannot show answers no question
    }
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
            if (captionKept_) {
                captionKept_ = false;
                removeCaption();
            }
            return key;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ConsoleCore::readLine(std::string_view prompt) {
    traps_.runPending();
    const std::string shownPrompt = std::string(prompt) + "? ";
    for (;;) {
        ColumnModel start = columns_;
        emit(editor_.begin(columns_, shownPrompt));
        // What the record keeps: the prompt, and the line once entered.
        const auto recordLine = [&](bool entered) {
            recordRows(start.put(entered ? shownPrompt + editor_.line() : shownPrompt));
        };
        while (!editor_.done()) {
            if (const std::optional<KeyEvent> key = nextKey()) {
                emit(editor_.apply(*key));
            } else {
                const Input input = takeInput(Reading::line, std::nullopt);
                if (input.ended && keys_.empty()) {
                    recordLine(false);
                    return std::nullopt;
                }
            }
        }
        recordLine(!editor_.inputEnded());
        if (editor_.inputEnded()) {
            // Ctrl-D on an empty line: the input ends here, as a pipe's does.
            inputOver_ = true;
            keys_.clear();
            return std::nullopt;
        }
        endRow();
        if (auto field = lineField(editor_.line())) {
            flush(); // the line entered is on the screen while the game answers it
            traps_.runPending();
            return field;
        }
        endRow();
        show("Redo from start");
        endRow();
    }
}

// Time

float ConsoleCore::clockSeconds() {
    traps_.runPending();
    return readClock();
}

double ConsoleCore::steadySeconds() {
    traps_.runPending();
    return readSteadyClock();
}

double ConsoleCore::readSteadyClock() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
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

void ConsoleCore::beforeSound() {
    flush();
    tuneSounded_ = true;
}

void ConsoleCore::afterSound() {
    // What was typed during the sound is taken now: its F-keys take effect.
    takeInput(Reading::none, Clock::now());
    traps_.runPending();
}

void ConsoleCore::playTune(std::string_view tune) {
    beforeSound();
    soundTune(tune);
    afterSound();
}

void ConsoleCore::tone(int frequencyHz, float ticks) {
    beforeSound();
    soundTone(frequencyHz, ticks);
    afterSound();
}

// Captions

void ConsoleCore::tuneBegins(std::string_view caption) {
    if (captionRows_) {
        if (rowOpen()) {
            endRow(); // a row of its own even where the game has left one open
        }
        show(captionRow(caption));
        endRow();
    }
    flush(); // what the tune follows is on the screen before its caption
    tuneSounded_ = false;
    captionKept_ = false;
    showCaption(caption);
}

void ConsoleCore::tuneEnds() {
    if (tuneSounded_) {
        removeCaption();
    } else {
        captionKept_ = true;
    }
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
        endRow();
    }
    flush();
    finishProgram();
}

} // namespace pewscramble
