/*
 * Checks that a track piece can carry its meshes as plain data through a scene save and rebuild
 * them on loading. Serialize fills the component's data from the filter and collider, the object
 * is written out and read back, and the rebuilt meshes are compared with the ones that went in. A
 * collider that shared the filter's mesh must share it again afterwards, while one with its own
 * mesh gets its own data. Further tests replace the stored data with empty data and call
 * Deserialize directly.
 */
#include "game/track/TrackMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "TrackTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Game::Testing {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// A road quad in the first sub-mesh and, when asked, a cap triangle in the second.
std::shared_ptr<Engine::Mesh> MakePiece(bool withSection, float height = 0.0f) {
    auto mesh = std::make_shared<Engine::Mesh>();
    // The first four vertices form the quad and the fifth belongs to the cap; it is present even
    // when no cap is asked for. The height moves the quad alone, which lets a test tell a
    // collision mesh from the shown one.
    const std::vector<Vector3> vertices{{0, height, 0}, {0, height, 4}, {2, height, 4}, {2, height, 0}, {1, 1, 2}};
    const std::vector<Vector3> normals(vertices.size(), Vector3{0, 1, 0});
    const std::vector<Vector2> uv{{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0.5f, 0.5f}};
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetUV(uv);
    const std::vector<int> road{0, 1, 2, 0, 2, 3};
    if (withSection) {
        mesh->SetSubMeshCount(2);
        mesh->SetTriangles(road, 0);
        mesh->SetTriangles(std::vector<int>{0, 4, 3}, 1);
    } else {
        mesh->SetTriangles(road);
    }
    return mesh;
}

// Compares values exactly, since the stored data must come back without loss. The fatal check on
// the sub-mesh count keeps the loop from asking for a missing sub-mesh, but it leaves just this
// helper, not the calling test.
void ExpectSameGeometry(const Engine::Mesh& actual, const Engine::Mesh& expected) {
    EXPECT_EQ(actual.vertices(), expected.vertices());
    EXPECT_EQ(actual.normals(), expected.normals());
    EXPECT_EQ(actual.uv(), expected.uv());
    ASSERT_EQ(actual.subMeshCount(), expected.subMeshCount());
    for (int i = 0; i < expected.subMeshCount(); ++i) EXPECT_EQ(actual.GetTriangles(i), expected.GetTriangles(i));
}

class TrackMeshTest : public TrackTest {
protected:
    // A track piece with its filter, renderer and collider; the collider gets `collision`, or the
    // filter's own mesh when null.
    Engine::GameObject* MakeObject(const std::shared_ptr<Engine::Mesh>& shown,
                                   const std::shared_ptr<Engine::Mesh>& collision) {
        Engine::GameObject* go = Engine::GameObject::Create("Piece");
        go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(shown);
        go->AddComponent<Engine::MeshRenderer>();
        go->AddComponent<Engine::MeshCollider>()->SetSharedMesh(collision ? collision : shown);
        // Serialize comes last because it records the meshes that the filter and collider hold at
        // that moment.
        go->AddComponent<TrackMesh>()->Serialize();
        return go;
    }

    // The piece written out and read back as a saved piece would be, the original removed.
    Engine::GameObject* RoundTrip(Engine::GameObject* go) {
        const nlohmann::json node = Engine::SceneFile::WriteObject(*go);
        // The original is destroyed before reading, so the copy cannot lean on its live
        // components. The caller's pointer to it is invalid from here on.
        Engine::Object::DestroyImmediate(go);
        std::string error;
        Engine::GameObject* copy =
            Engine::SceneFile::ReadObject(node, nullptr, Engine::SceneManager::GetActiveScene(), error);
        EXPECT_NE(copy, nullptr) << error;
        return copy;
    }
};

TEST_F(TrackMeshTest, ASavedPieceRebuildsItsMeshesWhenReadBack) {
    struct Case {
        const char* name;
        bool section;
        bool ownCollision;
    };
    for (const Case& c : {Case{"road only, shared collider", false, false}, Case{"road and caps, shared", true, false},
                          Case{"road and caps, own collider", true, true}}) {
        SCOPED_TRACE(c.name);
        const auto shown = MakePiece(c.section);
        const auto collision = c.ownCollision ? MakePiece(false, 0.5f) : nullptr;
        Engine::GameObject* copy = RoundTrip(MakeObject(shown, collision));
        ASSERT_NE(copy, nullptr);

        const TrackMesh* trackMesh = copy->GetComponent<TrackMesh>();
        ASSERT_NE(trackMesh, nullptr);
        // Collider data is stored just for a collider with its own mesh; its absence is what marks
        // a shared one.
        EXPECT_EQ(trackMesh->colliderMesh.has_value(), c.ownCollision);
        EXPECT_EQ(trackMesh->filterMesh->sectionTriangles.has_value(), c.section);

        const auto* filter = copy->GetComponent<Engine::MeshFilter>();
        const auto* collider = copy->GetComponent<Engine::MeshCollider>();
        ASSERT_NE(filter->sharedMesh(), nullptr);
        ASSERT_NE(collider->mesh(), nullptr);
        ExpectSameGeometry(*filter->sharedMesh(), *shown);
        if (c.ownCollision) {
            ExpectSameGeometry(*collider->mesh(), *collision);
        } else {
            // The pointers are compared, not the contents: the collider must use the very mesh of
            // the filter and not an equal second one.
            EXPECT_EQ(collider->mesh(), filter->sharedMesh());
        }
        // The quad has 2 triangles and the cap adds 1. A collider sharing a capped mesh therefore
        // has 3, while in the last case its own mesh has no cap and stays at 2.
        EXPECT_EQ(collider->sharedMesh()->triangleCount(), c.section && !c.ownCollision ? 3 : 2);
        // The renderer reference must lead to the copy's own component after loading.
        EXPECT_EQ(trackMesh->meshRenderer.get(), copy->GetComponent<Engine::MeshRenderer>());
        Engine::Object::DestroyImmediate(copy);
    }
}

TEST_F(TrackMeshTest, EmptyDataGivesNoMeshAndClearsTheFilter) {
    EXPECT_EQ(TrackMesh::SerializedMesh{}.GetMesh(), nullptr);

    Engine::GameObject* go = MakeObject(MakePiece(false), nullptr);
    TrackMesh* trackMesh = go->GetComponent<TrackMesh>();
    // Replaces the recorded data with an empty set. Deserialize must then take away the meshes
    // that the filter and collider still hold, rather than leave the old ones in place.
    trackMesh->filterMesh = TrackMesh::SerializedMesh{};
    trackMesh->Deserialize();
    EXPECT_EQ(go->GetComponent<Engine::MeshFilter>()->sharedMesh(), nullptr);
    EXPECT_EQ(go->GetComponent<Engine::MeshCollider>()->mesh(), nullptr);
}

TEST_F(TrackMeshTest, EmptyColliderDataFallsBackToTheFilterMesh) {
    Engine::GameObject* go = MakeObject(MakePiece(true), MakePiece(false, 0.5f));
    TrackMesh* trackMesh = go->GetComponent<TrackMesh>();
    // The optional now has a value, but one without geometry. Checking just for its presence would
    // leave the collider without a mesh, so empty data has to be treated like absent data and lead
    // back to the filter's mesh.
    trackMesh->colliderMesh = TrackMesh::SerializedMesh{};
    trackMesh->Deserialize();
    const auto* filter = go->GetComponent<Engine::MeshFilter>();
    EXPECT_EQ(go->GetComponent<Engine::MeshCollider>()->mesh(), filter->sharedMesh());
}

} // namespace
} // namespace Game::Testing
