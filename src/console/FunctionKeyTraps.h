#pragma once

#include "console/Console.h"

#include <array>

namespace pewscramble {

// F1 to F3 as the console keeps them: a handler, an enabled flag and a
// pending flag each. Shared by every console, so they all trap alike.
class FunctionKeyTraps {
  public:
    static constexpr int keyCount = 3;

    void trap(int key, Console::Handler handler);
    void enable(int key);

    // Records a press of key 1..3. True when the key is enabled, so the
    // press is taken by the trap (pending); false when it has no effect.
    bool press(int key);

    // Runs the handler of each pending key once, in key order, and clears
    // its flag. A handler that prints does not run handlers again.
    void runPending();

    [[nodiscard]] bool anyPending() const;

  private:
    struct Slot {
        Console::Handler handler;
        bool enabled = false;
        bool pending = false;
    };
    Slot* slot(int key);

    std::array<Slot, keyCount> slots_{};
    bool running_ = false;
};

} // namespace pewscramble
