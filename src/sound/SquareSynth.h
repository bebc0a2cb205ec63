#pragma once

#include "sound/Mml.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pewscramble::sound {

inline constexpr int sampleRateHz = 48000;

// Renders notes as a band-limited square wave: 16-bit signed mono samples at
// sampleRateHz. Each note is summed from its odd harmonics below the
// highest audible frequency, so high notes do not alias; its phase runs in
// double precision, so its pitch is exact; it fades in and out over a few
// milliseconds, so it does not click. Note boundaries are placed by the
// running total of seconds, so a long tune does not drift.
class SquareSynth {
  public:
    struct Settings {
        double level = 0.25;        // square-wave amplitude, share of full scale
        double fadeSeconds = 0.003; // fade at each end of a sounding note
        double highestHarmonicHz = 20000.0;
    };

    SquareSynth() = default;
    explicit SquareSynth(Settings settings) : settings_(settings) {}

    [[nodiscard]] std::vector<std::int16_t> render(std::span<const Note> notes) const;

    // Number of samples that render gives for these notes.
    [[nodiscard]] static std::size_t sampleCount(std::span<const Note> notes);

  private:
    void renderTone(double frequencyHz, std::span<std::int16_t> out) const;

    Settings settings_{};
};

} // namespace pewscramble::sound
