/*
 * Keeps function key presses as pending flags that press() sets and runPending() later turns into
 * handler calls, so a handler runs when the console asks, not at the press.
 */
#include "console/FunctionKeyTraps.h"

#include <utility>

namespace pewscramble {

FunctionKeyTraps::Slot* FunctionKeyTraps::slot(int key) {
    // Keys outside 1..3 get null, which the callers treat as no effect.
    if (key < 1 || key > keyCount) {
        return nullptr;
    }
    return &slots_[static_cast<std::size_t>(key - 1)];
}

void FunctionKeyTraps::trap(int key, Console::Handler handler) {
    if (Slot* s = slot(key)) {
        s->handler = std::move(handler);
    }
}

void FunctionKeyTraps::enable(int key) {
    if (Slot* s = slot(key)) {
        s->enabled = true;
    }
}

bool FunctionKeyTraps::press(int key) {
    Slot* s = slot(key);
    if (s == nullptr || !s->enabled) {
        return false;
    }
    s->pending = true;
    return true;
}

void FunctionKeyTraps::runPending() {
    if (running_) {
        return;
    }
    running_ = true;
    for (Slot& s : slots_) {
        if (s.pending) {
            // Cleared before the call, so a press made while the handler runs is kept.
            s.pending = false;
            if (s.handler) {
                s.handler();
            }
        }
    }
    running_ = false;
}

bool FunctionKeyTraps::anyPending() const {
    for (const Slot& s : slots_) {
        if (s.pending) {
            return true;
        }
    }
    return false;
}

} // namespace pewscramble
