/*
 * Checks how Speaker turns tune strings and single tones into samples. A recording output stands
 * in for the sound device and keeps each play as a list of its own, so the tests can count plays,
 * work out lengths from sample counts, measure pitch and look for silence. The state one tune
 * leaves behind carries over to the next, so the order of calls within a test matters.
 */
#include "sound/Speaker.h"

#include "pacing/Tunes.h"
#include "sound/SignalMeasure.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace pewscramble::sound {
namespace {

// Keeps every play as its own list of samples.
class RecordingAudioOut : public AudioOut {
  public:
    explicit RecordingAudioOut(std::vector<std::vector<std::int16_t>>& plays, int& prepares)
        : plays_(plays), prepares_(prepares) {}
    void prepare() override { ++prepares_; }
    void play(std::span<const std::int16_t> samples) override {
        plays_.emplace_back(samples.begin(), samples.end());
    }

  private:
    std::vector<std::vector<std::int16_t>>& plays_;
    int& prepares_;
};

class SpeakerTest : public ::testing::Test {
  protected:
    // Both records are declared before the speaker, whose output holds references to them: members
    // are built in this order and destroyed in reverse.
    std::vector<std::vector<std::int16_t>> plays;
    int prepares = 0;
    Speaker speaker{std::make_unique<RecordingAudioOut>(plays, prepares)};

    [[nodiscard]] double seconds(std::size_t play) const {
        return static_cast<double>(plays.at(play).size()) / sampleRateHz;
    }
    [[nodiscard]] bool silent(std::size_t play) const {
        for (const std::int16_t x : plays.at(play)) {
            if (x != 0) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(SpeakerTest, ContinuationPhrasesPlayWithTheStateOfThePhraseBefore) {
    speaker.prepare();
    speaker.playTune(tunes::jellyTune.phrases[0]);
    speaker.playTune(tunes::jellyTune.phrases[1]); // "L4;E;E": octave 3, tempo 240
    ASSERT_EQ(plays.size(), 2U);
    EXPECT_EQ(prepares, 1);
    // Two quarter notes at tempo 240 last 60 / 240 = 0.25 s each.
    EXPECT_NEAR(seconds(1), 0.5, 1e-4);
    // The first E sounds 7/8 of a quarter note at tempo 240: 0.21875 s.
    const auto firstE = std::span(plays[1]).subspan(480, 9500);
    // At 48000 samples a second the first E sounds for 10500 samples; the slice ends at 9980,
    // clear of the gap after it.
    const auto hz = measure::zeroCrossingHz(firstE, sampleRateHz);
    ASSERT_TRUE(hz);
    EXPECT_LT(std::abs(measure::cents(*hz, 659.26)), 1.0);
    EXPECT_EQ(speaker.state(), (PlayerState{3, 240, 4, Articulation::normal}));
}

TEST_F(SpeakerTest, AnInvalidStringPlaysNothingAndKeepsTheState) {
    speaker.playTune("O3 T240 L8");
    const PlayerState before = speaker.state();
    // The last string sets octave, tempo and length before its bad Q, so it shows that valid
    // commands ahead of an error leave no trace either.
    for (const char* bad : {"O9", "T0", "L0", "P99", "X", "MX", "O1 T120 L2;E;Q"}) {
        speaker.playTune(bad);
        EXPECT_EQ(speaker.state(), before) << bad;
    }
    EXPECT_TRUE(plays.empty());
    speaker.playTune("C");
    EXPECT_NEAR(seconds(0), 0.125, 1e-4); // still an eighth at tempo 240
}

TEST_F(SpeakerTest, TonesLastTheirTicksAndOutOfRangeFrequenciesAreSilent) {
    speaker.tone(370, 1.0F);
    speaker.tone(0, 1.0F);
    speaker.tone(-37, 2.0F);
    speaker.tone(30000, 1.0F);
    speaker.tone(440, 0.0F);
    speaker.tone(440, -3.0F);
    speaker.tone(440, std::numeric_limits<float>::quiet_NaN());
    speaker.tone(0, 1e9F); // cut to the longest tone
    // Eight calls give five plays: zero, negative and NaN ticks play nothing, while a frequency
    // out of range still plays its full length as silence.
    ASSERT_EQ(plays.size(), 5U);
    EXPECT_EQ(prepares, 1);            // opened on first use
    EXPECT_EQ(plays[0].size(), 2637U); // 48000 / 18.2
    const auto hz = measure::zeroCrossingHz(plays[0], sampleRateHz);
    ASSERT_TRUE(hz);
    EXPECT_NEAR(*hz, 370.0, 0.5);
    EXPECT_FALSE(silent(0));
    EXPECT_EQ(plays[1].size(), 2637U);
    EXPECT_TRUE(silent(1));
    EXPECT_EQ(plays[2].size(), 5275U);
    EXPECT_TRUE(silent(2));
    EXPECT_TRUE(silent(3));
    EXPECT_NEAR(seconds(4), Speaker::longestToneSeconds, 1e-3);
    EXPECT_TRUE(silent(4));
}

} // namespace
} // namespace pewscramble::sound
