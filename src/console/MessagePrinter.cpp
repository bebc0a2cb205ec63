#include "console/MessagePrinter.h"

namespace pewscramble {

namespace {
constexpr std::size_t rowWidth = 80;
}

void runMessagePrinter(Console& console, std::string& message) {
    for (;;) {
        if (message.size() <= rowWidth) {
            if (message.size() == rowWidth) {
                console.print(message);
            } else {
                console.printLine(message);
            }
            return;
        }
        std::string head = message.substr(0, rowWidth);
        std::string rest = message.substr(rowWidth);
        if (rest.front() == ' ') {
            // The break falls on the 81st character: that one blank is dropped.
            rest.erase(0, 1);
            console.print(head);
            message = std::move(rest);
            continue;
        }
        // Shorten the head to the last blank; the blank stays at its end.
        const std::size_t blank = head.find_last_of(' ');
        if (blank == std::string::npos) {
            // No blank at all: the word is cut after its 80th character.
            console.print(head);
            message = std::move(rest);
            continue;
        }
        rest.insert(0, head, blank + 1);
        head.resize(blank + 1);
        if (head.size() == rowWidth) {
            console.print(head);
        } else {
            console.printLine(head);
        }
        message = std::move(rest);
    }
}

} // namespace pewscramble
