#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class Mesh;
}

namespace Game {

// Gives its object's mesh filter one of the engine's primitive meshes when it wakes, so that simple
// scene props (a stand, a ground plane) need no mesh file.
class PrimitiveMesh final : public Engine::Component {
public:
    // "Sphere", "Capsule", "Cylinder", "Cube", "Plane" or "Quad"; another name is logged as an error
    // and a cube stands in.
    std::string primitive = "Cube";

    // The engine's mesh of the shape of that name; null for a name that is none of them.
    static std::shared_ptr<Engine::Mesh> Shape(std::string_view name);

protected:
    void Awake() override;
};

} // namespace Game
