#pragma once

#include "platform/SdlLibrary.h"
#include "sound/AudioOut.h"
#include "sound/SilentAudioOut.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace pewscramble {

// An open audio device and the library it came from.
struct SdlDevice {
    SdlLibrary sdl;
    SDL_AudioDeviceID id;
    double bufferSeconds; // of one device buffer
};

// Sound through SDL2's audio queue: 16-bit signed mono at 48 kHz, no format
// changes allowed. At prepare, a thread of its own loads libSDL2 and opens
// the device once; it is paused between plays. Without a device (SDL not
// installed, no sound server, no card, SDL cannot start, no thread to open
// it on, an open that does not finish within seconds), or once the device
// has gone away, it plays silently with the same pacing.
// SDL's and the sound libraries' own messages never reach the screen.
class SdlAudioOut : public sound::AudioOut {
  public:
    // library: the name dlopen is given (a test may name one that does not exist).
    explicit SdlAudioOut(std::string library = SdlLibrary::defaultName)
        : library_(std::move(library)) {}
    ~SdlAudioOut() override;

    void prepare() override;
    void play(std::span<const std::int16_t> samples) override;

    // True while a device is open (after prepare).
    [[nodiscard]] bool hasDevice() const { return device_.has_value(); }

  private:
    void close();

    std::string library_;
    std::optional<SdlDevice> device_; // the library is closed with it
    bool prepared_ = false;
    sound::SilentAudioOut silent_;
};

} // namespace pewscramble
