/*
 * Keeps one file descriptor open and appends rows to it. open makes the descriptor, append sends
 * each row through writeAll, and the destructor closes it; the first write error sets failed_,
 * which turns later calls of append into no-ops.
 */
#include "platform/TranscriptFile.h"

#include "platform/WriteAll.h"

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
    std::string bytes(row);
    bytes += '\n';
    if (const std::optional<int> error = writeAll(fd_, bytes)) {
        failed_ = true;
        return "pewscramble: cannot write the transcript '" + path_ +
               "': " + std::strerror(*error) + "; the game goes on without it";
    }
    return std::nullopt;
}

} // namespace pewscramble
