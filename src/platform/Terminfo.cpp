#include "platform/Terminfo.h"

#include <term.h>

namespace pewscramble {

namespace {

// A string capability of the entry set up; empty when the terminal has none.
std::string capability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) {
        return {};
    }
    return value;
}

// Drops terminfo's padding ("$<5>", "$<50/*>"): a delay for slow
// terminals of old, which tputs would give as a pause or padding bytes.
std::string withoutPadding(std::string bytes) {
    for (std::size_t at = bytes.find("$<"); at != std::string::npos; at = bytes.find("$<", at)) {
        const std::size_t close = bytes.find('>', at);
        if (close == std::string::npos ||
            bytes.find_first_not_of("0123456789.*/", at + 2) != close) {
            at += 2; // no padding: the bytes stay
            continue;
        }
        bytes.erase(at, close + 1 - at);
    }
    return bytes;
}

// The clear of the entry. Should it also erase the scrollback ("\033[3J",
// terminfo's E3), that part is left out: earlier screens stay there.
std::optional<std::string> clearSequence() {
    std::string bytes = withoutPadding(capability("clear"));
    const std::string eraseScrollback = "\033[3J";
    std::size_t at = 0;
    while ((at = bytes.find(eraseScrollback)) != std::string::npos) {
        bytes.erase(at, eraseScrollback.size());
    }
    if (bytes.empty()) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

TerminfoEntry readTerminfo(const std::string& name, int fd) {
    TerminfoEntry entry;
    int error = 0;
    if (name.empty() || setupterm(name.c_str(), fd, &error) != 0) { // 0: OK
        return entry;
    }
    const char* const functionKeys[] = {"kf1", "kf2", "kf3"};
    for (int key = 1; key <= 3; ++key) {
        if (std::string bytes = capability(functionKeys[key - 1]); !bytes.empty()) {
            entry.functionKeys.emplace_back(std::move(bytes), key);
        }
    }
    const std::pair<const char*, KeyEvent::Kind> editingKeys[] = {
        {"khome", KeyEvent::Kind::home},
        {"kend", KeyEvent::Kind::end},
        {"kdch1", KeyEvent::Kind::deleteChar},
    };
    for (const auto& [capabilityName, kind] : editingKeys) {
        if (std::string bytes = capability(capabilityName); !bytes.empty()) {
            entry.editingKeys.emplace_back(std::move(bytes), kind);
        }
    }
    entry.clear = clearSequence();
    del_curterm(cur_term);
    return entry;
}

} // namespace pewscramble
