// Prints the game's first screen: the rows the whole program shows until it
// first waits for a key (the opening notice), one a line, as a screen shows
// them since its last clear. The browser edition's page shows them before
// its core is ready, and a test compares them with the golden transcript.
//   usage: FirstScreen
#include "console/ConsoleCore.h"
#include "shell/Program.h"

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The first wait for a key ends the program here: the screen is complete.
struct FirstKeyWait {};

// A console with no one at it: it keeps the rows of the screen and stops the
// game where it would first wait for a key. Until then the game only writes.
class FirstScreenConsole : public pewscramble::ConsoleCore {
  public:
    FirstScreenConsole() : ConsoleCore(std::nullopt) {}

    // The screen's rows, the row begun last included if it holds text.
    [[nodiscard]] std::vector<std::string> rows() const {
        std::vector<std::string> shown = rows_;
        if (!open_.empty()) {
            shown.push_back(open_);
        }
        return shown;
    }

  private:
    void emit(std::string_view laidOut) override {
        for (char c : laidOut) {
            if (c == '\n') {
                rows_.push_back(open_);
                open_.clear();
            } else {
                open_ += c;
            }
        }
    }
    void emitClear() override {
        rows_.clear();
        open_.clear();
    }
    void flush() override {}
    Input awaitInput(Reading reading, Deadline /*until*/) override {
        if (reading == Reading::key) {
            throw FirstKeyWait{};
        }
        return {}; // a pause: no time needs to pass for what is written
    }
    float readClock() override { return 0; }
    TimePoint pauseEnd(long /*steps*/) override { return {}; }
    void soundTune(std::string_view /*tune*/) override {}
    void soundTone(int /*frequencyHz*/, float /*ticks*/) override {}
    void finishProgram() override {}

    std::vector<std::string> rows_;
    std::string open_;
};

} // namespace

int main() {
    FirstScreenConsole console;
    try {
        pewscramble::playProgram(console);
        std::cerr << "pewscramble_first_screen: the program ended without waiting for a key\n";
        return 1;
    } catch (const FirstKeyWait&) {
        for (const std::string& row : console.rows()) {
            std::cout << row << '\n';
        }
    }
    return std::cout.flush() ? 0 : 1;
}
