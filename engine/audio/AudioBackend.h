#pragma once
// Where the mixer's voices become sound. With no backend the mixer is silent but still tracks every
// source; the SDL backend plays through the sound device in window mode.
#include <cstdint>
#include <memory>
#include <span>

namespace Engine {

class AudioClip;
class AudioSource;

// One clip heard this frame: a source's main clip or one of its one-shots.
struct AudioVoice {
    // Changes whenever playback starts or jumps (Play, a new time), so a backend that keeps its own
    // play position per voice knows when to take the mixer's position instead.
    std::uint64_t id = 0;
    const AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> clip;
    double time = 0.0;  // seconds into the clip
    float pitch = 1.0f; // play rate; negative plays backwards
    float gain = 1.0f;  // volume after mute, distance attenuation and the listener volume
    float pan = 0.0f;   // -1 left .. 1 right
    bool loop = false;
    bool oneShot = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Called once a frame on the main thread with every voice to be heard now (none while the listener
    // is paused); voices missing from the list stop. The span is valid during the call only.
    virtual void Submit(std::span<const AudioVoice> voices) = 0;
};

} // namespace Engine
