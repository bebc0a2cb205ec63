#pragma once

#include "platform/RawTerminal.h"

#include <array>
#include <csignal>

namespace pewscramble {

// Gives the terminal back on every way out that is a signal: Ctrl-C, kill,
// hangup and quit end the program as those signals do, after the settings
// are restored; a crash restores them and goes on to its default action
// (a core dump); Ctrl-Z restores them while the program is stopped and
// switches back to raw input when it continues. One instance at a time;
// the previous handlers come back on destruction.
class SignalHandling {
  public:
    SignalHandling(const RawTerminal& terminal, int outFd);
    ~SignalHandling();
    SignalHandling(const SignalHandling&) = delete;
    SignalHandling& operator=(const SignalHandling&) = delete;

    // Whether the cursor stands inside a row: an interrupt then ends the row
    // first, so the shell's prompt starts on a line of its own.
    void setRowOpen(bool open);

    // True once after the program was continued (after Ctrl-Z and fg).
    bool takeContinued();

    static constexpr std::array<int, 11> handled = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT,
                                                    SIGSEGV, SIGBUS,  SIGFPE, SIGILL,
                                                    SIGABRT, SIGTSTP, SIGCONT};

  private:
    std::array<struct sigaction, handled.size()> previous_{};
};

} // namespace pewscramble
