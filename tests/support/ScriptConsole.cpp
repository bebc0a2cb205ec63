/*
 * Plays a scripted user against ConsoleCore and records what the game does. The builder methods
 * queue events; awaitInput takes them from the front as the core asks for keys, lines or a wait,
 * and clock steps move simulated time, so no real time passes. Output gathers in an unfinished row
 * that moves to the log and the screen at a line end or a clear, while sounds, clears and the end
 * of the program go into the same log as bracketed entries. Clearing the screen leaves the log
 * whole.
 */
#include "support/ScriptConsole.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace pewscramble::test {

namespace {
constexpr double secondsPerDay = 86400.0;

KeyEvent typed(char c) {
    return {KeyEvent::Kind::character, c};
}

KeyEvent pressed(int functionKey) {
    return {KeyEvent::Kind::functionKey, 0, functionKey};
}

// The key a scripted key's text stands for: the one pollKey gives that text
// for; a text no key gives is no key at all.
KeyEvent scriptedKey(const std::string& text) {
    using Kind = KeyEvent::Kind;
    // The special keys are tried first, so a one-character text such as "\r" becomes Enter and not
    // a typed character.
    for (const KeyEvent key :
         {KeyEvent{Kind::enter}, KeyEvent{Kind::backspace}, KeyEvent{Kind::clearLine},
          KeyEvent{Kind::up}, KeyEvent{Kind::down}, KeyEvent{Kind::left}, KeyEvent{Kind::right},
          pressed(1), pressed(2), pressed(3)}) {
        if (keyText(key) == text) {
            return key;
        }
    }
    if (text.size() == 1) {
        return typed(text[0]);
    }
    return {};
}

} // namespace

ScriptConsole& ScriptConsole::key(std::string text) {
    script_.push_back({Event::Kind::key, std::move(text)});
    return *this;
}

ScriptConsole& ScriptConsole::keys(std::string_view letters) {
    for (char c : letters) {
        key(std::string(1, c));
    }
    return *this;
}

ScriptConsole& ScriptConsole::line(std::string text) {
    script_.push_back({Event::Kind::line, std::move(text)});
    return *this;
}

ScriptConsole& ScriptConsole::lines(std::initializer_list<std::string> texts) {
    for (const auto& text : texts) {
        line(text);
    }
    return *this;
}

ScriptConsole& ScriptConsole::functionKey(int number) {
    script_.push_back({Event::Kind::functionKey, {}, number});
    return *this;
}

ScriptConsole& ScriptConsole::advanceClock(double seconds) {
    script_.push_back({Event::Kind::clock, {}, 0, seconds});
    return *this;
}

ScriptConsole& ScriptConsole::setClock(double seconds) {
    now_ = seconds;
    return *this;
}

ScriptConsole& ScriptConsole::lenient(bool on) {
    lenient_ = on;
    return *this;
}

ScriptConsole& ScriptConsole::captionRows(bool on) {
    writeCaptionRows(on);
    return *this;
}

ScriptConsole& ScriptConsole::captionEvents(bool on) {
    captionEvents_ = on;
    return *this;
}

std::string ScriptConsole::transcript() const {
    std::ostringstream out;
    for (const auto& entry : log_) {
        out << entry << '\n';
    }
    // A row without its line end yet, such as a prompt waiting for an answer, is still part of
    // what was printed.
    if (!row_.empty()) {
        out << row_ << '\n';
    }
    return out.str();
}

std::vector<std::string> ScriptConsole::screen() const {
    std::vector<std::string> rows = screenRows_;
    if (!row_.empty()) {
        rows.push_back(row_);
    }
    return rows;
}

std::vector<std::string> ScriptConsole::tunes() const {
    std::vector<std::string> found;
    for (const auto& entry : log_) {
        // The prefix takes 6 characters and the closing bracket 1: "[TUNE L4]" has 9, so 2 are
        // kept from position 6, "L4".
        if (entry.rfind("[TUNE ", 0) == 0) {
            found.push_back(entry.substr(6, entry.size() - 7));
        }
    }
    return found;
}

void ScriptConsole::finishRow() {
    log_.push_back(row_);
    screenRows_.push_back(row_);
    row_.clear();
}

void ScriptConsole::emit(std::string_view laidOut) {
    for (char c : laidOut) {
        if (c == '\n') {
            finishRow();
        } else {
            row_ += c;
        }
    }
}

void ScriptConsole::emitClear() {
    // The row begun before a clear is finished first, so the log keeps its text ahead of the clear
    // entry.
    if (!row_.empty()) {
        finishRow();
    }
    log_.emplace_back("[CLEAR]");
    screenRows_.clear();
}

// Stops at the first key or line and leaves it in the script. Clock steps take effect here at
// once, in script order with the function keys.
void ScriptConsole::takeNonInput(std::vector<KeyEvent>& keys) {
    while (!script_.empty()) {
        const Event& front = script_.front();
        if (front.kind == Event::Kind::functionKey) {
            keys.push_back(pressed(front.number));
        } else if (front.kind == Event::Kind::clock) {
            passTime(front.seconds);
        } else {
            return;
        }
        script_.pop_front();
    }
}

ConsoleCore::Input ScriptConsole::awaitInput(Reading reading, Deadline /*until*/) {
    Input input;
    if (reading == Reading::none) {
        // One call passes one step and hands over at most one function key. With 3 steps and one
        // key waiting, the first call passes a step and returns the key; the second passes a step,
        // finds no key, lets the last one pass and ends the pause.
        if (pauseStepsLeft_) {
            // Reached when a pause has no steps, or when a key came on its last one: no time
            // passes and a function key still in front stays in the script.
            if (*pauseStepsLeft_ == 0) {
                pauseStepsLeft_.reset(); // the pause is over
                return input;
            }
            --*pauseStepsLeft_;
            passPauseStep();
        }
        // A function key scripted to come during a pause or a sound arrives here.
        if (!script_.empty() && script_.front().kind == Event::Kind::functionKey) {
            input.keys.push_back(pressed(script_.front().number));
            script_.pop_front();
        } else if (pauseStepsLeft_) {
            for (; *pauseStepsLeft_ > 0; --*pauseStepsLeft_) { // no key comes: the rest passes
                passPauseStep();
            }
            pauseStepsLeft_.reset();
        }
        return input;
    }
    // Taken before the check for an empty script, so function keys and clock steps at its very end
    // still count before input is reported as ended.
    takeNonInput(input.keys);
    if (script_.empty()) {
        input.ended = true;
        return input;
    }
    const bool isKey = script_.front().kind == Event::Kind::key;
    if (isKey != (reading == Reading::key) && !lenient_) {
        const char* where = isKey ? "reads a line where a key" : "polls a key where a line";
        throw std::logic_error(std::string("script: the game ") + where +
                               " is scripted: " + script_.front().text);
    }
    // The text is moved out before the pop, which destroys the event that held it.
    const std::string text = std::move(script_.front().text);
    script_.pop_front();
    if (reading == Reading::key) {
        // A lenient poll that meets a line takes its first character.
        input.keys.push_back(isKey          ? scriptedKey(text)
                             : text.empty() ? KeyEvent{KeyEvent::Kind::enter}
                                            : typed(text[0]));
        return input;
    }
    // In a lenient script this may be the text of a scripted key, which then reads as a whole
    // line.
    for (char c : text) {
        input.keys.push_back(typed(c));
    }
    input.keys.push_back({KeyEvent::Kind::enter});
    // Function keys scripted right after a line were pressed while it was typed.
    takeNonInput(input.keys);
    return input;
}

ConsoleCore::TimePoint ScriptConsole::pauseEnd(long steps) {
    pauseStepsLeft_ = steps; // they pass as the core waits
    return TimePoint{};      // an end long ago: the script never waits
}

void ScriptConsole::passPauseStep() {
    ++pauseSteps_;
    passTime(pauseStepSeconds());
}

ScriptConsole& ScriptConsole::passTime(double seconds) {
    // The local clock wraps and the steady one does not: from 86399, a step of 2 s gives 1 here
    // and adds 2 there.
    now_ = std::fmod(now_ + seconds, secondsPerDay);
    steady_ += seconds;
    return *this;
}

void ScriptConsole::soundTune(std::string_view tune) {
    // Logged at once, while an unfinished row is still held back, so a sound made in the middle of
    // a row stands before that row in the log.
    log_.push_back("[TUNE " + std::string(tune) + "]");
}

void ScriptConsole::soundTone(int frequencyHz, float ticks) {
    std::ostringstream entry;
    entry << "[TONE " << frequencyHz << ' ' << ticks << ']';
    log_.push_back(entry.str());
}

void ScriptConsole::showCaption(std::string_view caption) {
    if (captionEvents_) {
        log_.push_back("[CAPTION " + std::string(caption) + "]");
    }
}

void ScriptConsole::removeCaption() {
    if (captionEvents_) {
        log_.emplace_back("[CAPTION GONE]");
    }
}

void ScriptConsole::finishProgram() {
    log_.emplace_back("[END]");
    ended_ = true;
}

} // namespace pewscramble::test
