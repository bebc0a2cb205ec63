#include "platform/SdlAudioOut.h"

#include "sound/SquareSynth.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>

namespace pewscramble {

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// About 21 ms at 48 kHz: short enough that the end of a tune is not late,
// long enough that SDL's audio thread wakes only about 47 times a second
// while the device waits, paused, between tunes.
constexpr Uint16 deviceBufferSamples = 1024;
constexpr auto shortestPoll = std::chrono::milliseconds(1);
constexpr auto longestPoll = std::chrono::milliseconds(100);
// How long past its own length a play may take before the device counts as gone.
constexpr auto drainMargin = std::chrono::milliseconds(500);
// How long opening the device may take before the game goes on without it.
constexpr auto openTimeout = std::chrono::seconds(3);

void discardLog(void* /*userdata*/, int /*category*/, SDL_LogPriority /*priority*/,
                const char* /*message*/) {}

// Points standard error at /dev/null while it lives: the audio back ends
// (ALSA, PulseAudio) write their complaints there, over the game's screen.
class SilencedStderr {
  public:
    SilencedStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) {
            ::dup2(null, STDERR_FILENO);
        }
        if (null >= 0) {
            ::close(null);
        }
    }
    ~SilencedStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    SilencedStderr(const SilencedStderr&) = delete;
    SilencedStderr& operator=(const SilencedStderr&) = delete;

  private:
    int saved_ = -1;
};

} // namespace

SdlAudioOut::~SdlAudioOut() {
    close();
}

namespace {

struct Opened {
    SDL_AudioDeviceID device = 0;
    bool subsystemUp = false;
    double bufferSeconds = 0;
};

Opened openDevice() {
    SilencedStderr quiet;
    SDL_LogSetOutputFunction(discardLog, nullptr);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "PEWSCRAMBLE");
    Opened opened;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return opened;
    }
    opened.subsystemUp = true;

    SDL_AudioSpec want{};
    want.freq = sound::sampleRateHz;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = deviceBufferSamples;
    SDL_AudioSpec have{};
    opened.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (opened.device != 0) {
        opened.bufferSeconds = static_cast<double>(have.samples) / have.freq;
    } else {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        opened.subsystemUp = false;
    }
    return opened;
}

// The device is opened on a thread of its own: an open that never returns
// (a sound server that does not answer, a named pipe nobody reads) must not
// hold up the game. After openTimeout the game goes on silent; the thread is
// left to finish or block on its own, and SDL is not touched again.
struct Opening {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<Opened> result;
};

} // namespace

void SdlAudioOut::prepare() {
    if (prepared_) {
        return;
    }
    prepared_ = true;
    auto opening = std::make_shared<Opening>();
    std::thread([opening] {
        // As in SDL's own threads: a write to a device that has gone away
        // fails with EPIPE instead of ending the program.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        const Opened opened = openDevice();
        SDL_TLSCleanup(); // SDL's per-thread data of a thread SDL did not start
        const std::lock_guard lock(opening->mutex);
        opening->result = opened;
        opening->done.notify_all();
    }).detach();
    std::unique_lock lock(opening->mutex);
    if (!opening->done.wait_for(lock, openTimeout, [&] { return opening->result.has_value(); })) {
        abandoned_ = true;
        return;
    }
    device_ = opening->result->device;
    subsystemUp_ = opening->result->subsystemUp;
    bufferSeconds_ = opening->result->bufferSeconds;
}

void SdlAudioOut::play(std::span<const std::int16_t> samples) {
    prepare();
    if (device_ == 0 || samples.empty()) {
        silent_.play(samples);
        return;
    }
    const auto start = Clock::now();
    const auto length = std::chrono::duration_cast<Clock::duration>(
        Seconds(static_cast<double>(samples.size()) / sound::sampleRateHz));
    const auto bytes = static_cast<Uint32>(samples.size_bytes());

    bool lost = SDL_QueueAudio(device_, samples.data(), bytes) != 0;
    if (!lost) {
        SDL_PauseAudioDevice(device_, 0);
        const auto deadline = start + length + length / 10 + drainMargin;
        while (const Uint32 queued = SDL_GetQueuedAudioSize(device_)) {
            if (SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_PLAYING || Clock::now() > deadline) {
                lost = true;
                break;
            }
            // Sleep for half of what is left in the queue: the wait ends
            // close to the moment it empties, without waking often.
            const auto half = std::chrono::duration_cast<Clock::duration>(
                Seconds(queued / (2.0 * sizeof(std::int16_t) * sound::sampleRateHz)));
            std::this_thread::sleep_for(
                std::clamp<Clock::duration>(half, shortestPoll, longestPoll));
        }
    }
    if (lost) {
        // The device went away: finish the time in silence, and stay silent.
        close();
        std::this_thread::sleep_until(start + length);
        return;
    }
    // The queue is empty once the device has taken the last buffer; that
    // buffer still has to sound. A device that takes samples faster than
    // real time is held to the samples' own length.
    const auto lastBuffer = std::chrono::duration_cast<Clock::duration>(Seconds(bufferSeconds_));
    std::this_thread::sleep_until(std::max(Clock::now() + lastBuffer, start + length));
    SDL_PauseAudioDevice(device_, 1);
}

void SdlAudioOut::close() {
    if (device_ == 0 && !subsystemUp_) {
        return;
    }
    SilencedStderr quiet;
    if (device_ != 0) {
        SDL_ClearQueuedAudio(device_);
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (subsystemUp_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemUp_ = false;
    }
}

} // namespace pewscramble
