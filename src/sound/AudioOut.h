#pragma once

#include <cstdint>
#include <span>

namespace pewscramble::sound {

// Where rendered sound goes: 16-bit signed mono samples at sampleRateHz
// (SquareSynth.h).
class AudioOut {
  public:
    AudioOut() = default;
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;
    virtual ~AudioOut() = default;

    // Opens the device; called once before the first play. Never fails in a
    // way the caller sees: an output that cannot open plays silently.
    virtual void prepare() {}

    // Plays the samples and returns once they have sounded.
    virtual void play(std::span<const std::int16_t> samples) = 0;
};

} // namespace pewscramble::sound
