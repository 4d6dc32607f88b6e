/*
 * Places a wall beside the player car in answer to its zone's events. Each OnStay picks a target
 * point near the car, turns the wall about its pivot to point away from that target, and switches
 * its collider on. Leaving the zone, or moving away from the wall, switches the collider off.
 */
#include "game/racing/DynamicWall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "game/racing/DynamicWallZone.h"
#include "game/vehicles/PlayerCar.h"

#include <cmath>

namespace Game {

void DynamicWall::Awake() {
    if (wall) _collider = wall->gameObject()->GetComponentInChildren<Engine::Collider>(true);
    // The wall starts down, so nothing can hit it before the first OnStay.
    if (_collider) _collider->SetEnabled(false);
    _car = PlayerCar::Instance();
    if (effectiveZone) {
        effectiveZone->OnStay.Add(Engine::Delegate<void()>(this, &DynamicWall::OnZoneStay));
        effectiveZone->OnExit.Add(Engine::Delegate<void()>(this, &DynamicWall::OnZoneExit));
    }
}

void DynamicWall::OnDestroy() {
    if (effectiveZone) {
        effectiveZone->OnStay.Remove(Engine::Delegate<void()>(this, &DynamicWall::OnZoneStay));
        effectiveZone->OnExit.Remove(Engine::Delegate<void()>(this, &DynamicWall::OnZoneExit));
    }
}

PlayerCar* DynamicWall::Car() {
    // The car may come after the wall (the map scene loads beside the game's scene).
    if (!_car) _car = PlayerCar::Instance();
    return _car.get();
}

bool DynamicWall::WallUp() const {
    return _collider && _collider->enabled();
}

void DynamicWall::OnZoneStay() {
    PlayerCar* car = Car();
    if (!car || !wall) return;
    Engine::Transform* trans = car->Trans();
    const Engine::Vector3 p = trans->position();
    const Engine::Vector3 f = Flatten(trans->forward());
    const Engine::Vector3 r = Flatten(trans->right());
    const Engine::Vector3 v = car->Velocity();
    const Engine::Vector3 w = wall->position();
    // A car at rest gives 0, not a negative value, so the wall stays up for it.
    if (Engine::Vector3::Dot(w - p, v) < 0.0f) {
        // The wall lies behind the direction of travel.
        if (_collider) _collider->SetEnabled(false);
        return;
    }
    // Signed angle on the ground from the car's nose to the wall's pivot; its sign chooses between
    // the front and rear point below.
    const float alpha = Engine::Vector3::SignedAngle(f, w - p, Engine::Vector3::up());
    const Engine::Vector3 front = p + f * offsetZ;
    const Engine::Vector3 rear = p - f * offsetZ;
    // The pivot is behind the nose although the car moves towards it, as in a slide or in reverse,
    // so the sideways offset changes sides.
    const bool beside = std::fabs(alpha) > 90.0f;
    Engine::Vector3 target;
    if (type == DynamicWallType::Left) {
        // With the car at the origin facing z and its right along x, alpha 20 gives the target
        // (-1.5, 0, 2.8) and alpha -20 gives (-1.5, 0, -2.8).
        const Engine::Vector3 base = alpha <= 0.0f ? rear : front;
        target = beside ? base + r * offsetX : base - r * offsetX;
    } else {
        const Engine::Vector3 base = alpha <= 0.0f ? front : rear;
        target = beside ? base - r * offsetX : base + r * offsetX;
    }
    // The wall is turned before its collider goes on, so it does not come up in its previous pose.
    UpdateWall(target);
    if (_collider) _collider->SetEnabled(true);
}

void DynamicWall::UpdateWall(const Engine::Vector3& targetPos) {
    if (!wall) return;
    _lastTarget = targetPos;
    // The direction is taken into this component's space because the turn is written as a local
    // rotation and the limits are measured from local forward.
    const Engine::Vector3 d = transform()->InverseTransformDirection(Flatten(wall->position() - targetPos));
    const float beta = Engine::Mathf::Clamp(
        Engine::Vector3::SignedAngle(d, Engine::Vector3::forward(), Engine::Vector3::up()), minAngle,
        maxAngle);
    Engine::Vector3 scale = wall->localScale();
    scale.z = maxLength;
    wall->SetLocalScale(scale);
    // beta runs from the direction to forward, so the turn from forward to the direction is its
    // negative: beta -30 gives a turn of 30 degrees.
    wall->SetLocalRotation(Engine::Quaternion::AngleAxis(-beta, Engine::Vector3::up()));
}

void DynamicWall::OnZoneExit() {
    if (_collider) _collider->SetEnabled(false);
}

ENGINE_REFLECT_ENUM(DynamicWall::DynamicWallType, "Game.DynamicWall+DynamicWallType", VALUE(Left),
                    VALUE(Right));
ENGINE_REFLECT_BASES(DynamicWall, "Game.DynamicWall", BASES(Engine::Component), FIELD(type), FIELD(wall),
                     FIELD(effectiveZone), FIELD(maxLength), FIELD(offsetX), FIELD(offsetZ), FIELD(minAngle),
                     FIELD(maxAngle));

} // namespace Game
