#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <optional>
#include <span>

// Measurements on rendered samples, shared by the sound tests and the sound
// benchmark.
namespace pewscramble::sound::measure {

// Frequency from the upward zero crossings in samples, each placed between
// its two samples by linear interpolation. Nothing when fewer than two.
inline std::optional<double> zeroCrossingHz(std::span<const std::int16_t> samples,
                                            double sampleRate) {
    std::optional<double> first;
    double last = 0;
    long crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const double a = samples[i - 1];
        const double b = samples[i];
        if (a < 0 && b >= 0) {
            const double at = static_cast<double>(i - 1) + a / (a - b);
            if (!first) {
                first = at;
            }
            last = at;
            ++crossings;
        }
    }
    if (crossings < 2) {
        return std::nullopt;
    }
    return static_cast<double>(crossings - 1) * sampleRate / (last - *first);
}

// Amplitude of the component at frequencyHz (Goertzel), as a share of a
// full-scale sine.
inline double amplitudeAt(std::span<const std::int16_t> samples, double frequencyHz,
                          double sampleRate) {
    const double w = 2.0 * std::numbers::pi * frequencyHz / sampleRate;
    const double coefficient = 2.0 * std::cos(w);
    double s1 = 0;
    double s2 = 0;
    for (const std::int16_t x : samples) {
        const double s0 = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return 2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(samples.size()) / 32767.0;
}

inline double cents(double measured, double wanted) {
    return 1200.0 * std::log2(measured / wanted);
}

} // namespace pewscramble::sound::measure
