/*
 * Builds a car's look from a visual profile: the chosen parts are merged into one body mesh and
 * one wheel mesh, and colours and decal go to two painters. UpdateCar is the centre: it stores the
 * profile, rebuilds meshes, then paints, then raises OnUpdate. The AddMesh overloads gather parts
 * in a shared list that CombineMeshes turns into a mesh and empties, so one group must be finished
 * before the next begins. The colour and decal setters act on the painters without touching the
 * profile. A separate helper at the end cuts one sub-mesh out of a mesh.
 */
#include "game/garage/CarCustomizer.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture.h"
#include "game/core/RaceFlow.h"
#include "game/garage/SetMaterialPropertyBlock.h"
#include "game/garage/VisualSystem.h"

#include <unordered_map>

namespace Game {

ENGINE_REFLECT(CarCustomizer::CustomizableConfig, "Game.CarCustomizer+CustomizableConfig", FIELD(body), FIELD(interior),
               FIELD(frontBumpers), FIELD(rearBumpers), FIELD(skirts), FIELD(hoods), FIELD(spoilers), FIELD(rims),
               FIELD(tires), FIELD(brakes), FIELD(decals), FIELD(bodyColors), FIELD(rimColors), FIELD(wheelScale));
ENGINE_REFLECT_BASES(CarCustomizer, "Game.CarCustomizer", BASES(Engine::Component), FIELD(carId), FIELD(body),
                     FIELD(interior), FIELD(bumperFront), FIELD(bumperRear), FIELD(skirtLeft), FIELD(skirtRight),
                     FIELD(hood), FIELD(spoiler), FIELD(wheelFl), FIELD(wheelFr), FIELD(wheelRl), FIELD(wheelRr),
                     FIELD(wheelsPainter), FIELD(carPainter), FIELD(customizableConfig));

// Tells how many choices a slot offers. Tires and brakes have lists too but no case here, since
// UpdateMeshes takes their entry 0 for any profile.
int CarCustomizer::CustomizableConfig::Count(VisualType type) const {
    auto size = [](const auto& list) { return static_cast<int>(list.size()); };
    switch (type) {
    case VisualType::BodyColor: return size(bodyColors);
    case VisualType::BumperFront: return size(frontBumpers);
    case VisualType::BumperRear: return size(rearBumpers);
    case VisualType::Skirts: return size(skirts);
    case VisualType::Hood: return size(hoods);
    case VisualType::Spoiler: return size(spoilers);
    case VisualType::Rims: return size(rims);
    case VisualType::RimsColor: return size(rimColors);
    case VisualType::Decal: return size(decals);
    }
    // Reached by a type without a case above, which then offers no choices.
    return 0;
}

namespace {

// Entry `index` of a colour list; the first entry for an index outside it, white for an empty list.
Engine::Color ColorAt(const std::vector<Engine::Color>& colors, int index) {
    if (colors.empty()) return Engine::Color::white();
    // With three colours, index 2 gives the last one, while 3 or -1 gives the first.
    return index >= 0 && index < static_cast<int>(colors.size()) ? colors[static_cast<std::size_t>(index)]
                                                                   : colors.front();
}

// Reads the local transform, so the matrix is relative to the placement's direct parent and leaves
// out transforms further up. A missing placement puts the part at the origin, unscaled.
Engine::Matrix4x4 PlacementMatrix(const Engine::Transform* placement) {
    if (!placement) return Engine::Matrix4x4::identity();
    return Engine::Matrix4x4::TRS(placement->localPosition(), placement->localRotation(), placement->localScale());
}

// An empty path means the car has no such part; AddMesh then drops the null.
std::shared_ptr<Engine::Mesh> LoadMesh(const std::string& path) {
    return path.empty() ? nullptr : Engine::Resources::Load<Engine::Mesh>(path);
}

} // namespace

void CarCustomizer::Awake() {
    // Without the game manager (tools, a lone body) a body wears a look of zeros.
    if (!_profile) _profile = RaceFlow::HasManager() ? VisualSystem::GetProfile(carId) : std::make_shared<VisualProfile>();
    // Null makes UpdateCar use the profile held now, be it the one just fetched or one given
    // before Awake. If none was found, it falls back to a default profile.
    UpdateCar(nullptr);
}

// The reference may refer to the held profile, so it should not be kept across an UpdateCar, which
// can replace that profile.
const VisualProfile& CarCustomizer::Profile() const {
    static const VisualProfile none;
    return _profile ? *_profile : none;
}

// Null redraws the current profile. The profile is shared, not copied, so changes made to it by
// another holder show at the next update. Listeners are told last, when meshes and paints are both
// done.
void CarCustomizer::UpdateCar(std::shared_ptr<VisualProfile> profile) {
    if (!profile) profile = _profile ? _profile : std::make_shared<VisualProfile>();
    _profile = std::move(profile);
    UpdateMeshes(*_profile);
    UpdatePaints(*_profile);
    OnUpdate.Invoke();
}

// Merges in two rounds over the same list, body first and wheels second. Without a body placement
// an error is logged and the wheels are still built.
void CarCustomizer::UpdateMeshes(const VisualProfile& profile) {
    _meshesToCombine.clear();
    const CustomizableConfig& config = customizableConfig;
    if (!body) {
        Engine::Debug::LogError("Body placement not assigned");
    } else {
        // The shell goes in untransformed and so sets the space in which the other parts are
        // placed.
        AddMesh(Engine::Matrix4x4::identity(), LoadMesh(config.body));
        AddMesh(interior.get(), LoadMesh(config.interior));
        AddMesh(bumperFront.get(), LoadObject<Engine::Mesh>(&config.frontBumpers, profile.bumperFrontIndex));
        AddMesh(bumperRear.get(), LoadObject<Engine::Mesh>(&config.rearBumpers, profile.bumperRearIndex));
        // One skirt mesh serves both sides and is added twice with different placements.
        const std::shared_ptr<Engine::Mesh> skirt = LoadObject<Engine::Mesh>(&config.skirts, profile.skirtIndex);
        AddMesh(skirtLeft.get(), skirt);
        AddMesh(skirtRight.get(), skirt);
        AddMesh(hood.get(), LoadObject<Engine::Mesh>(&config.hoods, profile.hoodIndex));
        AddMesh(spoiler.get(), LoadObject<Engine::Mesh>(&config.spoilers, profile.spoilerIndex));
        std::shared_ptr<Engine::Mesh> combined = CombineMeshes();
        // The merged mesh is newly made, so naming it does not rename a loaded part.
        combined->SetName(gameObject()->name() + "Body");
        AssignMesh(body.get(), combined);
    }
    AddMesh(LoadObject<Engine::Mesh>(&config.rims, profile.rimIndex), config.wheelScale);
    AddMesh(LoadObject<Engine::Mesh>(&config.tires, 0), config.wheelScale);
    AddMesh(LoadObject<Engine::Mesh>(&config.brakes, 0), config.wheelScale);
    std::shared_ptr<Engine::Mesh> wheels = CombineMeshes();
    wheels->SetName(gameObject()->name() + "Wheel");
    // The four wheels share one mesh, so a change to it would show on each of them.
    for (Engine::MeshFilter* filter : {wheelFl.get(), wheelFr.get(), wheelRl.get(), wheelRr.get()})
        AssignMesh(filter, wheels);
    // Comes after the new meshes are assigned and the gathering list is empty, when this object no
    // longer holds the source parts.
    Engine::Resources::UnloadUnusedAssets();
}

void CarCustomizer::UpdatePaints(const VisualProfile& profile) {
    if (SetMaterialPropertyBlock* painter = carPainter.get()) {
        painter->SetColor(ColorAt(customizableConfig.bodyColors, profile.bodyColorIndex));
        painter->SetDecal(LoadObject<Engine::Texture>(&customizableConfig.decals, profile.decalIndex));
        // Applied once, after both colour and decal have been set.
        painter->ApplyPropertyBlock();
    }
    if (SetMaterialPropertyBlock* painter = wheelsPainter.get()) {
        painter->SetColor(ColorAt(customizableConfig.rimColors, profile.rimColorIndex));
        painter->ApplyPropertyBlock();
    }
}

// Changes the painter alone: the profile keeps its index, so the next UpdateCar brings the
// profile's colour back.
void CarCustomizer::SetBodyColor(const Engine::Color& color) {
    if (!carPainter) return;
    carPainter->SetColor(color);
    carPainter->ApplyPropertyBlock();
}

Engine::Color CarCustomizer::GetBodyColor() const {
    // Without a painter the answer comes from the profile's colour index.
    return carPainter ? carPainter->GetColor() : ColorAt(customizableConfig.bodyColors, Profile().bodyColorIndex);
}

void CarCustomizer::SetRimsColor(const Engine::Color& color) {
    if (!wheelsPainter) return;
    wheelsPainter->SetColor(color);
    wheelsPainter->ApplyPropertyBlock();
}

Engine::Color CarCustomizer::GetRimsColor() const {
    // Here the fallback is plain white, not the profile's rim colour.
    return wheelsPainter ? wheelsPainter->GetColor() : Engine::Color::white();
}

void CarCustomizer::SetDecal(std::shared_ptr<Engine::Texture> texture) {
    if (!carPainter) return;
    carPainter->SetDecal(std::move(texture));
    carPainter->ApplyPropertyBlock();
}

// Reads back what the painter holds, which may be a decal set directly and not the profile's.
std::shared_ptr<Engine::Texture> CarCustomizer::GetDecal() const {
    return carPainter ? carPainter->GetDecal() : nullptr;
}

void CarCustomizer::AddMesh(const std::shared_ptr<Engine::Mesh>& mesh) {
    AddMesh(Engine::Matrix4x4::identity(), mesh);
}

void CarCustomizer::AddMesh(const Engine::Transform* placement, const std::shared_ptr<Engine::Mesh>& mesh) {
    AddMesh(PlacementMatrix(placement), mesh);
}

void CarCustomizer::AddMesh(const std::shared_ptr<Engine::Mesh>& mesh, const Engine::Vector3& scale) {
    AddMesh(Engine::Matrix4x4::Scale(scale), mesh);
}

// The other overloads end here. A null mesh is skipped, so an absent part needs no check by the
// caller.
void CarCustomizer::AddMesh(const Engine::Matrix4x4& matrix, const std::shared_ptr<Engine::Mesh>& mesh) {
    if (!mesh) return;
    _meshesToCombine.push_back({mesh, matrix, 0});
}

// Returns a mesh even when nothing was gathered, so callers can name it without a null test.
// Emptying the list keeps body parts out of the wheel mesh.
std::shared_ptr<Engine::Mesh> CarCustomizer::CombineMeshes() {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->CombineMeshes(_meshesToCombine, true, true);
    _meshesToCombine.clear();
    return mesh;
}

void CarCustomizer::AssignMesh(Engine::MeshFilter* filter, const std::shared_ptr<Engine::Mesh>& mesh) {
    if (filter) filter->SetSharedMesh(mesh);
}

// ---- cutting a sub-mesh out ------------------------------------------------------------------------

std::shared_ptr<Engine::Mesh> MeshExtension::GetSubmesh(const Engine::Mesh& aMesh, int aSubMeshIndex) {
    // Copies one sub-mesh into a new mesh that has just the vertices it uses, renumbered in order
    // of first use. Triangles 7, 9, 12 and 12, 9, 15 become 0, 1, 2 and 2, 1, 3 with four
    // vertices. An index out of range gives null.
    if (aSubMeshIndex < 0 || aSubMeshIndex >= aMesh.subMeshCount()) return nullptr;
    const std::vector<int>& indices = aMesh.GetTriangles(aSubMeshIndex);
    const auto& verts = aMesh.vertices();
    const auto& uv1 = aMesh.uv();
    const auto& normals = aMesh.normals();
    const std::vector<Engine::Color32> colors = aMesh.colors32();
    std::vector<Engine::Vector3> newVerts;
    std::vector<Engine::Vector2> newUv;
    std::vector<Engine::Vector3> newNormals;
    std::vector<Engine::Color32> newColors;
    // From old vertex index to new, so a vertex shared by several triangles is copied once and
    // stays shared.
    std::unordered_map<int, int> map;
    std::vector<int> newIndices(indices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const int old = indices[i];
        auto found = map.find(old);
        if (found == map.end()) {
            // Taken before the vertex is pushed, when the size equals the index it is about to
            // get.
            const int fresh = static_cast<int>(newVerts.size());
            const auto at = static_cast<std::size_t>(old);
            newVerts.push_back(verts[at]);
            // UVs, normals and colours are optional, but where present they are read by the vertex
            // index, so they must be as long as the vertex list.
            if (!uv1.empty()) newUv.push_back(uv1[at]);
            if (!normals.empty()) newNormals.push_back(normals[at]);
            if (!colors.empty()) newColors.push_back(colors[at]);
            found = map.emplace(old, fresh).first;
        }
        newIndices[i] = found->second;
    }
    auto mesh = std::make_shared<Engine::Mesh>();
    // Vertices go in first, because the other lists and the triangle indices refer to them; lists
    // the source lacks are left unset.
    mesh->SetVertices(newVerts);
    if (!newUv.empty()) mesh->SetUV(newUv);
    if (!newNormals.empty()) mesh->SetNormals(newNormals);
    if (!newColors.empty()) mesh->SetColors32(newColors);
    mesh->SetTriangles(newIndices);
    return mesh;
}

} // namespace Game
