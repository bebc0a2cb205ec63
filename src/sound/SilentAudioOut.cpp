/*
 * Blocks the calling thread for the samples' playing time: 24000 samples at 48000 Hz take 0.5 s.
 */
#include "sound/SilentAudioOut.h"

#include "sound/SquareSynth.h"

#include <chrono>
#include <thread>

namespace pewscramble::sound {

void SilentAudioOut::play(std::span<const std::int16_t> samples) {
    const auto duration =
        std::chrono::duration<double>(static_cast<double>(samples.size()) / sampleRateHz);
    std::this_thread::sleep_for(duration);
}

} // namespace pewscramble::sound
