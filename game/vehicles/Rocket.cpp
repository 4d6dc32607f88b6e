/*
 * Flies a shot in two stages, a climb and a dive onto a marker. Prepare lays the marker on the
 * target and starts the climb; the timed Launch then moves the rocket behind the marker and sends
 * it through. A hit on the player or an enemy, or the timeout, leads to Destroy, which schedules
 * Recycle. Prepare and Recycle both cancel the timed calls, so none carries over into the next
 * shot.
 */
#include "game/vehicles/Rocket.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicles/CombatFeedback.h"

namespace Game {

namespace {
constexpr float kClimb = 0.5f; // seconds from the shot to the dive onto the marker
} // namespace

void Rocket::Prepare() {
    Ammo::Prepare(); // the model stays hidden and the colliders off while it climbs
    if (indicator) {
        // Detached so that the marker stays on the target while the rocket climbs away.
        indicator->SetParent(nullptr, true);
        indicator->SetPositionAndRotation(TargetPosition(),
                                          TargetRotation() * Engine::Quaternion::AngleAxis(90.0f, Engine::Vector3::right()));
        indicator->gameObject()->SetActive(true);
    }
    if (rigid) {
        rigid->SetIsKinematic(false);
        rigid->SetVelocity(transform()->forward() * speed);
    }
    if (smoke) smoke->Play();
    CombatFeedback::PlayAttached(CombatFeedback::Sound::Missile, transform());
    CancelInvoke("Launch");
    CancelInvoke("Destroy");
    CancelInvoke("Recycle");
    Invoke("Launch", [this] { Launch(); }, kClimb);
}

void Rocket::Launch() {
    Ammo::Launch();
    if (!indicator) return;
    const Engine::Vector3 v = indicator->forward() * speed;
    // Starts half a second of flight short of the marker: at speed 80 that is 40 m.
    const Engine::Vector3 from = indicator->position() - v * 0.5f;
    transform()->SetPositionAndRotation(from, indicator->rotation());
    if (rigid) {
        rigid->SetPosition(from);
        rigid->SetRotation(indicator->rotation());
        rigid->SetVelocity(v);
    }
    Invoke("Destroy", [this] { Destroy(); }, timeout);
}

void Rocket::OnHit(const Hit& /*hit*/) {
    if (indicator) indicator->gameObject()->SetActive(false);
}

void Rocket::OnHitPlayer(const Hit& hit) {
    Ammo::OnHitPlayer(hit);
    Destroy();
}

void Rocket::OnHitEnemy(const Hit& hit, Enemy* enemy) {
    Ammo::OnHitEnemy(hit, enemy);
    Destroy();
}

// Other obstacles only halt the rocket; the Destroy timed in Launch still brings the explosion.
void Rocket::OnHitOthers(const Hit& hit) {
    OnHit(hit);
    if (smoke) smoke->Stop();
    if (rigid) rigid->SetIsKinematic(true);
}

void Rocket::Destroy() {
    Ammo::Destroy();
    if (smoke) smoke->Stop();
    if (explosion) explosion->Play();
    // Waits for the explosion to play out; without one the delay is 0.
    Invoke("Recycle", [this] { Recycle(); }, explosion ? explosion->main().duration : 0.0f);
    CombatFeedback::PlayAt(CombatFeedback::Sound::Explosion, transform()->position());
}

void Rocket::Recycle() {
    Ammo::Recycle();
    if (indicator) indicator->SetParent(transform(), true);
    CancelInvoke("Launch");
    CancelInvoke("Destroy");
    CancelInvoke("Recycle");
}

float Rocket::FlightTime() const {
    // With a timeout of 3 and an explosion of 1.5 this gives 5 s, the length of a flight that hits
    // nothing.
    return kClimb + timeout + (explosion ? explosion->main().duration : 0.0f);
}

ENGINE_REFLECT_BASES(Rocket, "Game.Rocket", BASES(Ammo), FIELD(speed), FIELD(timeout), FIELD(indicator), FIELD(smoke),
                     FIELD(explosion));

} // namespace Game
