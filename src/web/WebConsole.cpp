#include "web/WebConsole.h"

#include "web/Browser.h"

#include <algorithm>
#include <chrono>

namespace pewscramble::web {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int noLimit = -1;
constexpr int hundredthsPerSecond = 100;

// Milliseconds left until `until`, rounded up; noLimit without one.
int millisecondsUntil(std::optional<Clock::time_point> until) {
    if (!until) {
        return noLimit;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*until - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

} // namespace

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
    char bytes[256];
    for (;;) {
        int waitMs = millisecondsUntil(until);
        if (decoder_.hasPending()) {
            // An Esc with nothing after it counts alone once the quiet time is over.
            const int escapeLeft = millisecondsUntil(lastByte_ + KeyDecoder::escapeWait);
            waitMs = waitMs == noLimit ? escapeLeft : std::min(waitMs, escapeLeft);
        }
        const int count = pewscramble_read(bytes, sizeof bytes, waitMs);
        if (count > 0) {
            lastByte_ = Clock::now();
            decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(count)), input.keys);
        } else if (decoder_.hasPending() && Clock::now() >= lastByte_ + KeyDecoder::escapeWait) {
            decoder_.flushPending(input.keys);
        }
        if (reading != Reading::none && !input.keys.empty()) {
            return input; // the game reads: what came ends the wait
        }
        if (count == 0 && until && Clock::now() >= *until) {
            return input; // a pause keeps its length, and what was typed is taken
        }
    }
}

float WebConsole::readClock() {
    return static_cast<float>(pewscramble_clock_hundredths()) / hundredthsPerSecond;
}

std::optional<ConsoleCore::TimePoint> WebConsole::pauseStepEnd() {
    return pauseSchedule_.nextStep(Clock::now());
}

void WebConsole::finishProgram() {
    pewscramble_end();
}

} // namespace pewscramble::web
