#pragma once
// A camera rig that jumps between authored viewpoints every 2 seconds of game time and drifts slowly
// along its own axes in between.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Engine {
class Transform;
}

namespace Game {

class CameraRework final : public Engine::Component {
public:
    struct Setup {
        Engine::Ref<Engine::Transform> transform; // position, rotation and local scale are copied from it
        Engine::Vector3 move = Engine::Vector3::zero(); // metres per second along right, up and forward
    };

    std::vector<Setup> setups;

    const Setup& CurrentSetup() const { return setups[static_cast<size_t>(_index)]; }
    int Index() const { return _index; }

protected:
    void LateUpdate() override;

private:
    float _tick = -1.0f;
    int _index = 0;
};

} // namespace Game
