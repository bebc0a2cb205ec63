/*
 * Reads a script file and queues its events on a ScriptConsole, one event to a file line. The
 * first word picks the kind of event and the rest is its argument; a route expands into the
 * commands of the winning game. The helpers report a bad argument by returning a message or no
 * value, and loadScript turns a message into an exception that names the file and the line.
 */
#include "support/ScriptFile.h"

#include "game/TimeLimit.h"
#include "support/Walkthrough.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pewscramble::test {
namespace {

namespace fs = std::filesystem;

// The whole text has to be the number: "12x", an empty text or a leading "+" gives no value.
template <typename Number> std::optional<Number> parseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The seconds of a clock step: "+" and a sum of terms, each a number of
// seconds or "limit", the game's time limit ("+limit-60", "+limit+1").
std::optional<double> clockStep(std::string_view text) {
    if (!text.starts_with('+')) {
        return std::nullopt;
    }
    double total = 0;
    double sign = 1;
    text.remove_prefix(1);
    while (true) {
        // The search starts at 1, so a sign at the start of a term belongs to its number.
        // "+limit-60" splits into "limit" and "60" with sign -1; "+5+" leaves an empty term and is
        // refused.
        const std::size_t end = std::min(text.find_first_of("+-", 1), text.size());
        const std::string_view term = text.substr(0, end);
        const auto seconds = term == "limit" ? std::optional<double>(TimeLimit{}.seconds())
                                             : parseNumber<double>(term);
        if (!seconds) {
            return std::nullopt;
        }
        total += sign * *seconds;
        if (end == text.size()) {
            break;
        }
        sign = text[end] == '-' ? -1 : 1;
        text.remove_prefix(end + 1);
    }
    // A sum below zero is refused, so a clock step cannot turn time back.
    return total >= 0 ? std::optional(total) : std::nullopt;
}

// The winning game's commands as lines, each after a clock step if "clock
// +seconds" comes first, up to the first that is the command after "to" (that
// one included), or all of them.
std::optional<std::string> addRoute(ScriptConsole& console, std::string_view rest) {
    const std::string usage = "route takes an optional clock +seconds, then an optional to COMMAND";
    std::optional<double> step;
    if (rest.starts_with("clock ")) {
        rest.remove_prefix(std::string_view("clock ").size());
        const std::size_t blank = std::min(rest.find(' '), rest.size());
        step = clockStep(rest.substr(0, blank));
        if (!step) {
            return usage;
        }
        // When the clock step is the last word there is no blank to skip, and the bound keeps the
        // cut within the text: "+30" removes 3 characters, not 4.
        rest.remove_prefix(std::min(blank + 1, rest.size()));
    }
    const std::vector<WalkthroughMove>& moves = winningGame();
    auto end = moves.end();
    if (rest.starts_with("to ")) {
        const std::string_view last = rest.substr(std::string_view("to ").size());
        end = std::find_if(moves.begin(), moves.end(),
                           [&](const WalkthroughMove& move) { return move.command == last; });
        if (end == moves.end()) {
            return "the winning game has no command " + std::string(last);
        }
        // The end moves one past the match, so the loop below plays the named command too.
        ++end;
    } else if (!rest.empty()) {
        return usage;
    }
    for (auto move = moves.begin(); move != end; ++move) {
        // The step is queued again before every command, so "clock +10" over three commands adds
        // up to 30 s.
        if (step) {
            console.advanceClock(*step);
        }
        console.line(move->command);
    }
    return std::nullopt;
}

// One script line onto the console; the message says what is wrong with it.
std::optional<std::string> addEvent(ScriptConsole& console, std::string_view event,
                                    bool firstEvent) {
    const std::size_t blank = event.find(' ');
    const std::string_view word = event.substr(0, blank);
    // A word alone has an empty argument, so "line" by itself scripts an empty line.
    const std::string_view rest = blank == std::string_view::npos ? "" : event.substr(blank + 1);
    if (word == "line") {
        console.line(std::string(rest)); // verbatim, blanks kept
    } else if (word == "key") {
        if (rest == "SPACE") {
            console.key(" ");
        } else if (rest == "ENTER") {
            console.key("\r");
        } else if (rest.size() == 1 && rest != " ") {
            // A bare blank is refused, as it is hard to see in a file; SPACE names it.
            console.key(std::string(rest));
        } else {
            return "key takes one character, SPACE or ENTER";
        }
    } else if (word == "keys") {
        if (rest.empty() || rest.find(' ') != std::string_view::npos) {
            return "keys takes characters without blanks (use key SPACE)";
        }
        console.keys(rest);
    } else if (word == "fkey") {
        const auto number = parseNumber<int>(rest);
        if (!number || *number < 1 || *number > 3) {
            return "fkey takes 1, 2 or 3";
        }
        console.functionKey(*number);
    } else if (word == "clock") {
        const auto seconds = clockStep(rest);
        if (!seconds) {
            return "clock takes +seconds, or a sum with limit such as +limit-60";
        }
        console.advanceClock(*seconds);
    } else if (word == "start") {
        const auto seconds = parseNumber<double>(rest);
        // The clock is set at once and not queued, so a start after other events would take effect
        // before them; it has to be the first.
        if (!seconds || !firstEvent) {
            return "start takes seconds since midnight and comes first";
        }
        console.setClock(*seconds);
    } else if (word == "route") {
        return addRoute(console, rest);
    } else {
        return "unknown event '" + std::string(word) + "'";
    }
    return std::nullopt;
}

} // namespace

// Events are added behind those already on the console. A bad line throws, and the events before
// it stay queued.
void loadScript(const fs::path& path, ScriptConsole& console) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    std::string text;
    bool firstEvent = true;
    for (int number = 1; std::getline(in, text); ++number) {
        // Skipped lines still count in the line number, so a message points at the right place,
        // and they leave firstEvent alone, so a start may follow a heading of # lines.
        if (text.empty() || text.front() == '#') {
            continue;
        }
        if (auto problem = addEvent(console, text, firstEvent)) {
            throw std::runtime_error(path.filename().string() + ":" + std::to_string(number) +
                                     ": " + *problem + ": " + text);
        }
        firstEvent = false;
    }
}

} // namespace pewscramble::test
