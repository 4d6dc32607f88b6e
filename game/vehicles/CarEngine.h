#pragma once
// The player car's engine: turns the car's speed into a gear and an engine speed (rpm), with a short
// gap while the gear changes, in which the car does not accelerate. It drives the engine sound of the
// current car model (Prefabs/EngineSounds/<name>), revs on the start line during the countdown and
// backfires on every upshift made without a boost.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"

#include <string>
#include <vector>

namespace Engine {
class AudioSource;
class Transform;
} // namespace Engine

namespace Game {

class EngineSound;
class PlayerCar;

class CarEngine final : public Engine::Component {
public:
    // One way of revving on the start line.
    struct StartRevvingSound {
        Engine::AnimationCurve rpmCurve;  // over the countdown's revving (0..1): a fraction of 8000 rpm
        float afterPrepareDuration = 0.5f; // seconds to ease from the revving to the driving rpm
    };

    Engine::Ref<Engine::Transform> engineSoundParent; // where the engine sound sits; the car when unset
    float idleRpm = 900.0f;   // base engine speed in gear 0
    float lowRpm = 3500.0f;   // base engine speed in the gears above 0
    float highRpm = 7500.0f;  // engine speed at the top of a gear
    float shiftDuration = 0.1f;   // seconds for which GearChanging stays set after a change
    float prepareDuration = 1.5f; // seconds of the countdown revving
    std::vector<StartRevvingSound> startRevvingSounds = DefaultRevvingSounds();
    // Engine-sound names, indexed by the car model's engine id.
    std::vector<std::string> soundNames{"Inline4", "V6", "V8"};

    int Gear() const { return _gear; }
    bool GearChanging() const { return _gearChanging; }
    float Rpm() const { return _rpm; }
    // The top speed of the current gear.
    float MaxSpeedForGear() const;
    // The top speed of each gear: maxSpeed / gears × k for k = 1 .. gears.
    static std::vector<float> CalculateSpeedLimits(float maxSpeed, int gears);
    // The gear for the car's speed: up as soon as the speed passes the gear's limit, down only a
    // quarter of a band below the current band.
    int CalculateCurrentGear() const;

    // Gear 0 with the limits for the car's straight top speed and gear count, the car model's sound
    // shown, and the start-line revving of variant `revvingIndex`.
    void StartEngine(int revvingIndex);
    // Stops the revving and the driving and hides the sound.
    void ShutdownEngine();
    // Loads engine sound `id` (an index into soundNames) unless it is the current one.
    void SetSound(int id);
    // Shows the sound idling (900 rpm) or hides it.
    void SetSoundPreviewActive(bool active);
    float GetVolume() const { return _currentVolume; }
    void SetVolume(float volume);

    EngineSound* CurrentSound() const;
    int CurrentSoundId() const { return _currentSoundId; }
    bool Started() const { return _started; }
    bool Driving() const { return _driving; }

    static std::vector<StartRevvingSound> DefaultRevvingSounds();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    friend struct CarEngineTestAccess;

    // The engine speed for the car's speed in the current gear from `base`.
    float RpmFor(float base) const;
    void PassToSound() const;
    void OnCountdownStarted();
    void OnGameStart();
    void OnGameOver() { ShutdownEngine(); }
    void OnSoundSourceCreated(Engine::AudioSource* source);
    void OnSoundSourceDestroyed(Engine::AudioSource* source);
    Engine::Routine PlayStartWaveSound();

    // The car on the same object, looked up on first use.
    PlayerCar* Car() const;

    mutable PlayerCar* _car = nullptr;
    Engine::Ref<EngineSound> _currentSound;
    int _currentSoundId = -1;
    std::vector<float> _speedLimits;
    float _currentVolume = 0.0f;
    int _revvingIndex = 0;
    int _prevGear = 0;
    int _gear = 0;
    float _rpm = 0.0f;
    bool _gas = false;
    bool _started = false;
    bool _driving = false;
    bool _previewing = false;
    bool _gearChanging = false;
    float _gearChangeTime = 0.0f;
};

} // namespace Game
