#pragma once

#include "engine/core/Component.h"

namespace Game {

// Shows its object only in builds that set `active` in the scene.
class ReleaseDependent final : public Engine::Component {
public:
    bool active = false;

protected:
    void Awake() override;
};

} // namespace Game
