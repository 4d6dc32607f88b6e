#pragma once
// Keeps a flare on the line from the camera towards the point where this component was placed, just inside
// the gameplay camera's far plane.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Camera;
class Transform;
} // namespace Engine

namespace Game {

class FlarePositioner final : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> flare;

    static Engine::Camera* Camera();
    static Engine::Transform* CameraTransform();

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Vector3 _targetPosition;
};

} // namespace Game
