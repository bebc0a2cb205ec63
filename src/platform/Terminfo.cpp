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

// A motion of n steps from the entry's one-step form (cub1) and its
// parameter form (cub): the one-step form for one step, else the parameter
// form, else the one-step form repeated. Empty when the entry has neither.
CursorControls::Sequence steps(const char* one, const char* many) {
    std::string single = withoutPadding(capability(one));
    std::string parameter = withoutPadding(capability(many));
    if (single.empty() && parameter.empty()) {
        return {};
    }
    return [single = std::move(single), parameter = std::move(parameter)](int count) {
        if (count == 1 && !single.empty()) {
            return single;
        }
        if (!parameter.empty()) {
            // tiparm reads only the string; it needs no terminal set up.
            if (const char* bytes = tiparm(parameter.c_str(), count)) {
                return std::string(bytes);
            }
        }
        std::string out;
        for (int i = 0; i < count; ++i) {
            out += single;
        }
        return out;
    };
}

CursorControls cursorControls() {
    CursorControls controls;
    // A printing terminal cannot take back what it has printed.
    if (tigetflag("hc") > 0 || tigetflag("os") > 0) {
        return controls;
    }
    controls.left = steps("cub1", "cub");
    if (!controls.left) {
        return CursorControls::backspaceOnly();
    }
    controls.right = steps("cuf1", "cuf");
    controls.up = steps("cuu1", "cuu");
    // A line feed as the one step down also goes to column 1: left to the editor.
    controls.down = capability("cud1") == "\n" ? steps("", "cud") : steps("cud1", "cud");
    controls.deleteChars = steps("dch1", "dch");
    controls.clearToRowEnd = withoutPadding(capability("el"));
    return controls;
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
    entry.controls = cursorControls();
    del_curterm(cur_term);
    return entry;
}

} // namespace pewscramble
