#pragma once

#include <csignal>
#include <termios.h>

namespace pewscramble {

// The settings of one terminal: saved once, switched to raw input (no line
// buffering, no echo, CR not turned into LF; Ctrl-C still signals and output
// is still processed) and given back. Restores on destruction. The
// *FromSignal members use only tcsetattr with a struct prepared beforehand,
// so signal handlers may call them.
class RawTerminal {
  public:
    explicit RawTerminal(int fd);
    ~RawTerminal();
    RawTerminal(const RawTerminal&) = delete;
    RawTerminal& operator=(const RawTerminal&) = delete;

    // False when the settings could not be read (fd is no terminal).
    [[nodiscard]] bool valid() const { return valid_; }

    void enter();
    void restore();

    void restoreFromSignal() const noexcept;
    // Switches back to raw input if it was on before the signal.
    void reenterFromSignal() const noexcept;

  private:
    int fd_;
    bool valid_ = false;
    termios saved_{};
    termios raw_{};
    volatile std::sig_atomic_t active_ = 0;
};

} // namespace pewscramble
