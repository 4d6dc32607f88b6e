#pragma once
// Puts a group of free physics objects (the parent and its direct children) back where they stood,
// at rest, at every countdown.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Engine {
class Rigidbody;
}

namespace Game {

class ElementReset final : public Engine::Component {
public:
    struct ElementData {
        Engine::Ref<Engine::Transform> _trans;
        Engine::Ref<Engine::Rigidbody> _rigid;
        // The pose is kept under each object's parent, so a group in a track segment that is hidden
        // and shown again returns to its place in the segment.
        Engine::Quaternion _rotation = Engine::Quaternion::identity();
        Engine::Vector3 _position = Engine::Vector3::zero();
        Engine::Vector3 _scale = Engine::Vector3::one();
    };

    void ResetPositions();
    const std::vector<ElementData>& Elements() const { return _elements; }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    std::vector<ElementData> _elements;
};

} // namespace Game
