#include "platform/AudioOutFactory.h"

#if defined(PEWSCRAMBLE_WITH_SDL)
#include "platform/SdlAudioOut.h"
#else
#include "sound/SilentAudioOut.h"
#endif

namespace pewscramble {

std::unique_ptr<sound::AudioOut> openAudioOut() {
#if defined(PEWSCRAMBLE_WITH_SDL)
    return std::make_unique<SdlAudioOut>();
#else
    return std::make_unique<sound::SilentAudioOut>();
#endif
}

} // namespace pewscramble
