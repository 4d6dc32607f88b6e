/*
 * Turns the reflected shape name into a shared engine mesh when the component wakes. Awake makes
 * sure the object has a mesh filter, resolves the name through Shape and falls back to a cube
 * after logging an error, so the filter is given its mesh at one place for both outcomes. Shape is
 * static and keeps no state, so it can be asked without a component.
 */
#include "game/core/helpers/PrimitiveMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include <array>
#include <utility>

namespace Game {

ENGINE_REFLECT_BASES(PrimitiveMesh, "Game.PrimitiveMesh", BASES(Engine::Component), FIELD(primitive));

std::shared_ptr<Engine::Mesh> PrimitiveMesh::Shape(std::string_view name) {
    using Engine::PrimitiveType;
    static constexpr std::array<std::pair<std::string_view, PrimitiveType>, 6> kinds{{
        {"Sphere", PrimitiveType::Sphere},
        {"Capsule", PrimitiveType::Capsule},
        {"Cylinder", PrimitiveType::Cylinder},
        {"Cube", PrimitiveType::Cube},
        {"Plane", PrimitiveType::Plane},
        {"Quad", PrimitiveType::Quad},
    }};
    // The comparison is exact and case-sensitive: "Cube" matches, while "cube" runs through the
    // table and ends at null.
    for (const auto& [kindName, kind] : kinds)
        if (kindName == name) return Engine::Mesh::GetPrimitive(kind);
    return nullptr;
}

void PrimitiveMesh::Awake() {
    auto* filter = gameObject()->GetComponent<Engine::MeshFilter>();
    if (filter == nullptr) filter = gameObject()->AddComponent<Engine::MeshFilter>();
    std::shared_ptr<Engine::Mesh> mesh = Shape(primitive);
    if (!mesh) {
        // Named with its root, so that the prefab or scene to mend can be found.
        const Engine::Transform* root = transform()->root();
        // An object "Stand" somewhere under the root "Shop" is reported as "Shop/Stand", with the
        // levels between left out; a root object gives just its own name.
        const std::string where = root != transform() ? root->gameObject()->name() + "/" + gameObject()->name()
                                                      : gameObject()->name();
        Engine::Debug::LogError("Game.PrimitiveMesh on '" + where + "': no primitive shape '" + primitive +
                                "' (Sphere, Capsule, Cylinder, Cube, Plane or Quad); a cube stands in");
        mesh = Engine::Mesh::GetPrimitive(Engine::PrimitiveType::Cube);
    }
    filter->SetSharedMesh(std::move(mesh));
}

} // namespace Game
