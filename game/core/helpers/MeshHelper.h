#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Game {

// Marks the origin point the authoring tools use for a mesh; no behaviour in the game.
class MeshHelper final : public Engine::Component {
public:
    Engine::Vector3 originPoint;
};

} // namespace Game
