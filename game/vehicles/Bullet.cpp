#include "game/vehicles/Bullet.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicles/CombatFeedback.h"

namespace Game {

namespace {
constexpr float kFlight = 1.0f; // seconds from launch back to the pool when it hits nothing
} // namespace

void Bullet::Prepare() {
    Ammo::Prepare();
    CancelInvoke("Recycle");
    Launch();
}

void Bullet::Launch() {
    Ammo::Launch();
    // Local to world with rotation and scale: a launcher's ammo scale also scales the speed.
    if (rigid) rigid->SetVelocity(transform()->TransformVector(velocity));
    CombatFeedback::PlayAt(CombatFeedback::Sound::Shoot, transform()->position());
    // Its burst is emitted this frame, before the next physics step moves the bullet off the muzzle;
    // restarted, so a flash still fading does not swallow the next.
    if (flash) {
        flash->Stop(true, Engine::ParticleSystemStopBehavior::StopEmitting);
        flash->Play();
    }
    Invoke("Recycle", [this] { Recycle(); }, kFlight);
}

void Bullet::OnHit(const Hit& hit) {
    if (impact) {
        Engine::Transform* effect = impact->transform();
        effect->SetPosition(hit.point);
        if (hit.impulse.sqrMagnitude() > 0.0f) effect->SetRotation(Engine::Quaternion::LookRotation(hit.impulse));
        impact->Play();
    }
    Destroy();
}

void Bullet::Destroy() {
    Ammo::Destroy();
    CancelInvoke("Recycle");
    Invoke("Recycle", [this] { Recycle(); }, impact ? impact->main().duration : 0.0f);
}

float Bullet::FlightTime() const {
    // A hit just before the flight ends still plays its impact.
    return kFlight + (impact ? impact->main().duration : 0.0f);
}

ENGINE_REFLECT_BASES(Bullet, "Game.Bullet", BASES(Ammo), FIELD(velocity), FIELD(impact), FIELD(flash));

} // namespace Game
