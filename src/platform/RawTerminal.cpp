#include "platform/RawTerminal.h"

#include <cerrno>

namespace pewscramble {

namespace {

// Retries a tcsetattr interrupted by a signal.
void apply(int fd, int when, const termios& settings) noexcept {
    while (tcsetattr(fd, when, &settings) != 0 && errno == EINTR) {
    }
}

} // namespace

RawTerminal::RawTerminal(int fd) : fd_(fd) {
    if (tcgetattr(fd_, &saved_) == 0) {
        valid_ = true;
        raw_ = saved_;
        raw_.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        // The bytes as typed: CR stays CR, so CR LF can be told from LF LF.
        raw_.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR);
        raw_.c_cc[VMIN] = 1;
        raw_.c_cc[VTIME] = 0;
    }
}

RawTerminal::~RawTerminal() {
    restore();
}

void RawTerminal::enter() {
    if (valid_) {
        apply(fd_, TCSADRAIN, raw_);
        active_ = 1;
    }
}

void RawTerminal::restore() {
    if (valid_ && active_ != 0) {
        active_ = 0;
        apply(fd_, TCSADRAIN, saved_);
    }
}

void RawTerminal::restoreFromSignal() const noexcept {
    if (valid_ && active_ != 0) {
        const int saved = errno;
        apply(fd_, TCSANOW, saved_);
        errno = saved;
    }
}

void RawTerminal::reenterFromSignal() const noexcept {
    if (valid_ && active_ != 0) {
        const int saved = errno;
        apply(fd_, TCSANOW, raw_);
        errno = saved;
    }
}

} // namespace pewscramble
