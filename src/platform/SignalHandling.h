#pragma once

#include "platform/RawTerminal.h"

#include <array>
#include <csignal>
#include <string>
#include <string_view>

namespace pewscramble {

// Gives the terminal back on every way out that is a signal: Ctrl-C, kill,
// hangup, quit, timers, resource limits and the user signals end the program
// as those signals do, after the settings are restored; a crash restores
// them and goes on to its default action (a core dump); Ctrl-Z, and the
// stops of a job that touches the terminal from the background, restore
// them while the program is stopped and switch back to raw input when it
// continues, which it tells (takeContinued); a change of the window's size
// is told too (takeResized). One instance at a time; the previous handlers
// come back on destruction.
class SignalHandling {
  public:
    SignalHandling(const RawTerminal& terminal, int outFd);
    ~SignalHandling();
    SignalHandling(const SignalHandling&) = delete;
    SignalHandling& operator=(const SignalHandling&) = delete;

    // Whether the cursor stands inside a row: an interrupt then ends the row
    // first, so the shell's prompt starts on a line of its own.
    void setRowOpen(bool open);

    // Text written to standard error when a signal ends the program, after
    // the terminal is given back (none for a hangup: the terminal is gone);
    // empty: nothing.
    void setLastWords(std::string_view text);

    // True once after the program was continued (after Ctrl-Z and fg).
    bool takeContinued();
    // True once after the window changed its size (SIGWINCH).
    bool takeResized();

    // Every signal whose default action ends the program.
    static constexpr std::array ending = {
        SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGSEGV, SIGBUS,  SIGFPE,
        SIGILL,    SIGABRT, SIGTRAP, SIGSYS,  SIGXCPU, SIGXFSZ, SIGALRM,
        SIGVTALRM, SIGPROF, SIGUSR1, SIGUSR2, SIGPIPE,
#ifdef SIGPOLL
        SIGPOLL,
#endif
#ifdef SIGPWR
        SIGPWR,
#endif
#ifdef SIGSTKFLT
        SIGSTKFLT,
#endif
    };
    // Every signal whose default action stops it.
    static constexpr std::array stopping = {SIGTSTP, SIGTTIN, SIGTTOU};

  private:
    static constexpr std::size_t count = ending.size() + stopping.size() + 2; // SIGCONT, SIGWINCH
    static constexpr std::array<int, count> handled = [] {
        std::array<int, count> all{};
        std::size_t i = 0;
        for (int signal : ending) {
            all[i++] = signal;
        }
        for (int signal : stopping) {
            all[i++] = signal;
        }
        all[i++] = SIGCONT;
        all[i] = SIGWINCH;
        return all;
    }();

    std::array<struct sigaction, handled.size()> previous_{};
    std::string lastWords_;
};

} // namespace pewscramble
