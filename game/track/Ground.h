#pragma once
// Marks a surface object (and every collider at or below it) as one kind of ground. The cars look the
// ground under each wheel up by its collider every physics step, and take the kind's off-road factor.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/track/GroundType.h"

#include <unordered_map>

namespace Engine {
class Collider;
class Rigidbody;
} // namespace Engine

namespace Game {

class Ground final : public Engine::Component {
public:
    GroundType type = GroundType::Normal;

    // The ground registered for the collider; null for a collider without one and for null.
    static Ground* Get(const Engine::Collider* collider);
    // How much the kind slows a car off the road: Sand 0.5, Snow 0.7, Ice 1.0, and 0 for every other kind.
    static float GetOffRoadFactor(GroundType type);
    static const std::unordered_map<GroundType, float>& OffRoadFactors();
    // Grounds registered so far, by collider.
    static size_t RegisteredCount();

    // The rigid body on the object or above it, for surfaces that move; null on still ground.
    Engine::Rigidbody* Rigid() const { return _rigid.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    Engine::Ref<Engine::Rigidbody> _rigid;
};

} // namespace Game
