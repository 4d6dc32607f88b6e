#pragma once
// A barrier that swings beside the player car while the car is in its zone (or on a marked ground)
// and the wall lies ahead: it keeps to one side of the car and is down whenever the car drives away.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace Game {

class DynamicWallZone;
class PlayerCar;

class DynamicWall final : public Engine::Component {
public:
    enum class DynamicWallType { Left = 0, Right = 1 };

    // The side of the car the wall keeps to.
    DynamicWallType type = DynamicWallType::Left;
    // The wall object, which carries a collider.
    Engine::Ref<Engine::Transform> wall;
    Engine::Ref<DynamicWallZone> effectiveZone;
    // The wall's length (its local z scale while placed).
    float maxLength = 50.0f;
    // Sideways distance of the wall's target point from the car.
    float offsetX = 1.5f;
    // Distance of the target point ahead of or behind the car.
    float offsetZ = 2.8f;
    // Limits of the wall's turn, degrees.
    float minAngle = -180.0f;
    float maxAngle = 180.0f;

    void OnZoneStay();
    void OnZoneExit();
    // Turns the wall so that it points from the target point away through its pivot.
    void UpdateWall(const Engine::Vector3& targetPos);
    // The vector with its y set to 0.
    static Engine::Vector3 Flatten(Engine::Vector3 dir) {
        dir.y = 0.0f;
        return dir;
    }

    // The wall's collider is on (the wall is up).
    bool WallUp() const;
    // Where the last placement aimed the wall.
    const Engine::Vector3& LastTarget() const { return _lastTarget; }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    PlayerCar* Car();

    Engine::Ref<PlayerCar> _car;
    Engine::Ref<Engine::Collider> _collider;
    Engine::Vector3 _lastTarget = Engine::Vector3::zero();
};

} // namespace Game
