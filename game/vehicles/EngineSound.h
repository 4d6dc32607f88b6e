#pragma once
// The sound of one car model's engine: a few engine loops, synthesised when the sound is created,
// blended by engine speed. Each loop plays at the pitch of the engine speed over the speed it was made
// at and is heard most near that speed; with the gas released the loops play quieter. The audio
// sources it makes and removes are reported, so the sound manager can keep track of them.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

namespace Game {

class EngineSound final : public Engine::Component {
public:
    struct Loop {
        float rpm = 3000.0f;      // the engine speed the loop is made at: it plays at pitch rpm / this
        float width = 3000.0f;    // it fades out over this many rpm either side of its speed
        float firings = 2.0f;     // firings per revolution: the loop's fundamental is rpm / 60 × this
        std::vector<float> harmonics{1.0f, 0.5f, 0.25f}; // amplitude of each harmonic of the fundamental
        float roughness = 0.2f;   // share of pulsed noise
        float gasVolume = 1.0f;   // volume with the gas pressed
        float offGasVolume = 0.6f;
    };

    std::vector<Loop> loops;
    float duration = 0.5f;    // seconds of each synthesised loop (10 ms to 4 s)
    float maxPitch = 3.0f;
    float minPitch = 0.1f;

    // Raised for every audio source the sound creates and destroys.
    Engine::Event<Engine::AudioSource*> OnAudioSourceCreated;
    Engine::Event<Engine::AudioSource*> OnAudioSourceDestroyed;

    float EngineSpeed() const { return _rpm; }
    void SetEngineSpeed(float rpm);
    bool GasPressed() const { return _gas; }
    void SetGasPressed(bool pressed);
    float MasterVolume() const { return _masterVolume; }
    void SetMasterVolume(float volume);

    // The loop sources, in loop order; empty until the sound has started.
    const std::vector<Engine::Ref<Engine::AudioSource>>& Sources() const { return _sources; }
    // One loop: the fundamental adjusted to a whole number of cycles, so it repeats without a click;
    // device samples only when a sound device is open.
    static std::shared_ptr<Engine::AudioClip> Synthesise(const Loop& loop, float duration, int seed);
    // The share of loop `index` heard at `rpm`: the lowest loop is full below its speed, the highest
    // above its speed.
    float LoopWeight(size_t index, float rpm) const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void CreateSources();
    void Apply();

    std::vector<Engine::Ref<Engine::AudioSource>> _sources;
    float _rpm = 0.0f;
    bool _gas = false;
    float _masterVolume = 1.0f;
    bool _created = false;
};

} // namespace Game
