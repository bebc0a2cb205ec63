#pragma once

#include "sound/AudioOut.h"

#include <memory>

namespace pewscramble {

// The best output this build has: SDL2 when built with it (loaded at
// prepare, falling back to silence when it cannot be loaded or no device
// opens), else a silent, timed output.
[[nodiscard]] std::unique_ptr<sound::AudioOut> openAudioOut();

} // namespace pewscramble
