#pragma once
// Reports, when it is created, which scene it was created in (a probe for scene loading).
#include "engine/core/Component.h"

namespace Game {

class SceneTester final : public Engine::Component {
protected:
    void Awake() override;
    bool ReceivesFrameCallbacks() const override { return false; }
};

} // namespace Game
