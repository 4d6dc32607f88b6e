/*
 * Moves a weapon head between a resting and a smashing pose and deals damage on contact. While no
 * target is held, Update lets Idle ease the head home and look for one; a find starts the Smash
 * routine, which then writes the pose until it drops the target. Contacts arrive separately in
 * OnTriggerEnter, and the list of struck bodies, emptied as a swing ends, stops a second blow to
 * the same body.
 */
#include "game/vehicles/Hammer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/race/sound/SoundManager.h"
#include "game/track/Layers.h"
#include "game/vehicles/Enemy.h"
#include "game/vehicles/PlayerCar.h"

#include <algorithm>

namespace Game {

namespace {
void PlayCrash(Engine::Transform* parent) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Play(SoundManager::Sound::Crash, parent);
}
} // namespace

void Hammer::Awake() {
    Weapon::Awake();
    for (Engine::Transform* t = transform(); t && !_rigid; t = t->parent())
        _rigid = t->gameObject()->GetComponent<Engine::Rigidbody>();
    Engine::Transform* trans = transform();
    // Rest lies below the parent's origin by the scaled handle length: 3.5 at scale 1 gives y =
    // -3.5. The smash height is the vehicle body's own height in the parent's space, or 0 without
    // a body or parent.
    _idlePosition = {0.0f, -handleLength * trans->localScale().y, 0.0f};
    float h = 0.0f;
    if (_rigid && trans->parent()) h = trans->parent()->InverseTransformPoint(_rigid->position()).y;
    _smashPosition = {0.0f, h, 0.0f};
    trans->SetLocalPosition(_idlePosition);
    _position = _idlePosition;
}

void Hammer::ResetStatus() {
    _target.Reset();
    _smashedTargets.clear();
}

void Hammer::Idle() {
    const float dt = Engine::Time::deltaTime();
    // The clamp keeps a long frame from overshooting; at 0.02 s the head covers 14% of what is
    // left.
    _position += (_idlePosition - _position) * Engine::Mathf::Clamp(7.0f * dt, 0.0f, 1.0f);
    _rotation = Engine::Quaternion::Slerp(_rotation, Engine::Quaternion::identity(), 7.0f * dt);
    _target = DetectTarget();
    if (_target) StartRoutine("Smash", Smash());
}

void Hammer::Update() {
    if (!_target) Idle();
    const float span = _smashPosition.y - _idlePosition.y;
    // The stroke as a fraction, from rest at 0 to full reach at 1: halfway between -3.5 and 0
    // gives 0.5. The floor of 0.01 keeps the handle's scale above zero, also when both heights are
    // equal.
    const float s = std::max(0.01f, span != 0.0f ? (_position.y - _idlePosition.y) / span : 0.0f);
    // Back at rest, the side is forgotten, so the next swing chooses it from the target instead of
    // alternating.
    if (!_target && s <= 0.02f && _smashSign != 0) _smashSign = 0;
    Engine::Transform* trans = transform();
    trans->SetLocalPosition(_position);
    trans->SetLocalRotation(_rotation);
    if (handle) handle->SetLocalScale({1.0f, s, 1.0f});
}

Engine::Routine Hammer::Smash() {
    float tau = 0.0f;
    int side = -_smashSign;
    if (_smashSign == 0) {
        Engine::Transform* parent = transform()->parent();
        const Engine::Vector3 at = _target ? _target->position() : transform()->position();
        const float x = parent ? parent->InverseTransformPoint(at).x : at.x;
        side = x >= 0.0f ? 1 : -1;
    }
    _smashSign = side;
    const Engine::Quaternion swing = Engine::Quaternion::AngleAxis(static_cast<float>(side) * 90.0f, Engine::Vector3::forward());
    while (tau < 0.2f) {
        const float f = Engine::Mathf::Clamp(tau / 0.2f, 0.0f, 1.0f);
        _position += (_smashPosition - _position) * f;
        _rotation = Engine::Quaternion::Slerp(_rotation, swing, tau / 0.2f);
        tau += Engine::Time::deltaTime();
        co_yield Engine::Wait::NextFrame();
    }
    // tau runs on from the first phase, so at an interval of 0.5 the head is half unwound at 0.35
    // s. An interval of 0.2 or less skips this loop and its division.
    while (tau < interval) {
        _rotation = Engine::Quaternion::Slerp(swing, Engine::Quaternion::identity(), (tau - 0.2f) / (interval - 0.2f));
        tau += Engine::Time::deltaTime();
        co_yield Engine::Wait::NextFrame();
    }
    _target.Reset();
    _smashedTargets.clear();
}

bool Hammer::Smashed(const Engine::Rigidbody* body) const {
    return std::any_of(_smashedTargets.begin(), _smashedTargets.end(),
                       [body](const auto& smashed) { return smashed.get() == body; });
}

void Hammer::OnTriggerEnter(Engine::Collider* other) {
    if (!other || other->isTrigger()) return;
    Engine::Rigidbody* body = other->attachedRigidbody();
    if (!body || Smashed(body)) return;
    const int layer = other->gameObject()->layer();
    PlayerCar* car = PlayerCar::Instance();
    if (layer == Layers::Enemy()) {
        Enemy* enemy = Enemy::Get(body->gameObject());
        if (!enemy) return;
        // Halves go to the even number: 2.5 becomes 2, 3.5 becomes 4. Without a player car the
        // blow is 0.
        const float blow = Engine::Mathf::RoundHalfToEven(damageFactor * static_cast<float>(car ? car->MeleeAttack() : 0));
        const Engine::Vector3 velocity = car && car->rigid ? car->rigid->velocity() : Engine::Vector3::zero();
        enemy->Damage(enemy->transform()->position(), velocity, blow, true, true);
        PlayCrash(enemy->transform());
        _smashedTargets.emplace_back(body);
    } else if (layer == Layers::Player()) {
        if (car) {
            car->Damage(damage);
            PlayCrash(car->transform());
        }
        _smashedTargets.emplace_back(body);
    }
}

ENGINE_REFLECT_BASES(Hammer, "Game.Hammer", BASES(Weapon), FIELD(interval), FIELD(handleLength), FIELD(handle));

} // namespace Game
