/*
 * Starts, extends and ends one boost that all boosters share through static state. Entry changes
 * the car's velocity and speed and restarts the timer; the boost then ends by time in Update, by
 * leaving the last booster, or by a car reset.
 */
#include "game/racing/Booster.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/vehicles/PlayerCar.h"

namespace Game {

void Booster::Awake() {
    StuntTrigger::Awake();
    TileTexture();
}

void Booster::OnTriggerEnter(Engine::Collider* other) {
    if (!IsPlayer(other)) return;
    StuntTrigger::OnTriggerEnter(other);
    ++_totalContacts;
    // A second collider of the car in the same booster boosts nothing more.
    if (contacts > 1) return;
    PlayerCar* player = Car();
    if (player) {
        if (forward != Engine::Vector3::zero()) {
            _forceBoosting = true;
            player->SetVelocity(transform()->TransformDirection(forward) * player->Velocity().magnitude());
        }
        player->SetSpeed(player->CurrentSpeed() + speedGrowth);
    }
    // Entering a second booster during a boost only restarts the timer and takes over its growths;
    // the car is not told to start again.
    if (!_boosting) {
        _boosting = true;
        if (player) player->StartBoosting(false, 3.0f);
    }
    _startTime = Engine::Time::time();
    _duration = duration;
    _currentMaxSpeedGrowth = maxSpeedGrowth;
    _currentAccelerationGrowth = accelerationGrowth;
    RaceEventManager::Trigger(RaceEvent::Type::UseBooster, RaceEvent::State::Complete);
}

void Booster::OnTriggerExit(Engine::Collider* other) {
    if (!IsPlayer(other)) return;
    StuntTrigger::OnTriggerExit(other);
    --_totalContacts;
    // Only a boost with duration 0 ends on leaving; a timed one is left to Update.
    if (_boosting && _duration <= 0.0f && _totalContacts <= 0) Stop();
}

void Booster::Update() {
    if (_startTime > 0.0f && _duration > 0.0f && Engine::Time::time() - _startTime > _duration) Stop();
}

void Booster::OnCarReset() {
    StuntTrigger::OnCarReset();
    Stop();
}

void Booster::Stop() {
    _boosting = _forceBoosting = false;
    _totalContacts = 0;
    // Zero times also switch off the timer check in every other booster.
    _startTime = _duration = 0.0f;
    if (PlayerCar* player = Car()) player->StopBoosting(false);
}

// Unlike Stop, this clears the growths and does not touch the car.
void Booster::ResetState() {
    _boosting = _forceBoosting = false;
    _currentAccelerationGrowth = _currentMaxSpeedGrowth = 0.0f;
    _totalContacts = 0;
    _startTime = _duration = 0.0f;
}

ENGINE_REFLECT_BASES(Booster, "Game.Booster", BASES(StuntTrigger), FIELD(duration), FIELD(speedGrowth),
                     FIELD(accelerationGrowth), FIELD(maxSpeedGrowth), FIELD(forward));

} // namespace Game
