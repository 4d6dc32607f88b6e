// Mesh colliders made from render meshes: shared meshes, generated ones and mesh resources in prefabs.
#include "PhysicsTestScene.h"

#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Resources.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"

#include <filesystem>
#include <fstream>
#include <memory>

using namespace Engine;
using Engine::Testing::PhysicsTest;

namespace {

// Two 10 x 10 squares on y = 0 facing up, one sub-mesh each: x 0-10 and x 20-30. Channel uv runs with
// (x, z) / 10; channel uv3 holds (distance along z, a bend per square), as generated track meshes do.
std::shared_ptr<Mesh> TwoPartRoad() {
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv, uv3;
    for (float x0 : {0.0f, 20.0f})
        for (const Vector3& corner : {Vector3{0, 0, 0}, Vector3{0, 0, 10}, Vector3{10, 0, 10}, Vector3{10, 0, 0}}) {
            const Vector3 v{x0 + corner.x, 0, corner.z};
            vertices.push_back(v);
            uv.push_back({v.x / 10.0f, v.z / 10.0f});
            uv3.push_back({v.z, x0 > 0 ? 2.5f : 0.5f});
        }
    mesh->SetVertices(vertices);
    mesh->SetUV(uv);
    mesh->SetUV3(uv3);
    mesh->SetSubMeshCount(2);
    const int first[] = {0, 1, 2, 0, 2, 3};
    const int second[] = {4, 5, 6, 4, 6, 7};
    mesh->SetTriangles(first, 0);
    mesh->SetTriangles(second, 1);
    return mesh;
}

class MeshColliders : public PhysicsTest {};

TEST_F(MeshColliders, RayOnTheSecondSubMeshCountsTrianglesAcrossSubMeshesAndReportsItsChannels) {
    GameObject* road = GameObject::Create("Road");
    auto* collider = road->AddComponent<MeshCollider>();
    const std::shared_ptr<Mesh> mesh = TwoPartRoad();
    collider->SetSharedMesh(mesh);
    EXPECT_EQ(collider->mesh(), mesh);
    ASSERT_TRUE(collider->sharedMesh());
    EXPECT_EQ(collider->sharedMesh()->triangleCount(), 4);

    RaycastHit hit;
    // (27, 2) lies in the second square's second triangle (4, 6, 7): triangle 3 over both sub-meshes.
    ASSERT_TRUE(Physics::Raycast({27, 5, 2}, Vector3::down(), hit, 10.0f));
    EXPECT_EQ(hit.collider(), collider);
    EXPECT_EQ(hit.triangleIndex(), 3);
    EXPECT_NEAR(hit.textureCoord().x, 2.7f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord().y, 0.2f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord3().x, 2.0f, 1e-3f);
    EXPECT_NEAR(hit.textureCoord3().y, 2.5f, 1e-4f);
    EXPECT_EQ(hit.textureCoord2().x, 0.0f); // no uv2 channel
    // What a wheel reads: channel uv3 at the hit triangle's first vertex, from the collider's mesh.
    const PhysicsMeshData& data = *collider->sharedMesh();
    const int firstVertex = data.triangles[static_cast<size_t>(hit.triangleIndex()) * 3];
    EXPECT_EQ(data.GetUVs(2)[static_cast<size_t>(firstVertex)].y, 2.5f);

    ASSERT_TRUE(Physics::Raycast({3, 5, 8}, Vector3::down(), hit, 10.0f));
    EXPECT_EQ(hit.triangleIndex(), 0);
    EXPECT_NEAR(hit.textureCoord3().y, 0.5f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({15, 5, 5}, Vector3::down(), hit, 10.0f)); // between the squares
}

TEST_F(MeshColliders, CollisionGeometryIsCopiedWhenTheMeshIsGiven) {
    GameObject* road = GameObject::Create("Road");
    auto* collider = road->AddComponent<MeshCollider>();
    std::shared_ptr<Mesh> mesh = TwoPartRoad();
    collider->SetSharedMesh(mesh);
    mesh->Clear();
    EXPECT_TRUE(Physics::Raycast({5, 5, 5}, Vector3::down(), 10.0f));
    collider->SetSharedMesh(nullptr);
    EXPECT_FALSE(Physics::Raycast({5, 5, 5}, Vector3::down(), 10.0f));
    EXPECT_TRUE(errors.empty());
}

// A prefab in a temporary content folder whose mesh collider names a packaged mesh.
class MeshResourcePrefab : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        _root = std::filesystem::temp_directory_path() / ("racer-meshprefab-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_root / "Meshes");
        std::filesystem::create_directories(_root / "Prefabs");
        std::ofstream(_root / "Meshes" / "TwoPart.mesh.json") << R"({
            "vertices": [0,0,0, 0,0,10, 10,0,10, 10,0,0, 20,0,0, 20,0,10, 30,0,10, 30,0,0],
            "uv3": [0,0.5, 10,0.5, 10,0.5, 0,0.5, 0,2.5, 10,2.5, 10,2.5, 0,2.5],
            "subMeshes": [[0,1,2, 0,2,3], [4,5,6, 4,6,7]]})";
        std::ofstream(_root / "Prefabs" / "RoadPiece.json") << R"({
            "name": "RoadPiece",
            "components": [{"type": "Engine.MeshCollider", "fields": {"_mesh": {"resource": "Meshes/TwoPart"}}}]})";
        Resources::SetContentRoot(_root);
    }
    void TearDown() override {
        Resources::SetContentRoot({});
        std::filesystem::remove_all(_root);
        PhysicsTest::TearDown();
    }
    std::filesystem::path _root;
};

TEST_F(MeshResourcePrefab, IsHitWherePlacedAfterInstantiate) {
    const auto prefab = Resources::Load<Prefab>("Prefabs/RoadPiece");
    ASSERT_TRUE(prefab);
    GameObject* piece = Instantiate(prefab, {100, 0, 0}, Quaternion::identity());
    ASSERT_TRUE(piece);
    auto* collider = piece->GetComponent<MeshCollider>();
    ASSERT_TRUE(collider);
    ASSERT_TRUE(collider->mesh());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({127, 5, 2}, Vector3::down(), hit, 10.0f));
    EXPECT_EQ(hit.collider(), collider);
    EXPECT_EQ(hit.triangleIndex(), 3);
    EXPECT_NEAR(hit.textureCoord3().x, 2.0f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({27, 5, 2}, Vector3::down(), 10.0f)); // not at the prefab's own pose

    // A copy of the placed piece keeps the mesh resource.
    GameObject* copy = Instantiate(piece, {0, 0, 50}, Quaternion::identity());
    ASSERT_TRUE(copy->GetComponent<MeshCollider>()->mesh());
    EXPECT_EQ(copy->GetComponent<MeshCollider>()->mesh(), collider->mesh());
    EXPECT_TRUE(Physics::Raycast({27, 5, 52}, Vector3::down(), 10.0f));
    EXPECT_TRUE(errors.empty());
}

} // namespace
