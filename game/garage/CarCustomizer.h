#pragma once
// Dresses a car body in a look. The body's pieces (the shell, the interior and the chosen bumpers,
// skirts, hood and spoiler, each placed by its own transform) are combined into one mesh on the body
// filter, and the chosen rim with the tire and the brake into one mesh that the four wheel filters
// share. The colours and the decal go through two painters' property blocks, so every car shares its
// materials. What a car may wear is listed in its CustomizableConfig; meshes and decals load by path.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/io/Resources.h"
#include "engine/render/Mesh.h"
#include "game/garage/VisualProfile.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class MeshFilter;
class Texture;
class Transform;
} // namespace Engine

namespace Game {

class SetMaterialPropertyBlock;

class CarCustomizer final : public Engine::Component {
public:
    // What a car may wear: mesh and texture paths, and colours. An empty path means no piece.
    struct CustomizableConfig {
        std::string body;
        std::string interior;
        std::vector<std::string> frontBumpers;
        std::vector<std::string> rearBumpers;
        // One choice for both sides.
        std::vector<std::string> skirts;
        std::vector<std::string> hoods;
        std::vector<std::string> spoilers;
        std::vector<std::string> rims;
        // Entry 0 of the tires and of the brakes is always used.
        std::vector<std::string> tires;
        std::vector<std::string> brakes;
        std::vector<std::string> decals;
        std::vector<Engine::Color> bodyColors;
        std::vector<Engine::Color> rimColors;
        Engine::Vector3 wheelScale{1.0f, 1.3f, 1.3f};

        // The entries of the list a look type chooses from; 0 for a value outside the nine types.
        int Count(VisualType type) const;
    };

    // Raised after every look update.
    Engine::Event<> OnUpdate;
    // The configuration id of the car this body shows.
    int carId = 0;
    // Receives the combined body mesh; its renderer and material also carry the brake lights.
    Engine::Ref<Engine::MeshFilter> body;
    // Placements of the interior and of each exchangeable piece (identity when unset).
    Engine::Ref<Engine::Transform> interior;
    Engine::Ref<Engine::Transform> bumperFront;
    Engine::Ref<Engine::Transform> bumperRear;
    Engine::Ref<Engine::Transform> skirtLeft;
    Engine::Ref<Engine::Transform> skirtRight;
    Engine::Ref<Engine::Transform> hood;
    Engine::Ref<Engine::Transform> spoiler;
    // The four wheels; each receives the combined wheel mesh.
    Engine::Ref<Engine::MeshFilter> wheelFl;
    Engine::Ref<Engine::MeshFilter> wheelFr;
    Engine::Ref<Engine::MeshFilter> wheelRl;
    Engine::Ref<Engine::MeshFilter> wheelRr;
    // The wheels' painter (rim colour and finish) and the body's (colour and decal).
    Engine::Ref<SetMaterialPropertyBlock> wheelsPainter;
    Engine::Ref<SetMaterialPropertyBlock> carPainter;
    CustomizableConfig customizableConfig;

    // The look last applied (the stored look or a preview); never null once the body is awake.
    const VisualProfile& Profile() const;
    const std::shared_ptr<VisualProfile>& ProfilePtr() const { return _profile; }
    void SetProfile(std::shared_ptr<VisualProfile> profile) { _profile = std::move(profile); }

    // Applies a look (null re-applies Profile): the meshes, then the paints, then OnUpdate.
    void UpdateCar(std::shared_ptr<VisualProfile> profile = nullptr);
    void UpdateMeshes(const VisualProfile& profile);
    void UpdatePaints(const VisualProfile& profile);

    void SetBodyColor(const Engine::Color& color);
    Engine::Color GetBodyColor() const;
    void SetRimsColor(const Engine::Color& color);
    Engine::Color GetRimsColor() const;
    void SetDecal(std::shared_ptr<Engine::Texture> texture);
    std::shared_ptr<Engine::Texture> GetDecal() const;

    // The resource of type T at entry `index` of `paths`; null for no list, an index outside it, an
    // empty path or a missing resource.
    template <class T> static std::shared_ptr<T> LoadObject(const std::vector<std::string>* paths, int index) {
        if (!paths || index < 0 || index >= static_cast<int>(paths->size())) return nullptr;
        const std::string& path = (*paths)[static_cast<std::size_t>(index)];
        if (path.empty()) return nullptr;
        return Engine::Resources::Load<T>(path);
    }

    // One entry of the combine work list; a null mesh adds nothing.
    void AddMesh(const std::shared_ptr<Engine::Mesh>& mesh);
    void AddMesh(const Engine::Transform* placement, const std::shared_ptr<Engine::Mesh>& mesh);
    void AddMesh(const std::shared_ptr<Engine::Mesh>& mesh, const Engine::Vector3& scale);
    void AddMesh(const Engine::Matrix4x4& matrix, const std::shared_ptr<Engine::Mesh>& mesh);
    // Combines the work list into a new mesh of one sub-mesh and empties the list.
    std::shared_ptr<Engine::Mesh> CombineMeshes();
    static void AssignMesh(Engine::MeshFilter* filter, const std::shared_ptr<Engine::Mesh>& mesh);

protected:
    void Awake() override;
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    std::shared_ptr<VisualProfile> _profile;
    std::vector<Engine::CombineInstance> _meshesToCombine;
};

// Cuts one sub-mesh out of a mesh, keeping only the vertices its triangles use.
struct MeshExtension {
    // A new mesh of the sub-mesh's triangles; null for an index outside the sub-meshes.
    static std::shared_ptr<Engine::Mesh> GetSubmesh(const Engine::Mesh& aMesh, int aSubMeshIndex);
};

} // namespace Game
