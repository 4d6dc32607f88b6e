#include "game/core/helpers/PrimitiveMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Debug.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include <array>
#include <utility>

namespace Game {

ENGINE_REFLECT_BASES(PrimitiveMesh, "Game.PrimitiveMesh", BASES(Engine::Component), FIELD(primitive));

void PrimitiveMesh::Awake() {
    auto* filter = gameObject()->GetComponent<Engine::MeshFilter>();
    if (filter == nullptr) filter = gameObject()->AddComponent<Engine::MeshFilter>();
    using Engine::PrimitiveType;
    static constexpr std::array<std::pair<std::string_view, PrimitiveType>, 6> kinds{{
        {"Sphere", PrimitiveType::Sphere},
        {"Capsule", PrimitiveType::Capsule},
        {"Cylinder", PrimitiveType::Cylinder},
        {"Cube", PrimitiveType::Cube},
        {"Plane", PrimitiveType::Plane},
        {"Quad", PrimitiveType::Quad},
    }};
    PrimitiveType type = PrimitiveType::Cube;
    bool known = false;
    for (const auto& [name, kind] : kinds)
        if (name == primitive) {
            type = kind;
            known = true;
        }
    if (!known) Engine::Debug::LogWarning("No primitive mesh '" + primitive + "': a cube is used");
    filter->SetSharedMesh(Engine::Mesh::GetPrimitive(type));
}

} // namespace Game
