/*
 * Takes a missile through its life: easing to a launch pose, flying under physics, exploding and
 * being recycled. Update performs the first stage and calls Launch on arrival; a hit or the timer
 * from Launch leads to Destroy, which schedules Recycle.
 */
#include "game/vehicles/Missile.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicles/CombatFeedback.h"

namespace Game {

void Missile::Prepare() {
    Ammo::Prepare();
    SetActive(true);
    // Timers from an earlier flight must not end this one.
    CancelInvoke("Destroy");
    CancelInvoke("Recycle");
}

void Missile::Update() {
    if (CurrentState() != State::Preparing) return;
    Engine::Transform* t = transform();
    // The eased approach covers a fraction of the rest each frame and would not quite arrive, so
    // within a distance of 1 the pose is snapped.
    if ((t->position() - TargetPosition()).sqrMagnitude() > 1.0f) {
        const float f = Engine::Mathf::Clamp(7.0f * Engine::Time::deltaTime(), 0.0f, 1.0f);
        t->SetPositionAndRotation(Engine::Vector3::Lerp(t->position(), TargetPosition(), f),
                                  Engine::Quaternion::Lerp(t->rotation(), TargetRotation(), f));
    } else {
        t->SetPositionAndRotation(TargetPosition(), TargetRotation());
        if (rigid) {
            // The body is placed too, so that physics starts the flight from the launch pose.
            rigid->SetPosition(TargetPosition());
            rigid->SetRotation(TargetRotation());
        }
        Launch();
    }
}

void Missile::Launch() {
    Ammo::Launch();
    if (rigid) {
        rigid->SetUseGravity(false);
        rigid->SetIsKinematic(false);
        rigid->SetVelocity(transform()->forward() * speed);
    }
    if (smoke) smoke->Play();
    CombatFeedback::PlayAttached(CombatFeedback::Sound::Missile, transform());
    Invoke("Destroy", [this] { Destroy(); }, timeout);
}

void Missile::OnHit(const Hit& /*hit*/) {
    Destroy();
}

void Missile::Destroy() {
    Ammo::Destroy();
    if (smoke) smoke->Stop();
    if (explosion) explosion->Play();
    // Waiting for the explosion's duration lets the effect play out before the missile is
    // recycled; without an effect the delay is 0.
    Invoke("Recycle", [this] { Recycle(); }, explosion ? explosion->main().duration : 0.0f);
    CombatFeedback::PlayAt(CombatFeedback::Sound::Explosion, transform()->position());
}

void Missile::Recycle() {
    Ammo::Recycle();
    CancelInvoke("Launch");
    CancelInvoke("Destroy");
    CancelInvoke("Recycle");
}

ENGINE_REFLECT_BASES(Missile, "Game.Missile", BASES(Ammo), FIELD(speed), FIELD(timeout), FIELD(smoke),
                     FIELD(explosion));

} // namespace Game
