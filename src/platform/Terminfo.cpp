#include "platform/Terminfo.h"

#include <term.h>

namespace pewscramble {

std::vector<std::pair<std::string, int>> terminfoFunctionKeys(int fd) {
    std::vector<std::pair<std::string, int>> keys;
    int error = 0;
    if (setupterm(nullptr, fd, &error) != 0) { // 0: OK
        return keys;
    }
    const char* const names[] = {"kf1", "kf2", "kf3"};
    for (int key = 1; key <= 3; ++key) {
        const char* value = tigetstr(names[key - 1]);
        if (value != nullptr && value != reinterpret_cast<char*>(-1) && *value != '\0') {
            keys.emplace_back(value, key);
        }
    }
    del_curterm(cur_term);
    return keys;
}

} // namespace pewscramble
