#pragma once

#include "sound/AudioOut.h"

namespace pewscramble::web {

// Sound through the page's WebAudio: the synthesizer's very samples, played
// at its rate; the page lets its audio context resample them.
class WebAudioOut : public sound::AudioOut {
  public:
    void play(std::span<const std::int16_t> samples) override;
};

} // namespace pewscramble::web
