#include "platform/SignalHandling.h"

#include <atomic>
#include <cerrno>
#include <unistd.h>

namespace pewscramble {

namespace {

// What the handlers work on. A signal handler can only reach it through a
// file-level variable; it is set before the handlers are installed and
// cleared after they are removed.
struct Target {
    const RawTerminal* terminal = nullptr;
    int outFd = -1;
    volatile std::sig_atomic_t rowOpen = 0;
    volatile std::sig_atomic_t continued = 0;
    volatile std::sig_atomic_t resized = 0;
    std::atomic<const std::string*> lastWords = nullptr;
};
static_assert(std::atomic<const std::string*>::is_always_lock_free, "read by a signal handler");
Target target;

void install(int signal, void (*handler)(int), int flags, struct sigaction* previous = nullptr) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // A job in the background may give the settings back only while
    // SIGTTOU is blocked; otherwise that would stop it first.
    if (handler != SIG_DFL && signal != SIGCONT) {
        sigaddset(&action.sa_mask, SIGTTOU);
    }
    action.sa_flags = flags;
    sigaction(signal, &action, previous);
}

bool isStopping(int signal) {
    for (int stop : SignalHandling::stopping) {
        if (signal == stop) {
            return true;
        }
    }
    return false;
}

// Ends an open row, so what the shell writes next starts on a line of its own.
void endOpenRow() {
    if (target.rowOpen != 0) {
        const int saved = errno;
        [[maybe_unused]] const ssize_t n = write(target.outFd, "\n", 1);
        errno = saved;
    }
}

// Ctrl-C, kill, hangup, quit and crashes: the disposition is already back
// to the default (SA_RESETHAND), so raising the signal again ends the
// program the way the signal would have.
void onFatal(int signal) {
    if (target.terminal != nullptr) {
        target.terminal->restoreFromSignal();
    }
    if (signal != SIGHUP) {
        endOpenRow();
        if (const std::string* text = target.lastWords.load()) {
            [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, text->data(), text->size());
        }
    }
    raise(signal);
}

void onContinue(int) {
    if (target.terminal != nullptr) {
        target.terminal->reenterFromSignal();
    }
    target.continued = 1;
}

void onResize(int) {
    target.resized = 1;
}

// Ctrl-Z, or a background job reading or setting the terminal: the settings
// go back, the program stops, and raw input comes back when it continues.
// Continued in the background (bg), switching to raw input stops it again
// (SIGTTOU, unblocked by then) until it is brought to the foreground.
void onStop(int signal) {
    if (target.terminal == nullptr) {
        return;
    }
    target.terminal->restoreFromSignal();
    if (signal == SIGTSTP) {
        endOpenRow();
    }
    install(signal, SIG_DFL, 0);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, signal);
    sigaddset(&stop, SIGTTOU);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(signal); // stops here until continued
    install(signal, onStop, SA_RESTART);
    target.terminal->reenterFromSignal();
}

} // namespace

SignalHandling::SignalHandling(const RawTerminal& terminal, int outFd) {
    target.terminal = &terminal;
    target.outFd = outFd;
    target.rowOpen = 0;
    target.continued = 0;
    target.resized = 0;
    target.lastWords = nullptr;
    for (std::size_t i = 0; i < handled.size(); ++i) {
        const int signal = handled[i];
        sigaction(signal, nullptr, &previous_[i]);
        // A signal the program was started with ignored (nohup, a background
        // job of a script) stays ignored.
        if (previous_[i].sa_handler == SIG_IGN && signal != SIGCONT && signal != SIGWINCH) {
            continue;
        }
        if (isStopping(signal)) {
            install(signal, onStop, SA_RESTART, &previous_[i]);
        } else if (signal == SIGCONT) {
            install(signal, onContinue, SA_RESTART, &previous_[i]);
        } else if (signal == SIGWINCH) {
            install(signal, onResize, SA_RESTART, &previous_[i]);
        } else {
            install(signal, onFatal, SA_RESETHAND, &previous_[i]);
        }
    }
}

SignalHandling::~SignalHandling() {
    for (std::size_t i = 0; i < handled.size(); ++i) {
        sigaction(handled[i], &previous_[i], nullptr);
    }
    target.terminal = nullptr;
    target.lastWords = nullptr;
}

void SignalHandling::setLastWords(std::string_view text) {
    target.lastWords = nullptr; // not read while it changes
    lastWords_ = text;
    if (!text.empty()) {
        target.lastWords = &lastWords_;
    }
}

void SignalHandling::setRowOpen(bool open) {
    target.rowOpen = open ? 1 : 0;
}

bool SignalHandling::takeResized() {
    const bool resized = target.resized != 0;
    target.resized = 0;
    return resized;
}

bool SignalHandling::takeContinued() {
    const bool continued = target.continued != 0;
    target.continued = 0;
    return continued;
}

} // namespace pewscramble
