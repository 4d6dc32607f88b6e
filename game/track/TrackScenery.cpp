/*
 * Gives a roadside object its mesh, materials and collider when Awake runs, from the kind and
 * color set by then. Meshes are cached per kind and materials per kind and colour in
 * function-local statics, so they outlive the objects that use them. The part lists in MeshOf and
 * the material lists in MaterialsOf run in step: material n paints part n, so a part added,
 * removed or moved in one list needs the same change in the other.
 */
#include "game/track/TrackScenery.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/math/Matrix4x4.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <map>
#include <memory>
#include <vector>

namespace Game {

using Engine::Mesh;
using Engine::PrimitiveType;
using Engine::Vector3;

namespace {

struct Part {
    PrimitiveType primitive;
    Vector3 position;
    Vector3 size;
};

// One sub-mesh per part; the meshes of a kind are made once and shared by every copy.
std::shared_ptr<Mesh> Build(const std::vector<Part>& parts) {
    std::vector<Engine::CombineInstance> instances;
    for (const Part& part : parts)
        instances.push_back({Mesh::GetPrimitive(part.primitive),
                             Engine::Matrix4x4::TRS(part.position, Engine::Quaternion::identity(), part.size), 0});
    auto mesh = std::make_shared<Mesh>();
    // The first flag keeps the parts as separate sub-meshes so that each can take its own
    // material; the second applies the matrices built above.
    mesh->CombineMeshes(instances, false, true);
    return mesh;
}

const std::shared_ptr<Mesh>& MeshOf(TrackScenery::Kind kind) {
    static std::map<TrackScenery::Kind, std::shared_ptr<Mesh>> meshes;
    // Indexing inserts a null entry for a new kind, and that null is what sends the first call on
    // to build. References into a std::map survive later inserts, so the returned one stays valid.
    auto& mesh = meshes[kind];
    if (mesh) return mesh;
    switch (kind) {
    case TrackScenery::Kind::Tree:
        // Trunk (the cylinder is 2 m high about its centre), then two crowns.
        mesh = Build({{PrimitiveType::Cylinder, {0, 1.5f, 0}, {0.4f, 1.5f, 0.4f}},
                      {PrimitiveType::Sphere, {0, 4.4f, 0}, {3.2f, 3.6f, 3.2f}},
                      {PrimitiveType::Sphere, {0, 6.2f, 0}, {2.2f, 2.4f, 2.2f}}});
        break;
    case TrackScenery::Kind::Board:
        mesh = Build({{PrimitiveType::Cube, {-1.8f, 1.5f, 0}, {0.2f, 3.0f, 0.2f}},
                      {PrimitiveType::Cube, {1.8f, 1.5f, 0}, {0.2f, 3.0f, 0.2f}},
                      {PrimitiveType::Cube, {0, 3.8f, 0}, {4.6f, 2.2f, 0.2f}}});
        break;
    case TrackScenery::Kind::LampPost:
        // The y scale of 3.5 makes a 7 m post. The arm runs from the post to x = -1.6, and the
        // lamp sits around its far end.
        mesh = Build({{PrimitiveType::Cylinder, {0, 3.5f, 0}, {0.18f, 3.5f, 0.18f}},
                      {PrimitiveType::Cube, {-0.8f, 6.95f, 0}, {1.6f, 0.12f, 0.12f}},
                      {PrimitiveType::Cube, {-1.5f, 6.85f, 0}, {0.7f, 0.14f, 0.32f}}});
        break;
    }
    return mesh;
}

std::shared_ptr<Engine::Material> Lit(const Engine::Color& color, const Engine::Color& emission = {0, 0, 0, 1}) {
    auto material = Engine::Material::Create("Engine/Lit");
    material->SetColor(color);
    material->SetColor("_EmissionColor", emission);
    return material;
}

// Shared materials per kind and colour, so that thousands of copies draw with a few materials.
std::vector<std::shared_ptr<Engine::Material>> MaterialsOf(TrackScenery::Kind kind, const Engine::Color& color) {
    static std::map<std::tuple<int, float, float, float>, std::vector<std::shared_ptr<Engine::Material>>> cache;
    // A new key gets an empty list, which marks it as not made yet.
    auto& materials = cache[{static_cast<int>(kind), color.r, color.g, color.b}];
    if (!materials.empty()) return materials;
    const Engine::Color bark{0.36f, 0.25f, 0.16f, 1}, metal{0.55f, 0.57f, 0.6f, 1};
    switch (kind) {
    case TrackScenery::Kind::Tree:
        materials = {Lit(bark), Lit(color), Lit(color)};
        break;
    case TrackScenery::Kind::Board:
        // The panel emits a quarter of its colour, so a red of 0.4 glows at 0.1; the lamp of a
        // post emits its full colour.
        materials = {Lit(metal), Lit(metal), Lit(color, color * 0.25f)};
        break;
    case TrackScenery::Kind::LampPost:
        materials = {Lit(metal), Lit(metal), Lit(color, color)};
        break;
    }
    return materials;
}

} // namespace

void TrackScenery::Awake() {
    Engine::GameObject* go = gameObject();
    auto* filter = go->GetComponent<Engine::MeshFilter>();
    if (!filter) filter = go->AddComponent<Engine::MeshFilter>();
    filter->SetSharedMesh(MeshOf(kind));
    auto* renderer = go->GetComponent<Engine::MeshRenderer>();
    if (!renderer) renderer = go->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterials(MaterialsOf(kind, color));
    // A collider already on the object keeps its own size. The boxes of trees and posts cover just
    // the trunk or the post, leaving crown, arm and lamp without collision.
    if (!go->GetComponent<Engine::BoxCollider>()) {
        auto* box = go->AddComponent<Engine::BoxCollider>();
        switch (kind) {
        case Kind::Tree:
            box->SetCenter({0, 1.5f, 0});
            box->SetSize({0.4f, 3.0f, 0.4f});
            break;
        case Kind::Board:
            // The height reaches the panel's top, 3.8 + 2.2 / 2 = 4.9, and the width spans the
            // outer faces of the legs, 2 * (1.8 + 0.1) = 3.8.
            box->SetCenter({0, 2.45f, 0});
            box->SetSize({3.8f, 4.9f, 0.2f});
            break;
        case Kind::LampPost:
            box->SetCenter({0, 3.5f, 0});
            box->SetSize({0.18f, 7.0f, 0.18f});
            break;
        }
    }
}

ENGINE_REFLECT_ENUM(TrackScenery::Kind, "Game.TrackScenery+Kind", VALUE(Tree), VALUE(Board), VALUE(LampPost));
ENGINE_REFLECT_BASES(TrackScenery, "Game.TrackScenery", BASES(Engine::Component), FIELD(kind), FIELD(color));

} // namespace Game
