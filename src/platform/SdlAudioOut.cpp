#include "platform/SdlAudioOut.h"

#include "sound/SquareSynth.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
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
    SDL_AudioDeviceID id = 0;
    double bufferSeconds = 0;
};

std::optional<Opened> openDevice(const SdlLibrary& sdl) {
    sdl->logSetOutputFunction(discardLog, nullptr);
    sdl->setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl->setHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "PEWSCRAMBLE");
    if (sdl->initSubSystem(SDL_INIT_AUDIO) != 0) {
        return std::nullopt;
    }
    SDL_AudioSpec want{};
    want.freq = sound::sampleRateHz;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = deviceBufferSamples;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID id = sdl->openAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        sdl->quitSubSystem(SDL_INIT_AUDIO);
        return std::nullopt;
    }
    return Opened{id, static_cast<double>(have.samples) / have.freq};
}

// Closes the device and SDL's audio, and frees SDL's data of the calling
// thread: after this the library may be closed.
void shutDown(const SdlLibrary& sdl, SDL_AudioDeviceID id) {
    SilencedStderr quiet;
    sdl->clearQueuedAudio(id);
    sdl->closeAudioDevice(id);
    sdl->quitSubSystem(SDL_INIT_AUDIO);
    sdl->tlsCleanup();
}

// libSDL2 is loaded and the device opened on a thread of its own: an open
// that never returns (a sound server that does not answer, a named pipe
// nobody reads) must not hold up the game. After openTimeout the game goes
// on silent; the thread is left to finish or block on its own, and shuts
// SDL down itself should it finish after all.
struct Opening {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    std::optional<SdlDevice> device;
};

void openOnThisThread(const std::string& library, Opening& opening) {
    // As in SDL's own threads: a write to a device that has gone away
    // fails with EPIPE instead of ending the program.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    std::optional<SdlLibrary> sdl;
    std::optional<Opened> opened;
    {
        SilencedStderr quiet;
        sdl = SdlLibrary::load(library);
        if (sdl) {
            opened = openDevice(*sdl);
            (*sdl)->tlsCleanup(); // SDL's per-thread data of a thread SDL did not start
        }
    }
    const std::lock_guard lock(opening.mutex);
    if (opening.abandoned) {
        if (opened) {
            shutDown(*sdl, opened->id);
        }
        return;
    }
    if (opened) {
        opening.device.emplace(SdlDevice{std::move(*sdl), opened->id, opened->bufferSeconds});
    }
    opening.finished = true;
    opening.done.notify_all();
}

} // namespace

void SdlAudioOut::prepare() {
    if (prepared_) {
        return;
    }
    prepared_ = true;
    auto opening = std::make_shared<Opening>();
    try {
        std::thread([opening, library = library_] {
            openOnThisThread(library, *opening);
        }).detach();
    } catch (const std::system_error&) {
        return; // no thread to open it on (a low memory limit): silent
    }
    std::unique_lock lock(opening->mutex);
    if (!opening->done.wait_for(lock, openTimeout, [&] { return opening->finished; })) {
        opening->abandoned = true;
        return;
    }
    device_ = std::move(opening->device);
}

void SdlAudioOut::play(std::span<const std::int16_t> samples) {
    prepare();
    if (!device_ || samples.empty()) {
        silent_.play(samples);
        return;
    }
    const SdlLibrary& sdl = device_->sdl;
    const SDL_AudioDeviceID id = device_->id;
    const auto start = Clock::now();
    const auto length = std::chrono::duration_cast<Clock::duration>(
        Seconds(static_cast<double>(samples.size()) / sound::sampleRateHz));
    const auto bytes = static_cast<Uint32>(samples.size_bytes());

    bool lost = sdl->queueAudio(id, samples.data(), bytes) != 0;
    if (!lost) {
        sdl->pauseAudioDevice(id, 0);
        const auto deadline = start + length + length / 10 + drainMargin;
        while (const Uint32 queued = sdl->getQueuedAudioSize(id)) {
            if (sdl->getAudioDeviceStatus(id) != SDL_AUDIO_PLAYING || Clock::now() > deadline) {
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
    const auto lastBuffer =
        std::chrono::duration_cast<Clock::duration>(Seconds(device_->bufferSeconds));
    std::this_thread::sleep_until(std::max(Clock::now() + lastBuffer, start + length));
    sdl->pauseAudioDevice(id, 1);
}

void SdlAudioOut::close() {
    if (device_) {
        shutDown(device_->sdl, device_->id);
        device_.reset();
    }
}

} // namespace pewscramble
