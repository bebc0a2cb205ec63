#pragma once

// A pseudo-terminal for console tests: the console works on its slave side,
// the test types and reads on the master side.
#include "sound/SoundPlayer.h"

#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace pewscramble::test {

class CountingSound : public SoundPlayer {
  public:
    void prepare() override { ++prepared; }
    void playTune(std::string_view tune) override { tunes.emplace_back(tune); }
    void tone(int, float) override { ++tones; }
    int prepared = 0;
    int tones = 0;
    std::vector<std::string> tunes;
};

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    void reset(int fd) {
        if (fd_ >= 0) {
            close(fd_);
        }
        fd_ = fd;
    }
    [[nodiscard]] int get() const { return fd_; }

  private:
    int fd_;
};

inline void writeBytes(int fd, const std::string& bytes) {
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

// Everything written to fd so far (it waits a little for stragglers).
inline std::string readWaiting(int fd) {
    std::string out;
    char buffer[4096];
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, 50) > 0) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

// A pseudo-terminal of the given size; the console works on its slave side,
// the test types and reads on the master side.
class PseudoTerminal : public ::testing::Test {
  protected:
    void open(unsigned short columns = 80, unsigned short rows = 24) {
        master_.reset(posix_openpt(O_RDWR | O_NOCTTY));
        ASSERT_GE(master_.get(), 0);
        ASSERT_EQ(grantpt(master_.get()), 0);
        ASSERT_EQ(unlockpt(master_.get()), 0);
        slave_.reset(::open(ptsname(master_.get()), O_RDWR | O_NOCTTY));
        ASSERT_GE(slave_.get(), 0);
        winsize size{};
        size.ws_row = rows;
        size.ws_col = columns;
        ASSERT_EQ(ioctl(master_.get(), TIOCSWINSZ, &size), 0);
        ASSERT_EQ(tcgetattr(slave_.get(), &original_), 0);
    }
    void SetUp() override {
        // The console takes its keys and its clear from terminfo: an xterm's.
        ::setenv("TERM", "xterm-256color", 1);
        open();
    }

    [[nodiscard]] termios settings() const {
        termios now{};
        tcgetattr(slave_.get(), &now);
        return now;
    }
    [[nodiscard]] bool restored() const {
        const termios now = settings();
        return now.c_lflag == original_.c_lflag && now.c_iflag == original_.c_iflag &&
               now.c_oflag == original_.c_oflag && now.c_cc[VMIN] == original_.c_cc[VMIN];
    }
    void type(const std::string& bytes) { writeBytes(master_.get(), bytes); }
    std::string screenBytes() { return readWaiting(master_.get()); }

    FileDescriptor master_;
    FileDescriptor slave_;
    termios original_{};
    CountingSound sound_;
};

} // namespace pewscramble::test
