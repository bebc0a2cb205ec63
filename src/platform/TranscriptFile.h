#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace pewscramble {

// A file that keeps a transcript: every row the game shows is appended as
// a line of plain text, at once, so it can be read while the game runs.
// Each run begins with a header line (transcriptHeader), so that runs
// appended to one file can be told apart. After a failed write nothing more
// is written; the failure is told once.
class TranscriptFile {
  public:
    // Opens path to append to, creating it, without waiting (a FIFO that no
    // program reads is refused, not waited on), and appends the header of a
    // run of the given version. nullopt with the reason in `reason` (the
    // whole sentence, naming the file) when it cannot be opened or written.
    static std::optional<TranscriptFile> open(const std::string& path, std::string_view version,
                                              std::string& reason);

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

// The line that begins a run's transcript: the game's name, its version and
// the local date and time the run began, with the zone's offset.
std::string transcriptHeader(std::string_view version, std::time_t began);

} // namespace pewscramble
