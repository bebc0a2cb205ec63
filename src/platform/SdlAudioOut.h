#pragma once

#include "platform/SdlLibrary.h"
#include "sound/AudioOut.h"
#include "sound/SilentAudioOut.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>

namespace pewscramble {

// Sound through SDL2's audio queue: 16-bit signed mono at 48 kHz, no format
// changes allowed. At prepare, a thread of its own loads libSDL2 and opens
// the device once, to know that there is one; then the device rests. A
// play opens it again, and once no sound has played for restAfter it rests
// again: closed, with SDL's audio shut down, so no audio thread wakes while
// the game waits. Without a device (SDL not installed, no sound server, no
// card, SDL cannot start, no thread to open it on, an open that does not
// finish within seconds), or once the device has gone away, it plays
// silently with the same pacing. No play lasts much longer than its
// samples, whatever the clock does.
// SDL's and the sound libraries' own messages never reach the screen.
class SdlAudioOut : public sound::AudioOut {
  public:
    // How long the device stays open after a sound, for the next one.
    static constexpr std::chrono::seconds restAfter{3};

    // library: the name dlopen is given (a test may name one that does not exist).
    explicit SdlAudioOut(std::string library = SdlLibrary::defaultName)
        : library_(std::move(library)) {}
    ~SdlAudioOut() override;

    void prepare() override;
    void play(std::span<const std::int16_t> samples) override;

    // True while sound goes to a device: one opened at prepare and has not
    // gone away since (it may be resting).
    [[nodiscard]] bool hasDevice() const;
    // True while the device is open rather than resting.
    [[nodiscard]] bool deviceOpen() const;

    // An open device.
    struct Opened {
        SDL_AudioDeviceID id = 0;
        double bufferSeconds = 0; // of one device buffer
    };

  private:
    // Opens the device on a thread of its own; false when it does not open
    // in time (then the library is let go and sound stays silent).
    bool reopen();
    // Closes the device and shuts SDL's audio down; the library stays.
    void rest();
    // Lets the device and the library go: silent from now on.
    void lose();
    // The resting thread: closes an open device once restAfter has passed
    // without a sound.
    void restWhenIdle();

    std::string library_;
    bool prepared_ = false;
    sound::SilentAudioOut silent_;

    mutable std::mutex mutex_; // guards what follows
    std::condition_variable changed_;
    std::shared_ptr<const SdlLibrary> sdl_; // while there is a device
    std::optional<Opened> device_;          // while it is open
    long soundsEnded_ = 0;
    bool stopping_ = false;
    std::thread rester_;
};

} // namespace pewscramble
