#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pewscramble {

// A file that keeps a transcript: every row the game shows is appended as
// a line of plain text, at once, so it can be read while the game runs.
// After a failed write nothing more is written; the failure is told once.
class TranscriptFile {
  public:
    // Opens path to append to, creating it; nullopt with the reason in
    // `reason` when it cannot be opened.
    static std::optional<TranscriptFile> open(const std::string& path, std::string& reason);

    TranscriptFile(TranscriptFile&& other) noexcept;
    TranscriptFile& operator=(TranscriptFile&&) = delete;
    TranscriptFile(const TranscriptFile&) = delete;
    TranscriptFile& operator=(const TranscriptFile&) = delete;
    ~TranscriptFile();

    // Appends row and a line end. Returns the warning to tell when this
    // write failed (the first failure only), else nullopt.
    std::optional<std::string> append(std::string_view row);

  private:
    TranscriptFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

    int fd_;
    std::string path_;
    bool failed_ = false;
};

} // namespace pewscramble
