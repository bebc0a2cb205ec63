#pragma once

// A program run on a fresh 80x24 pseudo-terminal that is its controlling
// terminal, for the benchmarks that time the real binary from outside.
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace bench {

class PtyChild {
  public:
    using Clock = std::chrono::steady_clock;

    // Starts argv[0] (a null-terminated list); valid() tells whether it ran.
    explicit PtyChild(const std::vector<const char*>& argv) {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
            return;
        }
        winsize size{};
        size.ws_row = 24;
        size.ws_col = 80;
        ioctl(master_, TIOCSWINSZ, &size);
        const char* slaveName = ptsname(master_);
        started_ = Clock::now();
        child_ = fork();
        if (child_ == 0) {
            setsid();
            const int slave = open(slaveName, O_RDWR); // becomes the controlling terminal
            dup2(slave, 0);
            dup2(slave, 1);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
            close(master_);
            execv(argv[0], const_cast<char* const*>(argv.data()));
            _exit(127);
        }
    }
    ~PtyChild() {
        if (child_ > 0) {
            kill(child_, SIGTERM);
            waitpid(child_, nullptr, 0);
        }
        if (master_ >= 0) {
            close(master_);
        }
    }
    PtyChild(const PtyChild&) = delete;
    PtyChild& operator=(const PtyChild&) = delete;

    [[nodiscard]] bool valid() const { return child_ > 0; }
    [[nodiscard]] Clock::time_point started() const { return started_; }

    // Reads the output until `wanted` has come (true) or ten seconds passed.
    bool waitFor(const std::string& wanted) {
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < deadline) {
            if (seen_.find(wanted) != std::string::npos) {
                seen_.erase(0, seen_.find(wanted) + wanted.size());
                return true;
            }
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) {
                return false;
            }
            seen_.append(buffer, static_cast<std::size_t>(n));
        }
        return false;
    }

    void type(const std::string& keys) const {
        if (write(master_, keys.data(), keys.size()) < 0) {
            return; // the program is gone: waitFor will say so
        }
    }

    // Waits for the program to end by itself.
    void waitForExit() {
        waitpid(child_, nullptr, 0);
        child_ = 0;
    }

  private:
    int master_ = -1;
    pid_t child_ = 0;
    Clock::time_point started_;
    std::string seen_;
};

} // namespace bench
