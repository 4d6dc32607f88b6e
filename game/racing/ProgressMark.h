#pragma once
// A mark laid along the road; the marks' lap order tells how far each car has come.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

#include <limits>

namespace Game {

class ProgressMark final : public Engine::Component {
public:
    // Passing near the mark moves the player car's reset point to it.
    bool resettable = true;
    float resettableDistance = 10.0f;
    // Left out of the count of automatic marks (road-side camera).
    bool manual = false;
    // Position in lap order; negative: the sibling index in the parent.
    int index = -1;

    int Index();
    Engine::Transform* Trans();
    Engine::Vector3 Position();

protected:
    void OnTriggerEnter(Engine::Collider* other) override;
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    Engine::Ref<Engine::Transform> _trans;
    int _index = std::numeric_limits<int>::min();
};

} // namespace Game
