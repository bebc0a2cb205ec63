/*
 * Checks what a transcript does when its file is a FIFO, and the header line that starts it. The
 * fixture makes a fresh FIFO for its two tests: one opens the transcript with nobody reading, the
 * other first holds a reader on the same path, takes what was written and then closes it under the
 * writer. The header test needs no file and calls transcriptHeader with fixed times and zones.
 */
#include "platform/TranscriptFile.h"

#include "PseudoTerminal.h"

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace pewscramble {
namespace {

using test::FileDescriptor;
using test::readWaiting;

// A FIFO in a folder of its own, removed with it.
class Fifo : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the folder's real name over the X's, so the pattern must be a writable
        // string and is read again after the call.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pewscramble-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = (folder_ / "transcript").string();
        ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
    std::string path_;
};

TEST_F(Fifo, WithNoReaderItIsRefusedAtOnce) {
    std::string reason;
    EXPECT_FALSE(TranscriptFile::open(path_, "1.0.0", reason));
    EXPECT_EQ(reason, "cannot open the transcript '" + path_ +
                          "': it is a FIFO that no program reads; start its reader first");
}

TEST_F(Fifo, ItsReaderGetsTheRowsAndGoingAwayEndsTheTranscriptNotTheGame) {
    // O_NONBLOCK lets the reader open before there is a writer; a blocking open would wait here
    // for one.
    FileDescriptor reader(::open(path_.c_str(), O_RDONLY | O_NONBLOCK));
    ASSERT_GE(reader.get(), 0);
    std::string reason;
    std::optional<TranscriptFile> transcript = TranscriptFile::open(path_, "1.0.0", reason);
    ASSERT_TRUE(transcript) << reason;
    EXPECT_EQ(transcript->append("ROW"), std::nullopt);
    const std::string read = readWaiting(reader.get());
    EXPECT_EQ(read.rfind("=== PEWSCRAMBLE 1.0.0, ", 0), 0U) << read;
    EXPECT_TRUE(read.ends_with(" ===\nROW\n")) << read;

    // SIGPIPE keeps its default action here: were it raised, the test would end.
    reader.reset(-1);
    EXPECT_EQ(transcript->append("LOST"), "pewscramble: the transcript '" + path_ +
                                              "' ends early, at a write error: Broken pipe");
    EXPECT_EQ(transcript->append("LOST TOO"), std::nullopt); // told once
    // A SIGPIPE that was blocked around the write and left there would still be pending now.
    sigset_t pending;
    sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
}

TEST(TranscriptHeader, NamesTheGameItsVersionAndTheLocalTime) {
    struct Case {
        const char* zone;
        std::time_t at;
        const char* header;
    };
    for (const Case& c : {
             // POSIX zones count westward, so "XYZ-5:30" lies east of UTC: 86399 is 23:59:59, and
             // 5:30 more gives 05:29:59 the next day.
             Case{"UTC0", 0, "=== PEWSCRAMBLE 1.2.3, 1970-01-01 00:00:00 +0000 ==="},
             Case{"XYZ-5:30", 86399, "=== PEWSCRAMBLE 1.2.3, 1970-01-02 05:29:59 +0530 ==="},
             Case{"XYZ+8", 0, "=== PEWSCRAMBLE 1.2.3, 1969-12-31 16:00:00 -0800 ==="},
         }) {
        setenv("TZ", c.zone, 1);
        tzset();
        EXPECT_EQ(transcriptHeader("1.2.3", c.at), c.header) << c.zone;
    }
}

} // namespace
} // namespace pewscramble
