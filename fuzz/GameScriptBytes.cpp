/*
 * Translates between raw bytes and the events of a scripted console, in both directions.
 * readScript walks the bytes once, one opcode at a time, and queues what it finds on the console;
 * writeScript produces bytes in the same format and gives up where reading them back would yield
 * something else. Both count events alike and share the limits from the header, so a change to an
 * opcode or limit has to fit both.
 */
#include "GameScriptBytes.h"

#include <cmath>

namespace pewscramble::fuzz {

namespace {
constexpr double secondsPerDay = 86400.0;
constexpr double defaultStart = 36000.0;
constexpr double secondsPerStartStep = 2.0;
constexpr int largestStep = 255; // seconds of one 'T'
} // namespace

std::size_t readScript(std::span<const std::uint8_t> bytes, test::ScriptConsole& console) {
    if (bytes.size() < 2) {
        console.setClock(defaultStart);
        return 0;
    }
    const double steps = (bytes[0] << 8) | bytes[1];
    // Two bytes reach 65535 steps, or 131070 seconds, which wraps to 44670; 0x46 0x50 is 18000
    // steps, or 36000 seconds.
    console.setClock(std::fmod(steps * secondsPerStartStep, secondsPerDay));
    std::size_t events = 0;
    std::size_t i = 2;
    while (i < bytes.size() && events < maxEvents) {
        const char op = static_cast<char>(bytes[i++]);
        switch (op) {
        case 'L': {
            std::string text;
            // The end of the data also ends a line. After a cut at maxLineBytes the remaining
            // bytes are read as opcodes.
            while (i < bytes.size() && bytes[i] != '\n' && text.size() < maxLineBytes) {
                text += static_cast<char>(bytes[i++]);
            }
            if (i < bytes.size() && bytes[i] == '\n') {
                ++i;
            }
            console.line(std::move(text));
            break;
        }
        case 'K':
        case 'X':
        case 'T': {
            // An opcode whose operand is missing ends the script and is not counted.
            if (i >= bytes.size()) {
                return events;
            }
            const auto b = bytes[i++];
            if (op == 'K') {
                console.key(std::string(1, static_cast<char>(b)));
            } else if (op == 'X') {
                // The brace list keeps the zero byte; a string literal would stop at it.
                console.key(std::string{'\0', static_cast<char>(b)});
            } else {
                console.advanceClock(b);
            }
            break;
        }
        case '1':
        case '2':
        case '3':
            console.functionKey(op - '0');
            break;
        case '\n':
            // Skips the count below, so blank lines use up none of maxEvents.
            continue;
        default:
            console.key(std::string(1, op));
            break;
        }
        ++events;
    }
    return events;
}

std::optional<std::string> writeScript(double startSeconds,
                                       const std::deque<test::ScriptConsole::Event>& events) {
    using Kind = test::ScriptConsole::Event::Kind;
    const double startSteps = startSeconds / secondsPerStartStep;
    // The largest start that passes, 86398 seconds, is 43199 steps and fits the two bytes.
    if (startSeconds < 0 || startSeconds >= secondsPerDay || startSteps != std::floor(startSteps)) {
        return std::nullopt;
    }
    const auto steps = static_cast<unsigned>(startSteps);
    std::string bytes{static_cast<char>(steps >> 8), static_cast<char>(steps & 0xFF)};
    std::size_t count = 0;
    for (const auto& event : events) {
        switch (event.kind) {
        case Kind::line:
            if (event.text.size() > maxLineBytes || event.text.find('\n') != std::string::npos) {
                return std::nullopt;
            }
            bytes += 'L' + event.text + '\n';
            ++count;
            break;
        case Kind::key:
            // The K prefix is written for every character, so a key such as L or 1 is not read
            // back as an opcode.
            if (event.text.size() == 1) {
                bytes += 'K' + event.text;
            } else if (event.text.size() == 2 && event.text[0] == '\0') {
                bytes += 'X' + event.text.substr(1);
            } else {
                return std::nullopt;
            }
            ++count;
            break;
        case Kind::functionKey:
            bytes += static_cast<char>('0' + event.number);
            ++count;
            break;
        case Kind::clock: {
            if (event.seconds < 0 || event.seconds != std::floor(event.seconds)) {
                return std::nullopt;
            }
            // One byte holds at most 255 seconds, so 600 becomes steps of 255, 255 and 90, counted
            // as three events; zero seconds writes nothing.
            for (auto left = static_cast<long>(event.seconds); left > 0; left -= largestStep) {
                bytes += 'T';
                bytes += static_cast<char>(std::min<long>(left, largestStep));
                ++count;
            }
            break;
        }
        }
    }
    // Past this limit readScript would stop early and drop the remaining events.
    if (count > maxEvents) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace pewscramble::fuzz
