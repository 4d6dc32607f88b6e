#pragma once

#include "engine/core/Component.h"

#include <string>

namespace Game {

// Gives its object's mesh filter one of the engine's primitive meshes when it wakes, so that simple
// scene props (a stand, a ground plane) need no mesh file.
class PrimitiveMesh final : public Engine::Component {
public:
    // "Sphere", "Capsule", "Cylinder", "Cube", "Plane" or "Quad"; another name is logged and a cube used.
    std::string primitive = "Cube";

protected:
    void Awake() override;
};

} // namespace Game
