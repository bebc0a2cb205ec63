#include "sound/SquareSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace pewscramble::sound {

namespace {

std::size_t sampleAt(double seconds) {
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * sampleRateHz));
}

} // namespace

std::size_t SquareSynth::sampleCount(std::span<const Note> notes) {
    return sampleAt(totalSeconds(notes));
}

std::vector<std::int16_t> SquareSynth::render(std::span<const Note> notes) const {
    std::vector<std::int16_t> out(sampleCount(notes), 0);
    double elapsed = 0;
    for (const Note& note : notes) {
        const std::size_t begin = sampleAt(elapsed);
        const std::size_t soundEnd = std::min(sampleAt(elapsed + note.soundSeconds), out.size());
        elapsed += note.seconds();
        if (note.frequencyHz > 0 && soundEnd > begin) {
            renderTone(note.frequencyHz, std::span(out).subspan(begin, soundEnd - begin));
        }
    }
    return out;
}

// The square wave's Fourier series, 4/pi * sum of sin(k x)/k over odd k,
// with sin(k x) from the recurrence sin((k+2)x) = 2 cos(2x) sin(kx) -
// sin((k-2)x), so each sample costs one sine, one cosine and one multiply-add
// per harmonic. The phase is reduced to one period each sample, so the
// recurrence never runs long enough to drift.
void SquareSynth::renderTone(double frequencyHz, std::span<std::int16_t> out) const {
    const double nyquist = sampleRateHz / 2.0;
    const double limit = std::min(settings_.highestHarmonicHz, nyquist * 0.95);
    if (frequencyHz >= limit) {
        return;
    }
    const auto harmonics = static_cast<int>(std::floor((limit / frequencyHz + 1.0) / 2.0));
    const double scale = settings_.level * 32767.0 * 4.0 / std::numbers::pi;
    const double step = frequencyHz / sampleRateHz;
    const auto count = out.size();
    const double fadeSamples =
        std::min(settings_.fadeSeconds * sampleRateHz, static_cast<double>(count) / 2.0);

    std::vector<double> weights(static_cast<std::size_t>(harmonics));
    for (std::size_t h = 0; h < weights.size(); ++h) {
        weights[h] = 1.0 / static_cast<double>(2 * h + 1);
    }

    double phase = 0; // in periods, 0..1
    for (std::size_t i = 0; i < count; ++i) {
        const double x = 2.0 * std::numbers::pi * phase;
        const double sin1 = std::sin(x);
        const double twoCos2 = 2.0 * std::cos(2.0 * x);
        double previous = -sin1; // sin(-x)
        double current = sin1;
        double sum = sin1;
        for (std::size_t h = 1; h < weights.size(); ++h) {
            const double next = twoCos2 * current - previous;
            previous = current;
            current = next;
            sum += next * weights[h];
        }

        // Raised-cosine fade over fadeSamples at both ends.
        const double fromEdge =
            std::min(static_cast<double>(i) + 0.5, static_cast<double>(count - i) - 0.5);
        double gain = 1.0;
        if (fromEdge < fadeSamples) {
            gain = 0.5 - 0.5 * std::cos(std::numbers::pi * fromEdge / fadeSamples);
        }
        out[i] = static_cast<std::int16_t>(
            std::lround(std::clamp(scale * gain * sum, -32767.0, 32767.0)));

        phase += step;
        phase -= std::floor(phase);
    }
}

} // namespace pewscramble::sound
