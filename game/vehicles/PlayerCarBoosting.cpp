// The player car's boosts: the nitro and the track's boosters each have a factor, 1 while the boost runs
// and fading to 0 when it stops; the driving model adds their growths times these factors to the
// acceleration and the top speed. A boost lights the exhaust flame and plays the boost sound.
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/race/sound/SoundManager.h"
#include "game/racing/Booster.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/NitroManager.h"
#include "game/vehicles/PlayerCar.h"

namespace Game {

namespace {

constexpr const char* kNitroFade = "NitroBoostFade";
constexpr const char* kBoosterFade = "BoosterBoostFade";
constexpr const char* kStopExhaustFire = "StopExhaustFire";

} // namespace

void PlayerCar::StartBoosting(bool nitro, float size, std::optional<Engine::Color> color) {
    CancelInvoke(kStopExhaustFire);
    if (Body* body = CurrentBody()) {
        if (color)
            body->PlayExhaustFire(size, *color);
        else
            body->PlayExhaustFire(size);
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBoosting(transform());
    OnBoost.Invoke();
    if (_inAir && !_speedyJumping) {
        _speedyJumping = true;
        RaceEventManager::Trigger(RaceEvent::Type::SpeedyJump, RaceEvent::State::Start);
    }
    if (nitro) {
        _nitroFactor = 1.0f;
        _nitroCountering = _drifting || _sliding;
        StopRoutine(kNitroFade);
    } else {
        _boosterFactor = 1.0f;
        StopRoutine(kBoosterFade);
    }
}

void PlayerCar::StopBoosting(bool nitro) {
    if (nitro) {
        if (_nitroFactor < 1.0f) return;
        _nitroCountering = false;
    } else if (_boosterFactor < 1.0f) {
        return;
    }
    const char* name = nitro ? kNitroFade : kBoosterFade;
    StopRoutine(name);
    if (gameObject()->activeInHierarchy()) {
        StartRoutine(name, StopBoostingRoutine(nitro));
    } else {
        (nitro ? _nitroFactor : _boosterFactor) = 0.0f;
    }
}

Engine::Routine PlayerCar::StopBoostingRoutine(bool nitro) {
    float& factor = nitro ? _nitroFactor : _boosterFactor;
    const float start = Engine::Time::time();
    for (float elapsed = 0.0f; elapsed < stopBoostingDuration; elapsed = Engine::Time::time() - start) {
        factor = 1.0f - Engine::Mathf::Clamp01(elapsed / stopBoostingDuration);
        co_yield Engine::Wait::NextFrame();
    }
    factor = 0.0f;
    // The flame and the sound go with the last source.
    if (NitroManager::InUse() || Booster::Boosting()) co_return;
    if (Body* body = CurrentBody()) body->StopExhaustFire();
    if (SoundManager* sound = SoundManager::Instance()) sound->StopBoosting();
}

void PlayerCar::StopBoostingImmediately() {
    _nitroFactor = 0.0f;
    _boosterFactor = 0.0f;
    StopRoutine(kNitroFade);
    StopRoutine(kBoosterFade);
    if (Body* body = CurrentBody()) body->StopExhaustFire();
    if (SoundManager* sound = SoundManager::Instance()) sound->StopBoostingImmediately();
}

void PlayerCar::PlayExhaustFire() {
    ++_exhaustFires;
    if (Body* body = CurrentBody()) body->PlayExhaustFire(1.0f);
    CancelInvoke(kStopExhaustFire);
    Invoke(kStopExhaustFire, [this] { StopExhaustFire(); }, 0.25f);
}

void PlayerCar::StopExhaustFire() {
    if (NitroManager::InUse()) return;
    if (Body* body = CurrentBody()) body->StopExhaustFire();
}

void PlayerCar::SetExhaustFireColor(const Engine::Color& color) {
    if (Body* body = CurrentBody()) body->SetExhaustFireColor(color);
}

} // namespace Game
