#pragma once
// A track: an ordered chain of nodes under the "Spline" child, sampled into oriented points with
// distances. Its cross-section shapes are swept into meshes and colliders under "Meshes" and its
// objects placed under "Objects" when it wakes, so tracks are stored as nodes and shapes only.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "game/track/OrientedPoint.h"
#include "game/track/TrackObject.h"
#include "game/track/TrackPathNode.h"
#include "game/track/TrackShape.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class Collider;
class GameObject;
class Mesh;
class Transform;
} // namespace Engine

namespace Game {

class TrackNode;
class TrackPath;
class TrackShapeOverride;

class SplineTrack final : public Engine::Component {
public:
    // Which texture-coordinate channels generated meshes receive.
    struct UvGeneration {
        bool uv1 = true;
        bool uv2 = false;
        bool uv3 = false;
    };

    Engine::Event<> OnUpdate;

    bool gizmo = true;
    float samplesFactor = 1.0f;
    float splitSize = 10.0f;
    Engine::Vector2 splitAngles{2, 5};
    float terrainBaseHeight = 100.0f;
    float terrainOffset = 0.5f;
    Engine::Ref<Engine::Collider> terrainCollider;
    bool closePath = false;
    UvGeneration uvGeneration;
    std::vector<std::shared_ptr<TrackShape>> trackShapes{std::make_shared<TrackShape::Road>()};
    std::vector<TrackObject> trackObjects;
    float length = 0.0f;
    Engine::Ref<Engine::Transform> testObject;

    SplineTrack() { SetName("SplineTrack"); }

    // The child containers, found or created on first use.
    Engine::Transform* Spline();
    Engine::Transform* Meshes();
    Engine::Transform* Objects();

    // Every node under "Spline", inactive ones included, in hierarchy order.
    std::vector<TrackNode*> Nodes();
    bool PathClosed();
    int SegmentCount();

    // The sampled path of the whole track, distances counted from 0.
    std::vector<TrackPathNode> GetPath(float splitSize, std::optional<Engine::Vector2> splitAngles,
                                       bool includeSegmentEdges);
    // The point at a distance along the track (wrapped on a closed track, clamped on an open one);
    // none when the track has not been measured.
    std::optional<OrientedPoint> GetPointAtDistance(float distance);
    void SetNodesDirty();
    Engine::Bounds GetNodeBounds();
    Engine::Bounds GetMeshBounds();
    Engine::Bounds GetMeshBounds(int layerMask);
    void MoveTestObject(const OrientedPoint* point, std::optional<Engine::Vector2> offset = std::nullopt);
    void MoveTestObject(const Engine::Vector3& position, const Engine::Quaternion& rotation);

    // Mesh generation: measures the track and rebuilds the cuts of forced or dirty segments.
    void UpdateMeshes(bool force, bool shaperOnly);
    void ClearMeshes(bool force);
    void UpdateMesh(Engine::Transform* meshCut, TrackShape& trackShape, const TrackShapeOverride* shapeOverride,
                    const std::vector<TrackPathNode>& path, bool isRootShape);
    void GenerateMesh(Engine::Mesh& mesh, const TrackShape& trackShape, const TrackShapeOverride* shapeOverride,
                      const std::vector<TrackPathNode>& path, bool isRootShape, bool isBoundary);
    void ClearMesh(Engine::Transform* meshCut);
    Engine::Transform* GetRootMeshCut(TrackNode* node, int shapeIndex);
    Engine::Transform* GetNodeMeshCut(TrackNode* node, int shapeIndex);
    static Engine::Transform* GetChild(Engine::Transform* container, int index, const std::string& name);
    static void SetChildCount(Engine::Transform* container, int childCount);

    // Object placement: destroys and rebuilds every copy.
    void UpdateObjects();
    void ClearObjects();
    Engine::Transform* GetRootObjectGroup(int objectIndex);
    Engine::Transform* GetNodeObjectGroup(TrackNode* node, int objectIndex);
    void BendObject(Engine::GameObject* go, const std::vector<TrackPathNode>& path, int index, bool isRootObject);

protected:
    void Awake() override;
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    Engine::Transform* Container(Engine::Ref<Engine::Transform>& cache, const char* name);
    bool HasAnyObjects();

    Engine::Ref<Engine::Transform> _spline;
    Engine::Ref<Engine::Transform> _meshes;
    Engine::Ref<Engine::Transform> _objects;
};

} // namespace Game
