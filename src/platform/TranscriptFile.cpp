#include "platform/TranscriptFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace pewscramble {

std::optional<TranscriptFile> TranscriptFile::open(const std::string& path, std::string& reason) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    return TranscriptFile(fd, path);
}

TranscriptFile::TranscriptFile(TranscriptFile&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)), failed_(other.failed_) {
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
    std::string bytes(row);
    bytes += '\n';
    std::string_view left = bytes;
    while (!left.empty()) {
        const ssize_t n = ::write(fd_, left.data(), left.size());
        if (n > 0) {
            left.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            failed_ = true;
            const char* why = n < 0 ? std::strerror(errno) : "nothing was written";
            return "pewscramble: cannot write the transcript '" + path_ + "': " + why +
                   "; the game goes on without it";
        }
    }
    return std::nullopt;
}

} // namespace pewscramble
