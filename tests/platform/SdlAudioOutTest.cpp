#include <gtest/gtest.h>

#if defined(PEWSCRAMBLE_WITH_SDL)

#include "platform/SdlAudioOut.h"
#include "sound/SquareSynth.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace pewscramble {
namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::int16_t> someTone(double seconds) {
    const std::vector<sound::Note> notes = {{880.0, seconds, 0.0}};
    return sound::SquareSynth().render(notes);
}

double secondsOf(const std::vector<std::int16_t>& samples) {
    return static_cast<double>(samples.size()) / sound::sampleRateHz;
}

class SdlAudioOutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("pewscramble-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

bool sdlIsMapped() {
    std::ifstream maps("/proc/self/maps");
    const std::string all((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    return all.find("libSDL2") != std::string::npos;
}

// SDL's audio threads of this process: SDL names them SDLAudio...
int sdlAudioThreads() {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name.rfind("SDLAudio", 0) == 0) {
            ++count;
        }
    }
    return count;
}

std::vector<std::int16_t> capturedSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// libSDL2 is loaded by the output when it opens, not by the program's start.
// Once loaded it stays mapped, so this test comes first (ctest runs each test
// in a process of its own anyway).
TEST_F(SdlAudioOutTest, TheLibraryIsLoadedAtPrepare) {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", (dir_ / "capture.raw").c_str(), 1);
    SdlAudioOut out;
    EXPECT_FALSE(sdlIsMapped());
    out.prepare();
    ASSERT_TRUE(out.hasDevice());
    EXPECT_TRUE(sdlIsMapped());
}

TEST_F(SdlAudioOutTest, TheDiskDriverReceivesTheSamplesUnchangedAndPlayWaitsForThem) {
    const auto file = dir_ / "capture.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    const auto samples = someTone(0.2);
    {
        SdlAudioOut out;
        out.prepare();
        ASSERT_TRUE(out.hasDevice());
        const auto start = Clock::now();
        out.play(samples);
        EXPECT_GE(std::chrono::duration<double>(Clock::now() - start).count(), secondsOf(samples));
    }
    const auto captured = capturedSamples(file);
    const auto found =
        std::search(captured.begin(), captured.end(), samples.begin(), samples.end());
    EXPECT_NE(found, captured.end()) << "captured " << captured.size() << " samples";
}

// Between sounds the device rests: closed, with no SDL thread left to wake;
// the next sound opens it again and is heard in full.
TEST_F(SdlAudioOutTest, TheDeviceRestsBetweenSoundsAndOpensAgainForTheNext) {
    const auto file = dir_ / "capture.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    SdlAudioOut out;
    out.prepare();
    ASSERT_TRUE(out.hasDevice());
    EXPECT_FALSE(out.deviceOpen()) << "the device rests from the start";
    EXPECT_EQ(sdlAudioThreads(), 0);

    const auto samples = someTone(0.05);
    for (int sound = 1; sound <= 2; ++sound) {
        out.play(samples);
        EXPECT_TRUE(out.deviceOpen()) << "sound " << sound;
        EXPECT_EQ(sdlAudioThreads(), 1) << "sound " << sound;
        const auto giveUp = Clock::now() + SdlAudioOut::restAfter + std::chrono::seconds(30);
        while (out.deviceOpen() && Clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_FALSE(out.deviceOpen()) << "sound " << sound;
        EXPECT_EQ(sdlAudioThreads(), 0) << "sound " << sound;
        EXPECT_TRUE(out.hasDevice()) << "sound " << sound;
        // The driver has written all of it once the device is closed; each
        // open starts the file anew.
        const auto captured = capturedSamples(file);
        EXPECT_NE(std::search(captured.begin(), captured.end(), samples.begin(), samples.end()),
                  captured.end())
            << "sound " << sound;
    }
}

TEST_F(SdlAudioOutTest, WithoutADeviceItPlaysSilentlyForTheSameTime) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudioOut out;
    out.prepare();
    EXPECT_FALSE(out.hasDevice());
    const auto samples = someTone(0.15);
    const auto start = Clock::now();
    out.play(samples);
    EXPECT_GE(std::chrono::duration<double>(Clock::now() - start).count(), secondsOf(samples));
}

// A library that is not there, or is not SDL2: silent, with the same time.
TEST_F(SdlAudioOutTest, WithoutTheLibraryItPlaysSilentlyForTheSameTime) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const char* library : {"libSDL2-no-such.so.0", "libc.so.6"}) {
        SdlAudioOut out(library);
        out.prepare();
        EXPECT_FALSE(out.hasDevice()) << library;
        const auto samples = someTone(0.1);
        const auto start = Clock::now();
        out.play(samples);
        EXPECT_GE(std::chrono::duration<double>(Clock::now() - start).count(), secondsOf(samples))
            << library;
    }
}

TEST_F(SdlAudioOutTest, NothingFromSdlOrTheSoundLibrariesReachesStandardError) {
    const auto errFile = dir_ / "stderr.txt";
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int capture = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(capture, 0);
    ::dup2(capture, STDERR_FILENO);
    ::close(capture);
    for (const char* driver : {"alsa", "pulseaudio", "disk", "dummy", "no-such-driver"}) {
        ::setenv("SDL_AUDIODRIVER", driver, 1);
        ::setenv("SDL_DISKAUDIOFILE", (dir_ / "disk.raw").c_str(), 1);
        SdlAudioOut out;
        out.prepare();
        out.play(someTone(0.02));
    }
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    EXPECT_EQ(std::filesystem::file_size(errFile), 0U);
}

// A named pipe that nobody reads: opening it never returns. The game must
// not wait for it: it goes on silent, and tunes keep their length.
TEST_F(SdlAudioOutTest, AnOpenThatNeverFinishesLeavesItSilentAndPaced) {
    const auto pipe = dir_ / "nobody-reads.fifo";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", pipe.c_str(), 1);
    SdlAudioOut out;
    const auto start = Clock::now();
    out.prepare();
    const double waited = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_FALSE(out.hasDevice());
    EXPECT_LT(waited, 10.0);
    const auto samples = someTone(0.1);
    const auto before = Clock::now();
    out.play(samples);
    EXPECT_GE(std::chrono::duration<double>(Clock::now() - before).count(), secondsOf(samples));
    // The abandoned open stays blocked until the test program ends.
}

} // namespace
} // namespace pewscramble

#endif
