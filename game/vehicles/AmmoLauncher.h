#pragma once
// A weapon that fires projectiles from a magazine: at the target it detects, or onto points laid out
// along the track. It starts a magazine only at a target, and once it has fired it empties the
// magazine, aimed or not; then it reloads.
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/vehicles/Weapon.h"

#include <memory>
#include <vector>

namespace Engine {
class MeshRenderer;
class Prefab;
} // namespace Engine

namespace Game {

class Enemy;

class AmmoLauncher : public Weapon {
public:
    // A pattern of shots along the track: x and y sideways and up in the track point's frame, z the
    // extra distance along the track; `rotation` turns each shot (Euler degrees).
    struct TrackTarget {
        std::vector<Engine::Vector3> offsets;
        Engine::Vector3 rotation = Engine::Vector3::zero();
    };

    std::shared_ptr<Engine::Prefab> ammo;
    Engine::Ref<Engine::Transform> barrel; // turns towards the target; the weapon itself when unset
    std::vector<Engine::Ref<Engine::Transform>> origins; // muzzles used in turn
    Engine::Ref<Engine::MeshRenderer> indicator;         // an aiming beam stretched to the range
    float indication = 0.0f;  // extra wait before the first shot after a reload, seconds
    float angleDelta = 0.0f;  // how far the barrel turns from rest, degrees each way
    float interval = 0.1f;    // seconds between shots
    int capacity = 10;        // shots per magazine
    float reloadTime = 2.0f;  // seconds from the last shot of a magazine to the refill
    Engine::Vector3 ammoScale = Engine::Vector3::one();
    Engine::Ref<Enemy> trackTargetOrigin; // whose track distance places track targets; the player car when unset
    std::vector<TrackTarget> trackTargets;

    void SetActivated(bool activated) override;
    void ResetStatus() override;
    float GetTrackDistance();
    void UpdateIndicator();

    int RestCount() const { return _restCount; }
    Engine::Rigidbody* Target() const { return _target.get(); }
    Engine::Transform* BarrelTrans() const { return _barrel; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void UpdateRotation();
    void Fire();
    // How many magazines can have shots out at once, for shots out `flight` seconds at most.
    int MagazinesInFlight(float flight) const;

    Engine::Transform* _parent = nullptr;
    Engine::Transform* _barrel = nullptr;
    Engine::Quaternion _rotation = Engine::Quaternion::identity();
    int _originIndex = 0;
    int _restCount = 0;
    float _launchTime = 0.0f;
    Engine::Ref<Engine::Rigidbody> _target;
    float _trackDistance = 0.0f;
    const TrackTarget* _trackTarget = nullptr;
    std::shared_ptr<Engine::Prefab> _reservedAmmo; // the pool claim made when it woke
    int _reserved = 0;
};

} // namespace Game
