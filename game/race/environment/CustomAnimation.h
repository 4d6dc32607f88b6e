#pragma once
// A prop that starts moving when the player car drives into its trigger, after an optional delay and
// optionally appearing only then; it moves with a fixed or eased velocity and spins its rotors. Each
// countdown start puts it back where it was.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

#include <string_view>
#include <vector>

namespace Engine {
class Collider;
class GameObject;
class Transform;
} // namespace Engine

namespace Game {

class CustomAnimation final : public Engine::Component {
public:
    enum class MoveMode { World = 0, Local = 1 };
    enum class VelocityMode { Acceleration = 0, Constant = 1 };
    static constexpr std::string_view EnableName = "Enable";

    std::vector<Engine::Ref<Engine::Transform>> rotors; // spun about their own up axis
    Engine::Ref<Engine::GameObject> animatedObject;     // own object when not set
    Engine::Vector3 velocity;                            // m/s
    float rotorSpeed = 0.0f;                             // degrees per second
    MoveMode moveMode = MoveMode::World;
    VelocityMode velocityMode = VelocityMode::Acceleration;
    float delay = 0.0f;
    bool showOnAnimStart = false;
    bool active = false;

    Engine::GameObject* AnimatedObject();
    Engine::Transform* AnimatedTransform();
    void CountdownStarted();
    void Enable();
    const Engine::Vector3& CurrentVelocity() const { return _currentVelocity; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider* other) override;

private:
    Engine::Ref<Engine::Transform> _animatedTransform;
    Engine::Vector3 _currentVelocity;
    Engine::Vector3 _defaultPosition;
    bool _defaultState = false;
    bool _subscribed = false;
};

} // namespace Game
