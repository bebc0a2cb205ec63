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
// while the device is open.
constexpr Uint16 deviceBufferSamples = 1024;
constexpr auto shortestPoll = std::chrono::milliseconds(1);
constexpr auto longestPoll = std::chrono::milliseconds(100);
// How long past its own length a play may take before the device counts as gone.
constexpr auto drainMargin = std::chrono::milliseconds(500);
// How long opening the device may take before the game goes on without it,
// and how often the wait for it looks.
constexpr auto openTimeout = std::chrono::seconds(3);
constexpr auto openPoll = std::chrono::milliseconds(5);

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

// The part of length not yet passed since start by the clock: never more
// than length, and nothing once it has passed, whatever the clock did.
Clock::duration leftOf(Clock::time_point start, Clock::duration length) {
    return std::clamp<Clock::duration>(start + length - Clock::now(), Clock::duration::zero(),
                                       length);
}

using Opened = SdlAudioOut::Opened;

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

// The device is opened (and libSDL2 loaded, the first time) on a thread of
// its own: an open that never returns (a sound server that does not answer,
// a named pipe nobody reads) must not hold up the game. After openTimeout
// the game goes on silent; the thread is left to finish or block on its
// own, and shuts SDL down itself should it finish after all.
struct Opening {
    std::mutex mutex;
    bool finished = false;
    bool abandoned = false;
    std::shared_ptr<const SdlLibrary> sdl; // once the device has opened
    std::optional<Opened> device;          // when it is kept open
};

void openOnThisThread(const std::string& library, std::shared_ptr<const SdlLibrary> sdl,
                      bool keepOpen, Opening& opening) {
    // As in SDL's own threads: a write to a device that has gone away
    // fails with EPIPE instead of ending the program.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    std::optional<Opened> opened;
    {
        SilencedStderr quiet;
        if (!sdl) {
            if (auto loaded = SdlLibrary::load(library)) {
                sdl = std::make_shared<const SdlLibrary>(std::move(*loaded));
            }
        }
        if (sdl) {
            opened = openDevice(*sdl);
            if (opened && !keepOpen) {
                shutDown(*sdl, opened->id);
            }
            (*sdl)->tlsCleanup(); // SDL's per-thread data of a thread SDL did not start
        }
    }
    const std::lock_guard lock(opening.mutex);
    if (opening.abandoned) {
        if (opened && keepOpen) {
            shutDown(*sdl, opened->id);
        }
        return;
    }
    if (opened) {
        opening.sdl = std::move(sdl);
        if (keepOpen) {
            opening.device = opened;
        }
    }
    opening.finished = true;
}

// What an open that worked leaves.
struct Found {
    std::shared_ptr<const SdlLibrary> sdl;
    std::optional<Opened> device; // when it is kept open
};

// Opens the device (loading the library unless sdl is given) and, with
// keepOpen false, closes it again; nothing unless it opened within
// openTimeout.
std::optional<Found> openInTime(const std::string& library, std::shared_ptr<const SdlLibrary> sdl,
                                bool keepOpen) {
    auto opening = std::make_shared<Opening>();
    try {
        std::thread([opening, library, sdl = std::move(sdl), keepOpen]() mutable {
            openOnThisThread(library, std::move(sdl), keepOpen, *opening);
        }).detach();
    } catch (const std::system_error&) {
        return std::nullopt; // no thread to open it on (a low memory limit)
    }
    // The wait counts the time it has slept rather than reading the clock,
    // which may step (a timed wait on a condition variable reads it).
    std::unique_lock lock(opening->mutex);
    for (Clock::duration slept{}; !opening->finished; slept += openPoll) {
        if (slept >= openTimeout) {
            opening->abandoned = true;
            return std::nullopt;
        }
        lock.unlock();
        std::this_thread::sleep_for(openPoll);
        lock.lock();
    }
    if (!opening->sdl) {
        return std::nullopt;
    }
    return Found{std::move(opening->sdl), opening->device};
}

} // namespace

SdlAudioOut::~SdlAudioOut() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (rester_.joinable()) {
        rester_.join();
    }
    const std::lock_guard lock(mutex_);
    lose();
}

bool SdlAudioOut::hasDevice() const {
    const std::lock_guard lock(mutex_);
    return sdl_ != nullptr;
}

bool SdlAudioOut::deviceOpen() const {
    const std::lock_guard lock(mutex_);
    return device_.has_value();
}

void SdlAudioOut::prepare() {
    if (prepared_) {
        return;
    }
    prepared_ = true;
    auto opened = openInTime(library_, nullptr, false);
    if (!opened) {
        return;
    }
    try {
        rester_ = std::thread([this] { restWhenIdle(); });
    } catch (const std::system_error&) {
        // No thread to rest it: the device rests after each sound instead.
    }
    const std::lock_guard lock(mutex_);
    sdl_ = std::move(opened->sdl);
}

bool SdlAudioOut::reopen() {
    auto opened = openInTime(library_, sdl_, true);
    if (!opened) {
        sdl_.reset(); // the device has gone away, or hangs: silent from now on
        return false;
    }
    device_ = opened->device;
    return true;
}

void SdlAudioOut::rest() {
    if (device_) {
        shutDown(*sdl_, device_->id);
        device_.reset();
    }
}

void SdlAudioOut::lose() {
    rest();
    sdl_.reset();
}

void SdlAudioOut::restWhenIdle() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!device_) {
            changed_.wait(lock); // resting: nothing wakes this thread but a sound or the end
            continue;
        }
        const long seen = soundsEnded_;
        const bool sounded = changed_.wait_for(
            lock, restAfter, [&] { return stopping_ || !device_ || soundsEnded_ != seen; });
        if (!sounded) {
            rest();
        }
    }
}

void SdlAudioOut::play(std::span<const std::int16_t> samples) {
    prepare();
    std::unique_lock lock(mutex_);
    if (samples.empty() || !sdl_ || (!device_ && !reopen())) {
        lock.unlock();
        silent_.play(samples);
        return;
    }
    const SdlLibrary& sdl = *sdl_;
    const SDL_AudioDeviceID id = device_->id;
    const auto start = Clock::now();
    const auto length = std::chrono::duration_cast<Clock::duration>(
        Seconds(static_cast<double>(samples.size()) / sound::sampleRateHz));
    const auto bytes = static_cast<Uint32>(samples.size_bytes());

    bool lost = sdl->queueAudio(id, samples.data(), bytes) != 0;
    if (!lost) {
        sdl->pauseAudioDevice(id, 0);
        // The drain counts the time it has slept rather than reading the
        // clock, which may step.
        const auto allowed = length + length / 10 + drainMargin;
        Clock::duration slept{};
        while (const Uint32 queued = sdl->getQueuedAudioSize(id)) {
            if (sdl->getAudioDeviceStatus(id) != SDL_AUDIO_PLAYING || slept > allowed) {
                lost = true;
                break;
            }
            // Sleep for half of what is left in the queue: the wait ends
            // close to the moment it empties, without waking often.
            const auto half = std::chrono::duration_cast<Clock::duration>(
                Seconds(queued / (2.0 * sizeof(std::int16_t) * sound::sampleRateHz)));
            const auto nap = std::clamp<Clock::duration>(half, shortestPoll, longestPoll);
            std::this_thread::sleep_for(nap);
            slept += nap;
        }
    }
    if (lost) {
        // The device went away: finish the time in silence, and stay silent.
        lose();
        lock.unlock();
        std::this_thread::sleep_for(leftOf(start, length));
        return;
    }
    // The queue is empty once the device has taken the last buffer; that
    // buffer still has to sound. A device that takes samples faster than
    // real time is held to the samples' own length.
    const auto lastBuffer =
        std::chrono::duration_cast<Clock::duration>(Seconds(device_->bufferSeconds));
    std::this_thread::sleep_for(std::max(lastBuffer, leftOf(start, length)));
    sdl->pauseAudioDevice(id, 1);
    ++soundsEnded_;
    if (!rester_.joinable()) {
        rest();
    }
    lock.unlock();
    changed_.notify_all();
}

} // namespace pewscramble
