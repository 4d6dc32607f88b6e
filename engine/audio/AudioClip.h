#pragma once
// A sound from the packaged content (content/sounds, WAV or OGG): its length and format, and, when a
// sound device was open at load time, its samples in the device's format. With no device (headless,
// tests) only the header is read, which is all the silent mixer needs.
#include "engine/core/ReferenceTraits.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    // A clip of `samples` sample frames per channel at `frequency` Hz, with no device samples.
    AudioClip(std::string name, int samples, int channels, int frequency);

    const std::string& name() const { return _name; }
    // Seconds at normal pitch.
    float length() const;
    int samples() const { return _samples; }
    int channels() const { return _channels; }
    int frequency() const { return _frequency; }

    // Interleaved 16-bit stereo at deviceFrequency(); empty when no device was open at load time.
    std::span<const std::int16_t> deviceSamples() const { return _deviceSamples; }
    int deviceFrequency() const { return _deviceFrequency; }
    void SetDeviceSamples(std::vector<std::int16_t> interleavedStereo, int frequency);

    // The open sound device's rate, at which device samples are made (stereo 16-bit); 0 when no device
    // is open (headless, tests), so clips made in code then need no samples either.
    static int DeviceFrequency();

    // Reads a WAV or OGG file; null when the bytes are neither or are damaged.
    static std::shared_ptr<AudioClip> Decode(std::string name, std::span<const std::uint8_t> bytes);
    // Makes Resources::Load<AudioClip> read clips. Done at start-up; again after a test replaced it.
    static void RegisterLoader();

private:
    std::string _name;
    int _samples = 0;
    int _channels = 0;
    int _frequency = 0;
    std::vector<std::int16_t> _deviceSamples;
    int _deviceFrequency = 0;
};

// A clip field of a scene or prefab is written {"resource": "sounds/Engine"}.
template <> struct ResourceReferenceTraits<std::shared_ptr<AudioClip>> {
    using Target = AudioClip;
    static AudioClip* Pointer(const std::shared_ptr<AudioClip>& clip) { return clip.get(); }
    static std::shared_ptr<AudioClip> FromPointer(AudioClip* clip) {
        return clip ? clip->weak_from_this().lock() : nullptr;
    }
};

} // namespace Engine
