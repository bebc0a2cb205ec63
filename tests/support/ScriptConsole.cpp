#include "support/ScriptConsole.h"

#include "console/LineFields.h"
#include "console/NumberFormat.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace pewscramble::test {

namespace {
constexpr double secondsPerDay = 86400.0;
constexpr double pauseStepSeconds = 0.002;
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

std::string ScriptConsole::transcript() const {
    std::ostringstream out;
    for (const auto& entry : log_) {
        out << entry << '\n';
    }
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

void ScriptConsole::write(std::string_view laidOut) {
    for (char c : laidOut) {
        if (c == '\n') {
            finishRow();
        } else {
            row_ += c;
        }
    }
}

void ScriptConsole::clearScreen() {
    traps_.runPending();
    if (!row_.empty()) {
        finishRow();
    }
    log_.emplace_back("[CLEAR]");
    screenRows_.clear();
    columns_.home();
}

void ScriptConsole::print(std::string_view text) {
    traps_.runPending();
    write(columns_.put(text));
}

void ScriptConsole::printLine(std::string_view text) {
    traps_.runPending();
    write(columns_.put(text));
    write(columns_.lineEnd());
}

void ScriptConsole::printUsing(std::string_view format, float value, bool lineEnd) {
    traps_.runPending();
    write(columns_.put(formatUsing(format, value)));
    if (lineEnd) {
        write(columns_.lineEnd());
    }
}

void ScriptConsole::takeNonInput() {
    while (!script_.empty()) {
        const Event& front = script_.front();
        if (front.kind == Event::Kind::functionKey) {
            traps_.press(front.number);
        } else if (front.kind == Event::Kind::clock) {
            now_ = std::fmod(now_ + front.seconds, secondsPerDay);
        } else {
            return;
        }
        script_.pop_front();
    }
}

std::string ScriptConsole::pollKey() {
    traps_.runPending();
    takeNonInput();
    if (script_.empty()) {
        inputEnded_ = true;
        return {};
    }
    if (script_.front().kind != Event::Kind::key && lenient_) {
        const std::string& typed = script_.front().text;
        std::string k = typed.empty() ? std::string("\r") : typed.substr(0, 1);
        script_.pop_front();
        traps_.runPending();
        return k;
    }
    if (script_.front().kind != Event::Kind::key) {
        throw std::logic_error("script: the game polls a key where a line is scripted: " +
                               script_.front().text);
    }
    std::string k = std::move(script_.front().text);
    script_.pop_front();
    traps_.runPending();
    return k;
}

std::optional<std::string> ScriptConsole::readLine(std::string_view prompt) {
    traps_.runPending();
    for (;;) {
        write(columns_.put(prompt));
        write(columns_.put("? "));
        takeNonInput();
        if (script_.empty()) {
            inputEnded_ = true;
            return std::nullopt;
        }
        if (script_.front().kind != Event::Kind::line && !lenient_) {
            throw std::logic_error("script: the game reads a line where a key is scripted: " +
                                   script_.front().text);
        }
        std::string typed = std::move(script_.front().text);
        script_.pop_front();
        // Function keys scripted right after a line were pressed while it was typed.
        takeNonInput();
        write(columns_.put(typed));
        write(columns_.lineEnd());
        if (auto field = lineField(typed)) {
            traps_.runPending();
            return field;
        }
        write(columns_.lineEnd());
        write(columns_.put("Redo from start"));
        write(columns_.lineEnd());
    }
}

float ScriptConsole::clockSeconds() {
    traps_.runPending();
    return static_cast<float>(now_);
}

void ScriptConsole::pauseStep() {
    traps_.runPending();
    ++pauseSteps_;
    now_ = std::fmod(now_ + pauseStepSeconds, secondsPerDay);
    // A function key scripted to come during a pause arrives here.
    if (!script_.empty() && script_.front().kind == Event::Kind::functionKey) {
        traps_.press(script_.front().number);
        script_.pop_front();
    }
    traps_.runPending();
}

void ScriptConsole::playTune(std::string_view tune) {
    log_.push_back("[TUNE " + std::string(tune) + "]");
    traps_.runPending();
}

void ScriptConsole::tone(int frequencyHz, float ticks) {
    std::ostringstream entry;
    entry << "[TONE " << frequencyHz << ' ' << ticks << ']';
    log_.push_back(entry.str());
    traps_.runPending();
}

void ScriptConsole::trapFunctionKey(int key, Handler handler) {
    traps_.trap(key, std::move(handler));
}

void ScriptConsole::enableFunctionKey(int key) {
    traps_.enable(key);
}

void ScriptConsole::endProgram() {
    if (!row_.empty()) {
        finishRow();
    }
    log_.emplace_back("[END]");
    ended_ = true;
}

} // namespace pewscramble::test
