#pragma once
// Plays the mixer's voices through the sound device with SDL_mixer (16-bit stereo, 44.1 kHz). Clips
// loaded while it is open are decoded for the device; clips loaded before it opened stay silent.
// One per process.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioRenderer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class SdlAudioBackend final : public AudioBackend {
    struct Token {};

public:
    static constexpr int kFrequency = 44100;

    // Null with a message in `error` when no sound device can be opened.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    explicit SdlAudioBackend(Token);
    ~SdlAudioBackend() override;

    void Submit(std::span<const AudioVoice> voices) override;

private:
    static void Fill(void* self, std::uint8_t* stream, int length);
    AudioRenderer _renderer{kFrequency};
};

} // namespace Engine
