#include "platform/TranscriptFile.h"

#include "platform/WriteAll.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pewscramble {

namespace {

// The signals a write to a file can raise: a FIFO whose reader has gone
// (SIGPIPE), a file past the size limit (SIGXFSZ).
constexpr std::array writeSignals = {SIGPIPE, SIGXFSZ};

// Holds those signals back while it lives, so that such a write fails
// (EPIPE, EFBIG) and the game goes on without its transcript instead of
// ending; a signal the write raised is taken away before they are let
// through again.
class WriteSignalsHeld {
  public:
    WriteSignalsHeld() {
        sigemptyset(&held_);
        for (int signal : writeSignals) {
            sigaddset(&held_, signal);
        }
        pthread_sigmask(SIG_BLOCK, &held_, &previous_);
        sigpending(&pendingBefore_);
    }
    WriteSignalsHeld(const WriteSignalsHeld&) = delete;
    WriteSignalsHeld& operator=(const WriteSignalsHeld&) = delete;
    ~WriteSignalsHeld() {
        sigset_t pending;
        sigpending(&pending);
        for (int signal : writeSignals) {
            if (sigismember(&pending, signal) == 1 && sigismember(&pendingBefore_, signal) == 0) {
                sigset_t raised;
                sigemptyset(&raised);
                sigaddset(&raised, signal);
                const timespec noWait{};
                sigtimedwait(&raised, nullptr, &noWait);
            }
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }

  private:
    sigset_t held_{};
    sigset_t previous_{};
    sigset_t pendingBefore_{};
};

std::optional<int> writeLine(int fd, std::string_view line) {
    std::string bytes(line);
    bytes += '\n';
    const WriteSignalsHeld held;
    return writeAll(fd, bytes);
}

// Why path could not be opened, from the error number of its open.
std::string openFailure(const std::string& path, int error) {
    struct stat info {};
    // A FIFO opened without waiting fails with ENXIO while no program reads it.
    if (error == ENXIO && ::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode)) {
        return "it is a FIFO that no program reads; start its reader first";
    }
    return std::strerror(error);
}

} // namespace

std::optional<TranscriptFile> TranscriptFile::open(const std::string& path,
                                                   std::string_view version, std::string& reason) {
    // Not waiting for a reader, nor for a device; the writes that follow
    // wait instead while the file takes no more (writeAll).
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) {
        reason = "cannot open the transcript '" + path + "': " + openFailure(path, errno);
        return std::nullopt;
    }
    TranscriptFile file(fd, path);
    if (const std::optional<int> error =
            writeLine(fd, transcriptHeader(version, std::time(nullptr)))) {
        reason = "cannot write the transcript '" + path + "': " + std::strerror(*error);
        return std::nullopt;
    }
    return file;
}

TranscriptFile::TranscriptFile(TranscriptFile&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)), failed_(other.failed_) {
    // open moves a temporary into the optional, and that temporary's destructor would otherwise
    // close the descriptor now held here.
    other.fd_ = -1;
}

TranscriptFile::~TranscriptFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::optional<std::string> TranscriptFile::append(std::string_view row) {
    if (failed_) {
        return std::nullopt;
    }
    if (const std::optional<int> error = writeLine(fd_, row)) {
        failed_ = true;
        return "pewscramble: the transcript '" + path_ +
               "' ends early, at a write error: " + std::strerror(*error);
    }
    return std::nullopt;
}

std::string transcriptHeader(std::string_view version, std::time_t began) {
    std::tm local{};
    localtime_r(&began, &local);
    std::array<char, 64> when{};
    const std::size_t length =
        std::strftime(when.data(), when.size(), "%Y-%m-%d %H:%M:%S %z", &local);
    return "=== PEWSCRAMBLE " + std::string(version) + ", " + std::string(when.data(), length) +
           " ===";
}

} // namespace pewscramble
