#include "platform/SdlLibrary.h"

#include <dlfcn.h>
#include <type_traits>
#include <utility>

namespace pewscramble {

std::optional<SdlLibrary> SdlLibrary::load(const std::string& name) {
    // SDL and the sound libraries it brings in (ALSA, PulseAudio) keep data
    // of their own for the rest of the process, as ALSA's parsed
    // configuration. RTLD_NODELETE leaves them mapped after dlclose, as a
    // linked library would stay: nothing that lives on points into unmapped
    // memory, and LeakSanitizer still sees that data as reachable.
    void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) {
        return std::nullopt;
    }
    Functions f{};
    bool complete = true;
    const auto find = [&](auto& function, const char* symbol) {
        function =
            reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(handle, symbol));
        complete = complete && function != nullptr;
    };
    find(f.logSetOutputFunction, "SDL_LogSetOutputFunction");
    find(f.setHint, "SDL_SetHint");
    find(f.initSubSystem, "SDL_InitSubSystem");
    find(f.quitSubSystem, "SDL_QuitSubSystem");
    find(f.openAudioDevice, "SDL_OpenAudioDevice");
    find(f.closeAudioDevice, "SDL_CloseAudioDevice");
    find(f.queueAudio, "SDL_QueueAudio");
    find(f.clearQueuedAudio, "SDL_ClearQueuedAudio");
    find(f.getQueuedAudioSize, "SDL_GetQueuedAudioSize");
    find(f.pauseAudioDevice, "SDL_PauseAudioDevice");
    find(f.getAudioDeviceStatus, "SDL_GetAudioDeviceStatus");
    find(f.tlsCleanup, "SDL_TLSCleanup");
    if (!complete) {
        ::dlclose(handle);
        return std::nullopt;
    }
    return SdlLibrary(handle, f);
}

SdlLibrary::SdlLibrary(SdlLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), functions_(other.functions_) {}

SdlLibrary& SdlLibrary::operator=(SdlLibrary&& other) noexcept {
    if (this != &other) {
        if (handle_ != nullptr) {
            ::dlclose(handle_);
        }
        handle_ = std::exchange(other.handle_, nullptr);
        functions_ = other.functions_;
    }
    return *this;
}

SdlLibrary::~SdlLibrary() {
    if (handle_ != nullptr) {
        ::dlclose(handle_);
    }
}

} // namespace pewscramble
