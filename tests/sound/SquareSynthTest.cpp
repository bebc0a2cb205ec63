#include "sound/SquareSynth.h"

#include "sound/Mml.h"
#include "sound/SignalMeasure.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace pewscramble::sound {
namespace {

using Samples = std::vector<std::int16_t>;

std::span<const std::int16_t> slice(const Samples& s, double fromSeconds, double toSeconds) {
    const auto from = static_cast<std::size_t>(fromSeconds * sampleRateHz);
    const auto to = static_cast<std::size_t>(toSeconds * sampleRateHz);
    return std::span(s).subspan(from, to - from);
}

int peak(std::span<const std::int16_t> s) {
    int p = 0;
    for (const std::int16_t x : s) {
        p = std::max(p, std::abs(static_cast<int>(x)));
    }
    return p;
}

TEST(SquareSynth, SoundsThePitchExactlyAtAComfortableLevel) {
    const SquareSynth synth;
    for (const double hz : {37.0, 131.0, 164.81, 554.37, 1046.5, 1975.5, 4186.0, 7902.1}) {
        const std::vector<Note> notes = {{hz, 1.0, 0.0}};
        const Samples s = synth.render(notes);
        const auto middle = slice(s, 0.01, 0.99);
        const auto measured = measure::zeroCrossingHz(middle, sampleRateHz);
        ASSERT_TRUE(measured) << hz;
        EXPECT_LT(std::abs(measure::cents(*measured, hz)), 0.5) << hz;
        const double level = peak(middle) / 32767.0;
        EXPECT_GT(level, 0.2) << hz;
        EXPECT_LT(level, 0.32) << hz;
    }
}

TEST(SquareSynth, HighNotesCarryNoAliasedHarmonics) {
    // A naive square wave folds its 5th and 7th harmonics back below the
    // Nyquist frequency, at a fifth and a seventh of the fundamental's level.
    struct Case {
        double hz;
        int harmonic; // between Nyquist and the sample rate
    };
    const Case cases[] = {{7902.0, 5}, {5274.0, 5}, {5274.0, 7}, {3520.0, 13}};
    const SquareSynth synth;
    for (const Case& c : cases) {
        const std::vector<Note> notes = {{c.hz, 0.5, 0.0}};
        const Samples s = synth.render(notes);
        const auto middle = slice(s, 0.01, 0.49);
        const double fundamental = measure::amplitudeAt(middle, c.hz, sampleRateHz);
        const double folded = sampleRateHz - c.harmonic * c.hz;
        EXPECT_LT(measure::amplitudeAt(middle, folded, sampleRateHz), fundamental * 1e-3) << c.hz;
    }
    // A low note keeps its square shape: its third harmonic is a third of it.
    const std::vector<Note> low = {{440.0, 0.5, 0.0}};
    const Samples s = synth.render(low);
    const auto middle = slice(s, 0.01, 0.49);
    EXPECT_NEAR(measure::amplitudeAt(middle, 1320.0, sampleRateHz) /
                    measure::amplitudeAt(middle, 440.0, sampleRateHz),
                1.0 / 3.0, 0.01);
}

TEST(SquareSynth, PlacesNotesAndSilencesAtTheirSamplesAndFadesTheirEdges) {
    // 0.1 s sounding + 0.02 s silent, a 0.05 s pause, 0.2 s sounding.
    const std::vector<Note> notes = {{523.25, 0.1, 0.02}, {0.0, 0.0, 0.05}, {659.26, 0.2, 0.0}};
    const Samples s = SquareSynth().render(notes);
    ASSERT_EQ(s.size(), 17760U); // 0.37 s
    EXPECT_EQ(SquareSynth::sampleCount(notes), s.size());

    const auto sounding = [&](std::size_t from, std::size_t to) {
        return peak(std::span(s).subspan(from, to - from)) > 1000;
    };
    EXPECT_TRUE(sounding(0, 4800));
    EXPECT_EQ(peak(std::span(s).subspan(4800, 8160 - 4800)), 0); // silent part and pause
    EXPECT_TRUE(sounding(8160, 17760));

    // Edges start and end near zero and rise over a few milliseconds: no click.
    for (const std::size_t edge :
         {std::size_t{0}, std::size_t{4799}, std::size_t{8160}, std::size_t{17759}}) {
        EXPECT_LT(std::abs(s[edge]), 200) << edge;
    }
    EXPECT_LT(peak(std::span(s).subspan(0, 24)), 4000);    // first 0.5 ms
    EXPECT_GT(peak(std::span(s).subspan(144, 480)), 8000); // after the fade
}

TEST(SquareSynth, LongTunesDoNotDriftFromTheirLengthInSeconds) {
    // 300 notes of 1/7 s each would gain or lose samples if each were rounded.
    const std::vector<Note> notes(300, Note{440.0, 1.0 / 7.0, 0.0});
    EXPECT_EQ(SquareSynth().render(notes).size(),
              static_cast<std::size_t>(48000 * 300 / 7.0 + 0.5));
}

TEST(SquareSynth, InaudibleAndZeroFrequenciesRenderSilence) {
    const std::vector<Note> notes = {{0.0, 0.1, 0.0}, {25000.0, 0.1, 0.0}, {-5.0, 0.1, 0.0}};
    const Samples s = SquareSynth().render(notes);
    ASSERT_EQ(s.size(), 14400U);
    EXPECT_EQ(peak(s), 0);
}

} // namespace
} // namespace pewscramble::sound
