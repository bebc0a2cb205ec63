/*
 * Passes samples to the page's player, which returns once they have sounded; empty spans are
 * skipped.
 */
#include "web/WebAudioOut.h"

#include "sound/SquareSynth.h"
#include "web/Browser.h"

namespace pewscramble::web {

void WebAudioOut::play(std::span<const std::int16_t> samples) {
    if (!samples.empty()) {
        pewscramble_play_samples(samples.data(), samples.size(), sound::sampleRateHz);
    }
}

} // namespace pewscramble::web
