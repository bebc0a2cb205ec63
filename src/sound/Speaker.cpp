/*
 * Turns tune strings and single tones into notes, renders them and hands the samples to the
 * output. Both routes end in play, which opens the output if prepare has not yet done so. The
 * state left by one valid tune is where the next begins; tones neither use nor change it.
 */
#include "sound/Speaker.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pewscramble::sound {

void Speaker::prepare() {
    if (!prepared_) {
        prepared_ = true;
        out_->prepare();
    }
}

void Speaker::playTune(std::string_view tune) {
    MmlResult result = parseMml(tune, state_);
    if (!result.ok()) {
        return; // the game's strings are all valid; a bad one stays silent
    }
    state_ = result.phrase().state;
    play(result.phrase().notes);
}

void Speaker::tone(int frequencyHz, float ticks) {
    if (!(ticks > 0)) {
        return; // also NaN
    }
    const double seconds =
        std::min(static_cast<double>(ticks) / ticksPerSecond, longestToneSeconds);
    // An inaudible tone still takes its time, as a pause of the same length.
    const bool audible = frequencyHz > 0 && frequencyHz <= highestToneHz;
    const std::array<Note, 1> note = {audible ? Note{static_cast<double>(frequencyHz), seconds, 0.0}
                                              : Note{0.0, 0.0, seconds}};
    play(note);
}

void Speaker::play(std::span<const Note> notes) {
    prepare();
    const auto samples = synth_.render(notes);
    if (!samples.empty()) {
        out_->play(samples);
    }
}

} // namespace pewscramble::sound
