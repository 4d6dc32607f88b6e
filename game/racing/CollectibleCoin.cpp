/*
 * Spins a coin, draws it to the car under the shared magnet and counts it when the car touches it.
 * _updating gates Update: it follows the model's visibility, and a coin the magnet has taken keeps
 * running unseen. The race events are subscribed from Awake to OnDestroy, so a coin deactivated by
 * pick-up or game over still hears the next countdown and returns to its starting state. The
 * magnet's end time and the coin count are static and serve all coins.
 */
#include "game/racing/CollectibleCoin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "game/core/RaceFlow.h"
#include "game/race/sound/SoundManager.h"
#include "game/track/Layers.h"
#include "game/track/VisibilityWatcher.h"
#include "game/vehicles/PlayerCar.h"

namespace Game {

namespace {
constexpr float kSpinSpeed = 200.0f; // degrees per second
}

void CollectibleCoin::AddMagnetTime(float time) {
    const float now = Engine::Time::time();
    // Called with 5 at time 100 while off, the magnet ends at 105; called again with 5 at 102, it
    // ends at 110.
    if (_magnetTime < now)
        _magnetTime = now + time;
    else
        _magnetTime += time;
}

void CollectibleCoin::Awake() {
    _trans = transform();
    _position = _trans->localPosition();
    if (model)
        model->OnVisibilityChange.Add(Engine::Delegate<void()>(this, &CollectibleCoin::OnVisibilityChange));
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &CollectibleCoin::OnCountdownStart));
    RaceFlow::OnGameOver.Add(Engine::Delegate<void()>(this, &CollectibleCoin::OnGameOver));
    _updating = ModelVisible();
}

void CollectibleCoin::OnDestroy() {
    if (model)
        model->OnVisibilityChange.Remove(
            Engine::Delegate<void()>(this, &CollectibleCoin::OnVisibilityChange));
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &CollectibleCoin::OnCountdownStart));
    RaceFlow::OnGameOver.Remove(Engine::Delegate<void()>(this, &CollectibleCoin::OnGameOver));
}

bool CollectibleCoin::ModelVisible() const {
    // A coin without a model watcher has nothing to tell it when it is unseen: it always runs.
    return !model || model->Visible();
}

void CollectibleCoin::OnCountdownStart() {
    _angle = 0.0f;
    _magnetizedTime = 0.0f;
    _magnetTime = 0.0f;
    _trans->SetLocalPosition(_position);
    _trans->SetLocalScale(Engine::Vector3::one());
    if (model) model->transform()->SetLocalRotation(Engine::Quaternion::identity());
    _updating = ModelVisible();
    _collectedAmount = 0;
    gameObject()->SetActive(true);
}

void CollectibleCoin::OnGameOver() {
    gameObject()->SetActive(false);
}

void CollectibleCoin::OnVisibilityChange() {
    _updating = ModelVisible() || Magnetized();
}

void CollectibleCoin::Update() {
    if (!_updating) return;
    _angle -= kSpinSpeed * Engine::Time::deltaTime();
    if (model)
        model->transform()->SetLocalRotation(Engine::Quaternion::AngleAxis(_angle, Engine::Vector3::up()));
    const float now = Engine::Time::time();
    if (!(now <= _magnetTime)) return;
    PlayerCar* car = PlayerCar::Instance();
    if (!car) return;
    const Engine::Vector3 coin = _trans->position();
    const Engine::Vector3 target = car->Trans()->position();
    if (!Magnetized()) {
        // The squared distance is compared with 30 * 30 = 900, which spares the square root. The
        // flight itself begins on a later update.
        if ((target - coin).sqrMagnitude() < MagnetRange * MagnetRange) _magnetizedTime = now;
        return;
    }
    // t rises from 0 to 1 over the second after capture and is applied to the gap that remains
    // each frame, so the pull strengthens: at 0.25 s a frame closes a quarter of the gap, and from
    // 1 s on the coin is placed at the car's position.
    const float t = Engine::Mathf::Clamp01(now - _magnetizedTime);
    _trans->SetPosition(coin + (target - coin) * t);
    _trans->SetLocalScale(Engine::Vector3::Lerp(_trans->localScale(), Engine::Vector3::one() * 0.5f, t));
}

void CollectibleCoin::OnTriggerEnter(Engine::Collider* other) {
    if (!other || other->gameObject()->layer() != Layers::Player()) return;
    gameObject()->SetActive(false);
    if (SoundManager* sound = SoundManager::Instance()) sound->Play2D(SoundManager::Sound::CollectCoin, 1.0f, 1.0f, 0.0f);
    ++_collectedAmount;
}

ENGINE_REFLECT_BASES(CollectibleCoin, "Game.CollectibleCoin", BASES(Engine::Component), FIELD(model));

} // namespace Game
