#pragma once
// A generated track piece's meshes kept as plain arrays inside the component, so a saved piece
// carries its own geometry: on creation the render and collision meshes are rebuilt from them.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class Mesh;
class MeshCollider;
class MeshFilter;
class MeshRenderer;
} // namespace Engine

namespace Game {

class TrackMesh final : public Engine::Component {
public:
    // One mesh as arrays: the first sub-mesh's triangles and, when present, the second's.
    struct SerializedMesh {
        std::vector<Engine::Vector3> vertices;
        std::vector<int> triangles;
        std::optional<std::vector<int>> sectionTriangles;
        std::vector<Engine::Vector3> normals;
        std::vector<Engine::Vector2> uv;

        // A new mesh with these arrays; null when there are no vertices.
        std::shared_ptr<Engine::Mesh> GetMesh() const;
        // The arrays of a mesh: vertices, first sub-mesh, second sub-mesh when it has more than one,
        // normals and uv.
        static SerializedMesh FromMesh(const Engine::Mesh& mesh);
    };

    Engine::Ref<Engine::MeshFilter> meshFilter;
    Engine::Ref<Engine::MeshCollider> meshCollider;
    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    std::optional<SerializedMesh> filterMesh;
    // Kept only when the collider's mesh is not the filter's.
    std::optional<SerializedMesh> colliderMesh;

    // Rebuilds the filter's and the collider's meshes from the arrays. Without collider data (or with
    // an empty one) the collider uses the filter's mesh; empty filter data clears the filter.
    void Deserialize();
    // Captures the meshes on this object into the arrays.
    void Serialize();

protected:
    void Awake() override { Deserialize(); }
    bool ReceivesFrameCallbacks() const override { return false; }
};

} // namespace Game
