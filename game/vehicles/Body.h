#pragma once
// The loaded body of the player car: its size and its wheels. Until the car bodies are built there is
// one body for every car model: the body already under the car's body parent, or a plain one made
// there with four wheels.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Engine {
class Collider;
class Transform;
class WheelCollider;
} // namespace Engine

namespace Game {

class Body final : public Engine::Component {
public:
    // Width, height and length of the body, metres.
    Engine::Vector3 size{1.9f, 1.4f, 4.2f};
    // In the body's wheel order: front left, front right, rear left, rear right.
    std::vector<Engine::Ref<Engine::WheelCollider>> wheels;

    // The body of car model `id` under `parent`, on `layer`.
    static Body* Load(int id, int layer, Engine::Transform* parent);

    // How many wheels touched the ground at the last physics step.
    int GroundedCount() const;
    // The collider under the wheel at the last physics step; null in the air.
    Engine::Collider* GroundCollider(size_t wheel) const;
    // The mean ground normal under the grounded wheels; world up with every wheel in the air.
    Engine::Vector3 GroundNormal() const;
    // The velocity of the moving ground under the wheels; zero on still ground.
    Engine::Vector3 GroundVelocity() const;

protected:
    void Awake() override;
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    void MakeWheels();
};

} // namespace Game
