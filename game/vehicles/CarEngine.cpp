/*
 * Turns the player car's speed and throttle into a gear, an rpm and a gas flag, and feeds the last
 * two to one engine sound instantiated from a prefab. StartEngine works out the speed limit of
 * each gear, selects the sound and starts a revving routine; OnGameStart stops that routine and
 * lets Update take over. Both phases write the same _rpm and _gas and hand them on through
 * PassToSound. StartEngine has to run before driving, because Update does nothing without speed
 * limits. Audio sources the sound reports are registered with the sound manager and withdrawn when
 * the sound is replaced.
 */
#include "game/vehicles/CarEngine.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "game/core/RaceFlow.h"
#include "game/garage/CarModel.h"
#include "game/race/sound/SoundManager.h"
#include "game/track/CurveVector.h"
#include "game/vehicles/EngineSound.h"
#include "game/vehicles/PlayerCar.h"

#include <algorithm>
#include <limits>

namespace Game {

ENGINE_REFLECT(CarEngine::StartRevvingSound, "Game.CarEngine+StartRevvingSound", FIELD(rpmCurve),
               FIELD(afterPrepareDuration));
ENGINE_REFLECT_BASES(CarEngine, "Game.CarEngine", BASES(Engine::Component), FIELD(engineSoundParent), FIELD(idleRpm),
                     FIELD(lowRpm), FIELD(highRpm), FIELD(shiftDuration), FIELD(prepareDuration),
                     FIELD(startRevvingSounds), FIELD(soundNames));

namespace {
// The name under which the routine is started and stopped, so every place must use this same
// constant.
constexpr const char* kStartWave = "PlayStartWaveSound";
constexpr const char* kSoundFolder = "Prefabs/EngineSounds/";
// Scales the revving curves: a curve value of 0.7 means 5600 rpm.
constexpr float kRevvingRpm = 8000.0f;
constexpr float kPreviewRpm = 900.0f;
} // namespace

// Curve times run from 0 to 1 as fractions of prepareDuration, and values are fractions of
// kRevvingRpm, so the long rise peaks at 0.8, or 6400 rpm.
std::vector<CarEngine::StartRevvingSound> CarEngine::DefaultRevvingSounds() {
    auto key = [](float time, float value) {
        Engine::Keyframe k;
        k.time = time;
        k.value = value;
        return k;
    };
    // Two blips of the throttle, or one long rise held near the limiter.
    StartRevvingSound blips{Engine::AnimationCurve{key(0.0f, 0.12f), key(0.25f, 0.7f), key(0.45f, 0.3f),
                                                   key(0.7f, 0.85f), key(1.0f, 0.45f)},
                            0.5f};
    StartRevvingSound rise{Engine::AnimationCurve{key(0.0f, 0.12f), key(0.6f, 0.8f), key(1.0f, 0.75f)}, 0.5f};
    return {blips, rise};
}

// Splits the top speed into equal steps: 50 with 5 gears gives 10, 20, 30, 40 and 50. Zero or
// fewer gears give an empty list without ever dividing.
std::vector<float> CarEngine::CalculateSpeedLimits(float maxSpeed, int gears) {
    std::vector<float> limits;
    for (int k = 1; k <= gears; ++k)
        limits.push_back(maxSpeed / static_cast<float>(gears) * static_cast<float>(k));
    return limits;
}

PlayerCar* CarEngine::Car() const {
    // Looked up on first use and kept; while no car is found, each call searches again.
    if (!_car) _car = GetComponent<PlayerCar>();
    return _car;
}

float CarEngine::MaxSpeedForGear() const {
    if (_speedLimits.empty()) return 0.0f;
    // _gear is an index into the limits, clamped in case it lies beyond a shorter list.
    const size_t index = static_cast<size_t>(std::clamp(_gear, 0, static_cast<int>(_speedLimits.size()) - 1));
    return _speedLimits[index];
}

int CarEngine::CalculateCurrentGear() const {
    const PlayerCar* car = Car();
    const float speed = car ? car->CurrentSpeed() : 0.0f;
    const int n = static_cast<int>(_speedLimits.size());
    int g = 0;
    // Counts the limits already exceeded. With limits of 10 to 50 in steps of 10, a speed of 25
    // exceeds two, giving gear 2 and a top of 30.
    for (float limit : _speedLimits)
        if (limit < speed) ++g;
    // With two or more limits, gear 0 is therefore only the state before the first grounded
    // update; even a standing car is then in gear 1.
    g = std::max(g, 1);
    if (g >= _gear) return std::min(g, n - 1);
    const float upper = _gear >= 1 ? _speedLimits[static_cast<size_t>(_gear - 1)] : 0.0f;
    const float lower = _gear >= 2 ? _speedLimits[static_cast<size_t>(_gear - 2)] : 0.0f;
    // Shifts down only once the speed is a quarter step below the boundary, so the gear does not
    // flicker around it. In gear 3 with limits 10, 20, 30, the boundary is 30 and the threshold
    // 27.5: at 28 gear 3 stays, at 27 it drops to 2.
    return speed < upper - 0.25f * (upper - lower) ? g : _gear;
}

float CarEngine::RpmFor(float base) const {
    const float top = MaxSpeedForGear();
    const PlayerCar* car = Car();
    const float speed = car ? car->CurrentSpeed() : 0.0f;
    // Rises linearly from base at standstill to highRpm at the gear's top speed. A speed of 30 is
    // the full range in a gear ending at 30 but three quarters of it in one ending at 40, which
    // makes the rpm fall on an upshift.
    return base + (highRpm - base) * (top > 0.0f ? Engine::Mathf::Clamp01(speed / top) : 0.0f);
}

EngineSound* CarEngine::CurrentSound() const {
    return _currentSound.get();
}

void CarEngine::PassToSound() const {
    if (EngineSound* sound = _currentSound.get()) {
        sound->SetEngineSpeed(_rpm);
        sound->SetGasPressed(_gas);
    }
}

void CarEngine::SetVolume(float volume) {
    // Remembered even without a sound, so that SetSound can give it to the next one.
    _currentVolume = volume;
    if (EngineSound* sound = _currentSound.get()) sound->SetMasterVolume(volume);
}

void CarEngine::StartEngine(int revvingIndex) {
    PlayerCar* car = Car();
    _rpm = 0.0f;
    _gear = 0;
    _revvingIndex = revvingIndex;
    _prevGear = 0;
    _gearChanging = false;
    // Taken afresh at each start, so a changed car or top speed is picked up here and not during
    // the drive.
    _speedLimits = car ? CalculateSpeedLimits(car->StraightTopSpeed(), car->Gears()) : std::vector<float>{};
    const auto model = car ? car->CurrentCarModel() : nullptr;
    // SetSound leaves a new sound inactive unless it is being previewed, so it is switched on
    // below, after rpm and gas have been reset.
    SetSound(model ? model->Engine() : 0);
    if (EngineSound* sound = _currentSound.get()) {
        _gas = false;
        PassToSound();
        sound->gameObject()->SetActive(true);
    } else {
        Engine::Debug::LogError("[Engine] Missing Countdown sound");
    }
    // Ends a revving routine from an earlier start, so two of them never write _rpm at once.
    StopRoutine(kStartWave);
    if (isActiveAndEnabled()) StartRoutine(kStartWave, PlayStartWaveSound());
}

void CarEngine::ShutdownEngine() {
    StopRoutine(kStartWave);
    _started = false;
    _driving = false;
    // The sound is only deactivated, not destroyed, so a later start with the same id reuses it.
    if (EngineSound* sound = _currentSound.get()) sound->gameObject()->SetActive(false);
}

void CarEngine::SetSound(int id) {
    // Keeps the existing sound, with its listeners and registered sources, when the id has not
    // changed.
    if (id == _currentSoundId) return;
    if (EngineSound* old = _currentSound.get()) {
        // The listeners go before the sources are withdrawn by hand below, so the object's later
        // destruction does not report them here again.
        old->OnAudioSourceCreated.Remove(Engine::Delegate<void(Engine::AudioSource*)>(this, &CarEngine::OnSoundSourceCreated));
        old->OnAudioSourceDestroyed.Remove(
            Engine::Delegate<void(Engine::AudioSource*)>(this, &CarEngine::OnSoundSourceDestroyed));
        // The sound manager forgets the old loops now, not when the object goes at the end of the frame.
        for (const auto& source : old->Sources())
            if (source) OnSoundSourceDestroyed(source.get());
        Engine::Object::Destroy(old->gameObject());
    }
    _currentSound = {};
    // An id outside the list or an empty name yields no prefab, which leaves the car without a
    // sound; StartEngine then logs an error.
    const bool named = id >= 0 && id < static_cast<int>(soundNames.size()) && !soundNames[static_cast<size_t>(id)].empty();
    const std::shared_ptr<Engine::Prefab> prefab =
        named ? Engine::Resources::Load<Engine::Prefab>(kSoundFolder + soundNames[static_cast<size_t>(id)]) : nullptr;
    if (prefab) {
        Engine::Transform* parent = engineSoundParent ? engineSoundParent.get() : transform();
        if (Engine::GameObject* go = Engine::Instantiate(prefab, parent, false)) {
            go->transform()->SetLocalPosition(Engine::Vector3::zero());
            go->transform()->SetLocalRotation(Engine::Quaternion::identity());
            go->transform()->SetLocalScale(Engine::Vector3::one());
            if (EngineSound* sound = go->GetComponent<EngineSound>()) {
                _currentSound = sound;
                sound->SetMasterVolume(_currentVolume);
                sound->OnAudioSourceCreated.Add(
                    Engine::Delegate<void(Engine::AudioSource*)>(this, &CarEngine::OnSoundSourceCreated));
                sound->OnAudioSourceDestroyed.Add(
                    Engine::Delegate<void(Engine::AudioSource*)>(this, &CarEngine::OnSoundSourceDestroyed));
            } else {
                // A prefab without an EngineSound component is of no use here, so its instance is
                // removed again.
                Engine::Object::Destroy(go);
            }
        }
    }
    // Carries a running preview over to the new sound; otherwise this switches the new sound off
    // until StartEngine activates it.
    SetSoundPreviewActive(_previewing);
    _currentSoundId = id;
}

// The flag is kept even when there is no sound yet, because SetSound reads it after creating one.
void CarEngine::SetSoundPreviewActive(bool active) {
    _previewing = active;
    if (EngineSound* sound = _currentSound.get()) {
        sound->SetEngineSpeed(active ? kPreviewRpm : 0.0f);
        sound->SetGasPressed(false);
        sound->gameObject()->SetActive(active);
    }
}

void CarEngine::OnSoundSourceCreated(Engine::AudioSource* source) {
    if (SoundManager* manager = SoundManager::Instance()) manager->RegisterEngineAudioSource(source);
}

void CarEngine::OnSoundSourceDestroyed(Engine::AudioSource* source) {
    if (SoundManager* manager = SoundManager::Instance()) manager->UnRegisterEngineAudioSource(source);
}

Engine::Routine CarEngine::PlayStartWaveSound() {
    co_yield Engine::Wait::NextFrame();
    if (!_currentSound || startRevvingSounds.empty()) co_return;
    // This reference is held across the waits, so startRevvingSounds must not be changed while the
    // routine runs.
    const StartRevvingSound& revving =
        startRevvingSounds[static_cast<size_t>(std::clamp(_revvingIndex, 0, static_cast<int>(startRevvingSounds.size()) - 1))];
    // Measured in real time, so a slowed or paused game clock does not stretch the revving.
    float start = Engine::Time::realtimeSinceStartup();
    _rpm = kPreviewRpm;
    _gas = true;
    PassToSound();
    for (;;) {
        const float elapsed = Engine::Time::realtimeSinceStartup() - start;
        if (elapsed >= prepareDuration) break;
        // With the default blips, a quarter of the way through prepareDuration the curve reads 0.7
        // and the rpm is 5600.
        _rpm = revving.rpmCurve.Evaluate(prepareDuration > 0.0f ? Engine::Mathf::Clamp01(elapsed / prepareDuration) : 1.0f) *
               kRevvingRpm;
        PassToSound();
        co_yield Engine::Wait::NextFrame();
    }
    while (!_started)
        co_yield Engine::Wait::NextFrame();
    start = Engine::Time::realtimeSinceStartup();
    for (;;) {
        const float elapsed = Engine::Time::realtimeSinceStartup() - start;
        if (elapsed >= revving.afterPrepareDuration) break;
        // Toward the rpm the driving takes over with, so it goes on without a jump.
        const float target = RpmFor(_gear == 0 ? idleRpm : lowRpm);
        _rpm += (target - _rpm) * Engine::Mathf::Clamp01(elapsed / revving.afterPrepareDuration);
        PassToSound();
        co_yield Engine::Wait::NextFrame();
    }
    _driving = true;
}

void CarEngine::Awake() {
    RaceFlow::OnCountdownStarted.Add(Engine::Delegate<void()>(this, &CarEngine::OnCountdownStarted));
    RaceFlow::OnGameStart.Add(Engine::Delegate<void()>(this, &CarEngine::OnGameStart));
    RaceFlow::OnGameOver.Add(Engine::Delegate<void()>(this, &CarEngine::OnGameOver));
}

void CarEngine::OnDestroy() {
    RaceFlow::OnCountdownStarted.Remove(Engine::Delegate<void()>(this, &CarEngine::OnCountdownStarted));
    RaceFlow::OnGameStart.Remove(Engine::Delegate<void()>(this, &CarEngine::OnGameStart));
    RaceFlow::OnGameOver.Remove(Engine::Delegate<void()>(this, &CarEngine::OnGameOver));
}

void CarEngine::OnCountdownStarted() {
    const int variants = static_cast<int>(startRevvingSounds.size());
    // The upper bound is exclusive, so each variant can be picked; with none, index 0 is passed
    // and the routine ends early.
    StartEngine(variants > 0 ? Engine::Random::Range(0, variants) : 0);
}

void CarEngine::OnGameStart() {
    // Makes the time since the last shift infinite, so no gear change counts as in progress until
    // the first real one.
    _gearChangeTime = -std::numeric_limits<float>::infinity();
    _started = true;
    _driving = true;
    // From here Update sets the rpm, and a routine still running would overwrite it.
    StopRoutine(kStartWave);
}

void CarEngine::Update() {
    PlayerCar* car = Car();
    if (!_driving || !car || _speedLimits.empty()) return;
    // In the air the last gear is kept, so a jump causes no shifts.
    if (car->AllGrounded()) _gear = CalculateCurrentGear();
    // Only upshifts backfire, and not while boosting. The test needs the gear of the previous
    // update, so _prevGear is not renewed until further down.
    if (_prevGear < _gear && car->BoostingFactor() <= 0.0f) {
        car->PlayExhaustFire();
        if (SoundManager* sound = SoundManager::Instance())
            sound->Play(SoundManager::Sound::Backfire, engineSoundParent ? engineSoundParent.get() : transform());
    }
    const float now = Engine::Time::time();
    if (_gear == _prevGear) {
        // Stays true for shiftDuration after the latest change; another shift within that time
        // restarts the period.
        _gearChanging = now - _gearChangeTime < shiftDuration;
    } else {
        _gearChanging = true;
        _gearChangeTime = now;
    }
    _prevGear = _gear;
    _rpm = RpmFor(_gear == 0 ? idleRpm : lowRpm);
    // A throttle of exactly 0 counts as gas pressed; only negative values release it.
    _gas = car->Throttle() >= 0.0f;
    PassToSound();
}

} // namespace Game
