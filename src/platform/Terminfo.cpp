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
    del_curterm(cur_term);
    return entry;
}

} // namespace pewscramble
