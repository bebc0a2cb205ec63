#pragma once

#include "sound/AudioOut.h"

namespace pewscramble::sound {

// An output without a device: it takes as long as the samples would sound,
// so the screens keep their pacing.
class SilentAudioOut : public AudioOut {
  public:
    void play(std::span<const std::int16_t> samples) override;
};

} // namespace pewscramble::sound
