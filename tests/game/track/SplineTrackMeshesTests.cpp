/*
 * Builds small tracks from nodes and shapes, runs UpdateMeshes on them, and checks the generated
 * meshes, the distances stored in the nodes and the total length. Nodes and shapes have to be in
 * place before the update, because the assertions read what it left behind. Meshes are looked up
 * by shape index and segment index, so the order of trackShapes and of the AddNode calls decides
 * what a test looks at. A test that updates again fetches the cut again rather than keeping the
 * earlier pointer.
 */
#include "game/track/SplineTrack.h"

#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/TrackNode.h"
#include "TrackTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Game::Testing {
namespace {

using Engine::Vector3;

class TrackMeshes : public TrackTest {
protected:
    // A 100 m straight along +z with a 10 m wide road on it, sampled every 10 m.
    SplineTrack* Straight() {
        SplineTrack* track = MakeTrack();
        auto road = std::make_shared<TrackShape::Road>();
        road->scale = {10, 1};
        road->material = Engine::Material::Create("Engine/Lit");
        track->trackShapes = {road};
        AddNode(track, {0, 0, 0});
        AddNode(track, {0, 0, 100});
        return track;
    }
    // Walks the generated hierarchy: the first child under Meshes(), then a child by index in
    // trackShapes, then a child by segment. Nothing is checked on the way, so UpdateMeshes must
    // have run and both indices must exist.
    static Engine::GameObject* Cut(SplineTrack* track, int shape, int segment) {
        return track->Meshes()->GetChild(0)->GetChild(shape)->GetChild(segment)->gameObject();
    }
};

TEST_F(TrackMeshes, RoadOnAStraightHasItsRowsTrianglesAndVCoordinates) {
    SplineTrack* track = Straight();
    track->UpdateMeshes(true, false);
    EXPECT_NEAR(track->length, 100.0f, 1e-2f);
    const auto path = track->GetPath(track->splitSize, track->splitAngles, true);
    const auto mesh = Cut(track, 0, 0)->GetComponent<Engine::MeshFilter>()->sharedMesh();
    ASSERT_TRUE(mesh);
    // A road row has 5 vertices across its width. The integer division drops a remainder, so the
    // next assertion multiplies back to prove that the rows are complete.
    const int rows = mesh->vertexCount() / 5;
    ASSERT_EQ(mesh->vertexCount(), rows * 5);
    // Steps of 10 m over 100 m need 11 rows counting both ends; extra rows are tolerated.
    EXPECT_GE(rows, 11);
    EXPECT_EQ(mesh->subMeshCount(), 1);
    // Five vertices across give 4 quads between neighbouring rows, at 6 indices each: 11 rows
    // would give 10 * 4 * 6 = 240 indices.
    EXPECT_EQ(mesh->GetTriangles(0).size(), static_cast<size_t>((rows - 1) * 4 * 6));
    ASSERT_EQ(mesh->uv().size(), static_cast<size_t>(mesh->vertexCount()));
    for (int row = 0; row < rows; ++row) {
        // Offset 2 is the middle of the five vertices. A row at z = 50 must therefore have v = 5,
        // while u runs from 0 at offset 0 to 1 at offset 4.
        const Vector3 centre = mesh->vertices()[static_cast<size_t>(row * 5 + 2)];
        // One repeat per road width (10 m) along the track.
        EXPECT_NEAR(mesh->uv()[static_cast<size_t>(row * 5 + 2)].y, centre.z / 10.0f, 1e-3f);
        EXPECT_FLOAT_EQ(mesh->uv()[static_cast<size_t>(row * 5)].x, 0.0f);
        EXPECT_FLOAT_EQ(mesh->uv()[static_cast<size_t>(row * 5 + 4)].x, 1.0f);
        // The 10 m width is centred on the path, which puts the first vertex of a row at x = -5.
        EXPECT_NEAR(mesh->vertices()[static_cast<size_t>(row * 5)].x, -5.0f, 1e-4f);
    }
    for (const Vector3& normal : mesh->normals())
        EXPECT_NEAR(normal.y, 1.0f, 1e-4f);
    // The collider keeps the render mesh's triangles.
    auto* collider = Cut(track, 0, 0)->GetComponent<Engine::MeshCollider>();
    ASSERT_NE(collider, nullptr);
    ASSERT_TRUE(collider->sharedMesh());
    EXPECT_EQ(collider->sharedMesh()->triangles, mesh->triangles());
    EXPECT_EQ(collider->sharedMesh()->Validate(), "");
}

TEST_F(TrackMeshes, ForcedUpdateOfAClosedTrackWritesTheLengthIntoNodeZero) {
    SplineTrack* track = MakeTrack(true);
    TrackNode* a = AddNode(track, {0, 0, 0});
    TrackNode* b = AddNode(track, {40, 0, 40});
    TrackNode* c = AddNode(track, {80, 0, 0});
    track->UpdateMeshes(true, false);
    EXPECT_EQ(track->SegmentCount(), 3);
    EXPECT_GT(track->length, 0.0f);
    // On a closed track node zero holds the full lap length instead of 0, as it is also the end of
    // the last segment. Code that reads its distance as a start position must allow for this.
    EXPECT_FLOAT_EQ(a->distance, track->length);
    EXPECT_LT(b->distance, c->distance);
    EXPECT_NEAR(a->length + b->length + c->length, track->length, 1e-2f);

    // The open counterpart: node zero stays at distance 0, and one segment of 30 m makes up the
    // whole length.
    SplineTrack* open = MakeTrack(false);
    TrackNode* first = AddNode(open, {0, 0, 0});
    AddNode(open, {0, 0, 30});
    open->UpdateMeshes(true, false);
    EXPECT_FLOAT_EQ(first->distance, 0.0f);
    EXPECT_NEAR(open->length, 30.0f, 1e-2f);
}

// Changing only the first segment still moves every later distance.
TEST_F(TrackMeshes, AnUnforcedUpdateMeasuresTheWholeChain) {
    SplineTrack* track = MakeTrack();
    TrackNode* a = AddNode(track, {0, 0, 0});
    AddNode(track, {0, 0, 50});
    AddNode(track, {0, 0, 100});
    TrackNode* d = AddNode(track, {0, 0, 150});
    track->UpdateMeshes(true, false);
    // Moving the first node back 20 m stretches the first segment from 50 to 70 m, so the last
    // node goes from 150 to 70 + 50 + 50 = 170. Only this node is marked dirty by the test, yet
    // the distances behind it must follow.
    a->transform()->SetPosition({0, 0, -20});
    a->SetDirty(true);
    track->UpdateMeshes(false, false);
    EXPECT_NEAR(d->distance, 170.0f, 0.05f);
    EXPECT_NEAR(track->length, 170.0f, 0.05f);
    for (TrackNode* node : track->Nodes()) {
        // The last node of an open track starts no segment, so its flag is left out of the check.
        if (node != d) {
            EXPECT_FALSE(node->Dirty());
        }
    }
}

// Meshes follow a moved, turned and scaled track root.
TEST_F(TrackMeshes, MeshesAreInTheTracksOwnSpace) {
    SplineTrack* track = Straight();
    track->transform()->SetPosition({100, 5, -40});
    track->transform()->SetEulerAngles({0, 30, 0});
    track->transform()->SetLocalScale({2, 2, 2});
    track->UpdateMeshes(true, false);
    Engine::GameObject* cut = Cut(track, 0, 0);
    const auto mesh = cut->GetComponent<Engine::MeshFilter>()->sharedMesh();
    // Vertex 2 is the centre of the first row. Taken through the cut's transform it must land on
    // the node's world position, which fails if the root's offset, turn or scale is applied twice
    // or left out.
    const Vector3 firstCentre = cut->transform()->TransformPoint(mesh->vertices()[2]);
    ExpectNear(firstCentre, track->Nodes()[0]->transform()->position(), 1e-3f);
    // With five vertices per row the last row begins at size - 5, so size - 3 is its centre.
    const Vector3 lastCentre = cut->transform()->TransformPoint(mesh->vertices()[mesh->vertices().size() - 3]);
    ExpectNear(lastCentre, track->Nodes()[1]->transform()->position(), 1e-2f);
}

TEST_F(TrackMeshes, RangesOverridesAndIgnoreFlagsChooseTheCuts) {
    SplineTrack* track = Straight();
    // Nodes at 0, 100 and 200 give two segments, with the boundary at 100.
    TrackNode* middle = AddNode(track, {0, 0, 200});
    (void)middle;
    auto wall = std::make_shared<TrackShape::Wall>();
    wall->startDistance = 120;
    wall->endDistance = 180;
    track->trackShapes.push_back(wall);
    TrackNode* first = track->Nodes()[0];
    // Overrides are matched to shapes by index. One entry covers the road at index 0 and leaves
    // the wall at index 1 without an override.
    first->rootShapeOverrides.resize(1);
    first->rootShapeOverrides[0].ignore = true;
    track->UpdateMeshes(true, false);
    // The road is suppressed on the first segment and present on the second.
    auto* suppressed = Cut(track, 0, 0)->GetComponent<Engine::MeshFilter>();
    // A missing filter and an empty mesh both count as a suppressed cut.
    EXPECT_TRUE(!suppressed || suppressed->sharedMesh()->vertexCount() == 0);
    EXPECT_GT(Cut(track, 0, 1)->GetComponent<Engine::MeshFilter>()->sharedMesh()->vertexCount(), 0);
    // The wall covers 120..180 only, which lies on the second segment.
    const auto wallMesh = Cut(track, 1, 1)->GetComponent<Engine::MeshFilter>()->sharedMesh();
    ASSERT_GT(wallMesh->vertexCount(), 0);
    // A requested distance is reached within one sampling step (1 m here).
    for (const Vector3& v : wallMesh->vertices()) {
        EXPECT_GE(v.z, 120.0f - 1e-2f);
        EXPECT_LE(v.z, 181.0f);
    }
    // The wall's range does not touch the first segment, and there the cut object must carry no
    // filter at all.
    EXPECT_EQ(Cut(track, 1, 0)->GetComponent<Engine::MeshFilter>(), nullptr);
}

TEST_F(TrackMeshes, CapsGoIntoTheirOwnSubMeshAndFlipTurnsTheSurface) {
    SplineTrack* track = MakeTrack();
    auto box = std::make_shared<TrackShape::Box>();
    box->material = Engine::Material::Create("Engine/Lit");
    box->sectionStart = box->sectionEnd = true;
    track->trackShapes = {box};
    AddNode(track, {0, 0, 0});
    AddNode(track, {0, 0, 20});
    track->UpdateMeshes(true, false);
    Engine::GameObject* cut = Cut(track, 0, 0);
    const auto mesh = cut->GetComponent<Engine::MeshFilter>()->sharedMesh();
    ASSERT_EQ(mesh->subMeshCount(), 2);
    // Twelve indices are 4 triangles: two for each rectangular end, with both the start and the
    // end section switched on.
    EXPECT_EQ(mesh->GetTriangles(1).size(), 12u);
    // The caps' sub-mesh needs a material slot of its own beside the one for the sides.
    EXPECT_EQ(cut->GetComponent<Engine::MeshRenderer>()->sharedMaterials().size(), 2u);
    // The top face of the box looks up; flipped, it looks down into the box.
    auto topNormal = [&] { return cut->GetComponent<Engine::MeshFilter>()->sharedMesh()->normals()[0]; };
    EXPECT_NEAR(topNormal().y, 1.0f, 1e-4f);
    box->flip = true;
    track->UpdateMeshes(true, false);
    // The lambda captures cut by reference, so this assignment makes it read the rebuilt object.
    cut = Cut(track, 0, 0);
    EXPECT_NEAR(topNormal().y, -1.0f, 1e-4f);
}

TEST_F(TrackMeshes, FadeGrowsTheProfileFromNothing) {
    SplineTrack* track = MakeTrack();
    auto wall = std::make_shared<TrackShape::Wall>();
    // The profile grows over the first 10 m: at z = 5 the wall top is expected at 0.5, and from z
    // = 10 on at the full height of 1.
    wall->startFade = {0, 10};
    track->trackShapes = {wall};
    track->splitSize = 1;
    AddNode(track, {0, 0, 0});
    AddNode(track, {0, 0, 40});
    track->UpdateMeshes(true, false);
    const auto mesh = Cut(track, 0, 0)->GetComponent<Engine::MeshFilter>()->sharedMesh();
    ASSERT_GT(mesh->vertexCount(), 4);
    // The vertices come in pairs with the top one at the even index, hence the step of 2.
    for (int i = 0; i < mesh->vertexCount(); i += 2) {
        const Vector3 top = mesh->vertices()[static_cast<size_t>(i)];
        EXPECT_NEAR(top.y, std::min(top.z / 10.0f, 1.0f), 0.02f) << "at z=" << top.z;
    }
}

// Two nodes on one spot make a segment without length: it is measured as 0 and queries stay finite.
TEST_F(TrackMeshes, ASegmentWithoutLengthKeepsEveryQueryFinite) {
    SplineTrack* track = Straight();
    track->Nodes()[0]->pathType = TrackPathType::WorldYCircular;
    // The second node moves onto the first, so the circular segment has neither a chord nor a
    // direction to work from.
    track->Nodes()[1]->transform()->SetPosition({0, 0, 0});
    AddNode(track, {0, 0, 50});
    track->UpdateMeshes(true, false);
    EXPECT_FLOAT_EQ(track->Nodes()[0]->length, 0.0f);
    EXPECT_NEAR(track->length, 50.0f, 1e-2f);
    // Distance 0 is shared by the empty segment and the one after it, 0.001 lies just past that
    // boundary, and 25 is halfway along the real segment.
    for (float d : {0.0f, 0.001f, 25.0f}) {
        const auto point = track->GetPointAtDistance(d);
        ASSERT_TRUE(point.has_value());
        EXPECT_TRUE(std::isfinite(point->position.x) && std::isfinite(point->position.z)) << d;
    }
    auto* empty = Cut(track, 0, 0)->GetComponent<Engine::MeshFilter>();
    EXPECT_TRUE(!empty || empty->sharedMesh()->vertexCount() == 0);
}

} // namespace
} // namespace Game::Testing
