#include "platform/AudioOutFactory.h"

#if defined(PEWSCRAMBLE_WITH_SDL)
#include "platform/SdlAudioOut.h"

#include <cstdlib>
#else
#include "sound/SilentAudioOut.h"
#endif

namespace pewscramble {

std::unique_ptr<sound::AudioOut> openAudioOut() {
#if defined(PEWSCRAMBLE_WITH_SDL)
    // PEWSCRAMBLE_SDL_LIBRARY, when set, names the library to load instead
    // of libSDL2-2.0.so.0 (a test points it at one that does not exist).
    const char* library = std::getenv("PEWSCRAMBLE_SDL_LIBRARY");
    const bool named = library != nullptr && *library != '\0';
    return std::make_unique<SdlAudioOut>(named ? library : SdlLibrary::defaultName);
#else
    return std::make_unique<sound::SilentAudioOut>();
#endif
}

} // namespace pewscramble
