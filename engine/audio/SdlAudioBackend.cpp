#include "engine/audio/SdlAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <dlfcn.h>

namespace Engine {

namespace {
constexpr int kChannels = 2;
constexpr int kChunkFrames = 1024;

// ALSA prints every step of a failed device search to stderr itself (eight lines on a machine with no
// sound card) besides the error SDL reports. While the device is opened those lines are dropped; its
// own printing comes back afterwards.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Drops ALSA's messages for its lifetime; nothing when the library is not there.
class QuietAlsa {
public:
    QuietAlsa() {
        _library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (_library == nullptr) return;
        _set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(_library, "snd_lib_error_set_handler"));
        if (_set != nullptr) _set(&DropAlsaMessage);
    }
    ~QuietAlsa() {
        if (_set != nullptr) _set(nullptr); // ALSA's own printing again
        if (_library != nullptr) dlclose(_library);
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    void* _library = nullptr;
    AlsaSetErrorHandler _set = nullptr;
};
} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
        error = "the sound device is already open";
        return nullptr;
    }
    const QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // No format changes allowed: SDL converts, so clips decode to exactly what the renderer expects.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kChannels, kChunkFrames, nullptr, 0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto backend = std::make_unique<SdlAudioBackend>(Token{});
    Mix_HookMusic(&SdlAudioBackend::Fill, backend.get());
    return backend;
}

SdlAudioBackend::SdlAudioBackend(Token) {}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Submit(std::span<const AudioVoice> voices) {
    _renderer.Submit(voices);
}

void SdlAudioBackend::Fill(void* self, std::uint8_t* stream, int length) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    backend->_renderer.Render(reinterpret_cast<std::int16_t*>(stream),
                              length / static_cast<int>(kChannels * sizeof(std::int16_t)));
}

} // namespace Engine
