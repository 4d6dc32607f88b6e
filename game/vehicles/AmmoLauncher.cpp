/*
 * Fires pooled projectiles in magazines of `capacity` shots. Each Update looks for a target, turns
 * the barrel towards it and then either fires, waits out the interval or reloads, all steered by
 * the rounds left and the time of the last shot. Fire takes a projectile from its template's pool,
 * sets damage, layer and scale, and prepares it for a spot on the track or for the target's body.
 * Awake claims enough copies for the magazines that can be out at once, and OnDestroy gives the
 * claim back.
 */
#include "game/vehicles/AmmoLauncher.h"

#include "engine/core/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/Layers.h"
#include "game/racing/MapInfo.h"
#include "game/track/SplineTrack.h"
#include "game/vehicles/Ammo.h"
#include "game/vehicles/Enemy.h"
#include "game/vehicles/PlayerCar.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace Game {

void AmmoLauncher::Awake() {
    Weapon::Awake();
    _barrel = barrel ? barrel.get() : transform();
    _parent = _barrel->parent();
    // The rest rotation. UpdateRotation builds each turn on it, so turns do not add up from frame
    // to frame.
    _rotation = _barrel->localRotation();
    // Template and count are remembered so that OnDestroy returns exactly what was claimed, even
    // if the public fields have changed since.
    _reservedAmmo = ammo;
    _reserved = capacity;
    // Has to come before LongestFlight, which knows a flight time only from copies already made.
    Ammo::Reserve(_reservedAmmo, _reserved);
    // Shots that outlive the reload: a magazine starts while the last one's are still out.
    const int magazines = MagazinesInFlight(Ammo::LongestFlight(_reservedAmmo));
    if (magazines > 1) {
        Ammo::Reserve(_reservedAmmo, capacity * (magazines - 1));
        _reserved = capacity * magazines;
    }
    if (indicator && range > 0.0f) {
        Engine::Transform* beam = indicator->transform();
        Engine::Vector3 scale = beam->localScale();
        scale.z = range;
        beam->SetLocalScale(scale);
    }
}

// Example: capacity 5, interval 0.5, reload 2 and flight 5 give a span of 2 and a period of 4. The
// second magazine starts 2 s after the last shot, before that shot is back; the third would start
// after 6 s, so the answer is 2.
int AmmoLauncher::MagazinesInFlight(float flight) const {
    // A magazine's shots are all back by its last shot plus `flight`; the next magazine starts a reload
    // after that last shot, and each later one at least a reload and a magazine's firing later still.
    constexpr int kMost = 4;
    const float span = static_cast<float>(std::max(capacity - 1, 0)) * std::max(interval, 0.0f);
    const float period = std::max(reloadTime, 0.0f) + span;
    // An unknown flight time counts as one magazine.
    if (flight <= 0.0f || capacity <= 0) return 1;
    // With no time between magazines the count would have no bound, so the cap is used.
    if (period <= 0.0f) return kMost;
    int magazines = 1;
    while (magazines < kMost && static_cast<float>(magazines) * period - span < flight) ++magazines;
    return magazines;
}

void AmmoLauncher::OnDestroy() {
    Ammo::Unreserve(_reservedAmmo, _reserved);
    Weapon::OnDestroy();
}

void AmmoLauncher::SetActivated(bool activated) {
    Weapon::SetActivated(activated);
    // The next shot picks a new track target. Rounds left and reload time are not touched, so
    // switching the weapon does not refill it.
    _trackTarget = nullptr;
    _trackDistance = 0.0f;
    UpdateIndicator();
}

void AmmoLauncher::ResetStatus() {
    _restCount = capacity;
    _trackTarget = nullptr;
    _trackDistance = 0.0f;
    // Zero lets the first shot go as soon as the game time exceeds the interval.
    _launchTime = 0.0f;
    UpdateIndicator();
}

float AmmoLauncher::GetTrackDistance() {
    if (trackTargetOrigin) return trackTargetOrigin->GetTrackDistance();
    PlayerCar* car = PlayerCar::Instance();
    return car ? car->GetTrackDistance() : 0.0f;
}

void AmmoLauncher::UpdateIndicator() {
    if (!indicator) return;
    // An enemy's indicator shows whenever the launcher is enabled. Otherwise it needs an
    // indication time, a round left and a target.
    const bool show = enabled() && (owner == WeaponOwner::Enemy || (indication > 0.0f && _restCount >= 1 && _target));
    indicator->SetEnabled(show);
}

void AmmoLauncher::UpdateRotation() {
    if (!_target || !_parent) return;
    const Engine::Vector3 b = _barrel->position();
    const Engine::Vector3 t = _target->worldCenterOfMass();
    const Engine::Vector3 up = _parent->up();
    Engine::Vector3 forward = _parent->forward();
    Engine::Vector3 toTarget = t - b;
    // Both directions are flattened onto the parent's plane so that only the sideways angle
    // counts; a vanishing up vector would give no plane.
    if (up.magnitude() >= Engine::Mathf::Epsilon) {
        forward = Engine::Vector3::ProjectOnPlane(forward, up);
        toTarget = Engine::Vector3::ProjectOnPlane(toTarget, up);
    }
    const float a = Engine::Vector3::SignedAngle(forward, toTarget, up);
    // The limit is measured from the parent's forward direction, not per frame: with `angleDelta`
    // 30 a target at 50 degrees gives 30, and one at -10 gives -10.
    const float turn = Engine::Mathf::Clamp(a, -angleDelta, angleDelta);
    _barrel->SetLocalRotation(Engine::Quaternion::AngleAxis(turn, Engine::Vector3::up()) * _rotation);
}

void AmmoLauncher::Update() {
    _target = DetectTarget();
    // Only a full magazine waits for a target. Once begun, it is fired to the end even if the
    // target is lost.
    if (_restCount == capacity && !_target) {
        UpdateIndicator();
        return;
    }
    UpdateRotation();
    const float now = Engine::Time::time();
    if (_restCount < 1) {
        if (now - _launchTime > reloadTime) {
            _trackTarget = nullptr;
            _originIndex = 0;
            _restCount = capacity;
            // Set ahead of now to leave time for the warning. With reload 2, indication 1 and
            // interval 0.2, a last shot at 10 s refills just after 12 s and fires again just after
            // 13.2 s.
            _launchTime = now + indication;
        }
    } else if (now - _launchTime > interval) {
        Fire();
    }
    UpdateIndicator();
}

void AmmoLauncher::Fire() {
    Ammo* shot = Ammo::GetFrom(ammo);
    // No round is spent, so the next Update tries again.
    if (!shot) return;
    const bool player = owner == WeaponOwner::Player;
    if (player) {
        PlayerCar* car = PlayerCar::Instance();
        shot->damage = damageFactor * static_cast<float>(car ? car->RangedAttack() : 0);
    } else {
        shot->damage = damage;
    }
    const int layer = player ? Layers::PlayerAmmo() : Layers::EnemyAmmo();
    // A negative layer leaves the projectile on the layer it has.
    if (layer >= 0) shot->SetLayer(layer);
    shot->SetScale(ammoScale);
    Engine::Transform* muzzle = _barrel;
    if (!origins.empty()) {
        // Shots go through the origins in turn, and a reload starts again at the first. An empty
        // slot falls back to the barrel.
        muzzle = origins[static_cast<size_t>(_originIndex)].get();
        _originIndex = (_originIndex + 1) % static_cast<int>(origins.size());
        if (!muzzle) muzzle = _barrel;
    }
    bool prepared = false;
    if (!trackTargets.empty()) {
        // Picked on the first shot and kept until the reload along with the track distance, so the
        // whole magazine lands in one pattern that does not move on with the player car.
        if (!_trackTarget) {
            _trackTarget = &trackTargets[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(trackTargets.size())))];
            _trackDistance = GetTrackDistance();
        }
        const MapInfo* map = MapInfo::Loaded();
        if (!_trackTarget->offsets.empty() && map) {
            // Rounds already fired choose the offset: with capacity 6, 4 left and 3 offsets, the
            // third is used; two shots later it wraps to the first. Its z runs along the track, x
            // and y across it.
            const size_t k = static_cast<size_t>(capacity - _restCount) % _trackTarget->offsets.size();
            const Engine::Vector3 o = _trackTarget->offsets[k];
            if (auto point = map->GetRacePoint(o.z + _trackDistance)) {
                const Engine::Vector3 position = point->LocalToWorld({o.x, o.y, 0.0f});
                const Engine::Quaternion rotation = Engine::Quaternion::Euler(_trackTarget->rotation) * point->rotation;
                shot->Prepare(muzzle, position, rotation);
                prepared = true;
            }
        }
    }
    // The fallback when there are no track targets, no offsets, no loaded map or no race point at
    // that distance. The target may be null here.
    if (!prepared) shot->Prepare(muzzle, _target.get());
    // True only for a magazine's first shot, so there is one log line per magazine; it has to be
    // tested before the count drops.
    if (_restCount == capacity) {
        const Enemy* carrier = player ? nullptr : Enemy::Get(gameObject());
        // Written in place: a shot allocates nothing.
        char line[256];
        std::snprintf(line, sizeof line, "%s%s fires %s%s%s", carrier ? "Enemy " : "The player car",
                      carrier ? carrier->gameObject()->name().c_str() : "", gameObject()->name().c_str(),
                      _target ? " at " : "", _target ? _target->gameObject()->name().c_str() : "");
        Engine::Debug::Log(line);
    }
    _restCount -= 1;
    // Starts the wait for the next shot or, after the last round, the reload.
    _launchTime = Engine::Time::time();
}

ENGINE_REFLECT(AmmoLauncher::TrackTarget, "Game.AmmoLauncher+TrackTarget", FIELD(offsets), FIELD(rotation));
ENGINE_REFLECT_BASES(AmmoLauncher, "Game.AmmoLauncher", BASES(Weapon), FIELD(ammo), FIELD(barrel), FIELD(origins),
                     FIELD(indicator), FIELD(indication), FIELD(angleDelta), FIELD(interval), FIELD(capacity),
                     FIELD(reloadTime), FIELD(ammoScale), FIELD(trackTargetOrigin), FIELD(trackTargets));

} // namespace Game
