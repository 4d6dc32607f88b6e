#pragma once
// Turns the mixer's voices into samples for a sound device: interleaved 16-bit stereo at one rate,
// with pitch as a resampling step, gain and pan. The main thread submits once a frame; the device's
// thread renders in between, keeping each voice's own position so playback stays smooth.
#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace Engine {

class AudioRenderer {
public:
    static constexpr std::size_t kMaxVoices = 64; // further voices of a frame are not heard

    explicit AudioRenderer(int frequency);

    int frequency() const { return _frequency; }

    // Main thread: takes the voices to be heard; new ones start at the mixer's position.
    void Submit(std::span<const AudioVoice> voices);
    // Device thread: mixes the next `frames` stereo frames into `out` (2 × frames samples).
    void Render(std::int16_t* out, int frames);
    // How many voices are rendering (ended ones excluded).
    int activeVoices() const;

private:
    struct Playing {
        std::uint64_t id = 0;
        std::shared_ptr<AudioClip> clip;
        double position = 0.0; // in device frames
        float step = 1.0f;
        float gainLeft = 1.0f;
        float gainRight = 1.0f;
        bool loop = false;
        bool ended = false;
        bool submitted = false;
    };
    static void RenderVoice(Playing& voice, float* mix, int frames);

    static constexpr int kBlockFrames = 512;
    const int _frequency;
    mutable std::mutex _mutex;
    std::vector<Playing> _playing;
    std::vector<float> _mix;
};

} // namespace Engine
