#pragma once
// A holder giving cached access to its transform and to the first camera among its children.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Camera;
class Transform;
} // namespace Engine

namespace Game {

class CameraAdjustment final : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> trans;
    Engine::Ref<Engine::Camera> cam;

    Engine::Transform* Trans();
    Engine::Camera* Cam();

protected:
    bool ReceivesFrameCallbacks() const override { return false; }
};

} // namespace Game
