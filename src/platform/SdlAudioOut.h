#pragma once

#include "sound/AudioOut.h"
#include "sound/SilentAudioOut.h"

#include <cstdint>
#include <span>

namespace pewscramble {

// Sound through SDL2's audio queue: 16-bit signed mono at 48 kHz, no format
// changes allowed. The device opens once, at prepare, and is paused between
// plays. Without a device (no sound server, no card, SDL cannot start, an
// open that does not finish within seconds), or once the device has gone
// away, it plays silently with the same pacing.
// SDL's and the sound libraries' own messages never reach the screen.
class SdlAudioOut : public sound::AudioOut {
  public:
    SdlAudioOut() = default;
    ~SdlAudioOut() override;

    void prepare() override;
    void play(std::span<const std::int16_t> samples) override;

    // True while a device is open (after prepare).
    [[nodiscard]] bool hasDevice() const { return device_ != 0; }

  private:
    void close();

    std::uint32_t device_ = 0; // SDL_AudioDeviceID; 0 = none
    bool subsystemUp_ = false;
    bool prepared_ = false;
    bool abandoned_ = false; // the open did not finish in time: SDL is left alone
    double bufferSeconds_ = 0;
    sound::SilentAudioOut silent_;
};

} // namespace pewscramble
