#pragma once

#include <SDL.h>
#include <optional>
#include <string>

namespace pewscramble {

// libSDL2, loaded at run time rather than linked: the game starts without
// mapping SDL and the fifty libraries it pulls in, and plays silent where
// SDL is not installed. Only SDL's headers are needed to build.
class SdlLibrary {
  public:
    // The versioned name, as the package installs it.
    static constexpr const char* defaultName = "libSDL2-2.0.so.0";

    // The functions the audio output calls, looked up once.
    struct Functions {
        decltype(&SDL_LogSetOutputFunction) logSetOutputFunction;
        decltype(&SDL_SetHint) setHint;
        decltype(&SDL_InitSubSystem) initSubSystem;
        decltype(&SDL_QuitSubSystem) quitSubSystem;
        decltype(&SDL_OpenAudioDevice) openAudioDevice;
        decltype(&SDL_CloseAudioDevice) closeAudioDevice;
        decltype(&SDL_QueueAudio) queueAudio;
        decltype(&SDL_ClearQueuedAudio) clearQueuedAudio;
        decltype(&SDL_GetQueuedAudioSize) getQueuedAudioSize;
        decltype(&SDL_PauseAudioDevice) pauseAudioDevice;
        decltype(&SDL_GetAudioDeviceStatus) getAudioDeviceStatus;
        decltype(&SDL_TLSCleanup) tlsCleanup;
    };

    // Loads the library of that name and looks up every function; nothing
    // when the library cannot be loaded or lacks one of them.
    [[nodiscard]] static std::optional<SdlLibrary> load(const std::string& name);

    SdlLibrary(SdlLibrary&& other) noexcept;
    SdlLibrary& operator=(SdlLibrary&& other) noexcept;
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;
    ~SdlLibrary(); // dlclose

    const Functions* operator->() const { return &functions_; }

  private:
    SdlLibrary(void* handle, const Functions& functions) : handle_(handle), functions_(functions) {}

    void* handle_; // from dlopen; null once moved from
    Functions functions_;
};

} // namespace pewscramble
