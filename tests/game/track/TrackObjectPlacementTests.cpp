/*
 * Checks where a track puts the copies of its repeated objects and how it bends their meshes round
 * a curve. A test builds a track from nodes, describes the objects in trackObjects (on the track
 * or on a node), calls UpdateObjects and reads the copies back as children of an object group.
 * Settings changed after an update show up only after the next UpdateObjects, so each change is
 * followed by a call. The bending tests use a quarter circle of known centre and compare vertex
 * distances from that centre.
 */
#include "game/track/SplineTrack.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/track/TrackNode.h"
#include "TrackTestSupport.h"

#include <gtest/gtest.h>

namespace Game::Testing {
namespace {

using Engine::Vector3;

// The template is created after the base SetUp because game objects need the test world to exist
// first. It carries no mesh; a test that needs one adds it to the template before calling
// UpdateObjects.
class Placement : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        templateObject = Engine::GameObject::Create("Post");
    }
    // A straight of `segments` × 50 m along +z with one root object.
    SplineTrack* Straight(int segments, float spacing) {
        SplineTrack* track = MakeTrack();
        // The bound is inclusive, since n segments need n + 1 nodes: Straight(2, 10) makes nodes
        // at z = 0, 50 and 100, a track of 100 m.
        for (int i = 0; i <= segments; ++i)
            AddNode(track, {0, 0, 50.0f * static_cast<float>(i)});
        TrackObject object;
        object.name = "Post";
        object.template_ = templateObject;
        object.spacing = spacing;
        object.position = {4, 0, 0};
        track->trackObjects = {object};
        return track;
    }
    // Returns the copies' z positions in child order. On a track from Straight, z equals the
    // distance along the track, because it starts at the origin and runs along +z; on a curved
    // track the numbers would not be distances.
    static std::vector<float> CopyDistances(SplineTrack* track) {
        std::vector<float> result;
        Engine::Transform* group = track->GetRootObjectGroup(0);
        for (int i = 0; i < group->childCount(); ++i)
            result.push_back(group->GetChild(i)->position().z);
        return result;
    }

    Engine::GameObject* templateObject = nullptr;
};

TEST_F(Placement, SpacingPlacesACopyPastEveryTenMetres) {
    SplineTrack* track = Straight(2, 10);
    track->UpdateObjects();
    const std::vector<float> at = CopyDistances(track);
    // Gaps of at least 10 m on 100 m allow at most eleven copies, at 0, 10 and so on to 100. A gap
    // may overshoot by up to 1.5 m, which can cost the last copy, so ten are accepted too.
    ASSERT_GE(at.size(), 10u);
    ASSERT_LE(at.size(), 11u);
    EXPECT_NEAR(at.front(), 0.0f, 1e-3f);
    for (size_t i = 1; i < at.size(); ++i) {
        EXPECT_GE(at[i] - at[i - 1], 10.0f - 1e-3f);
        EXPECT_LT(at[i] - at[i - 1], 11.5f);
    }
    // Copies stand beside the track, named after their object.
    Engine::Transform* first = track->GetRootObjectGroup(0)->GetChild(0);
    EXPECT_NEAR(first->position().x, 4.0f, 1e-3f);
    // The name is the object's name followed by the index of the copy, counted from 0.
    EXPECT_EQ(first->gameObject()->name(), "Post0");
}

TEST_F(Placement, IgnoreOverrideSuppressesOneSegmentAndCopiesResumeInStep) {
    SplineTrack* track = Straight(3, 10);
    track->UpdateObjects();
    const std::vector<float> all = CopyDistances(track);
    TrackNode* middle = track->Nodes()[1];
    // Overrides are matched to the track's objects by index, so entry 0 belongs to the single
    // object made by Straight. Node 1 stands at z = 50 and its override governs the segment from
    // there to node 2 at z = 100.
    middle->rootObjectOverrides.resize(1);
    middle->rootObjectOverrides[0].ignore = true;
    track->UpdateObjects();
    const std::vector<float> some = CopyDistances(track);
    EXPECT_LT(some.size(), all.size());
    std::vector<float> expected;
    // A copy at exactly 50 still belongs to the first segment and is kept, while one at 100
    // belongs to the suppressed segment. Comparing against the first run shows that spacing keeps
    // counting through the gap; restarting the count at 100 would shift the later copies.
    for (float z : all)
        if (z <= 50.0f || z > 100.0f + 1e-3f) expected.push_back(z);
    ASSERT_EQ(some.size(), expected.size());
    for (size_t i = 0; i < some.size(); ++i)
        EXPECT_NEAR(some[i], expected[i], 1e-3f);
}

TEST_F(Placement, StartAndEndDistancesBoundTheCopies) {
    SplineTrack* track = Straight(4, 10);
    // The range is half open: a copy may stand at 100 but not at 150. It lies well inside the 200
    // m track, so the ends of the track do not influence the result.
    track->trackObjects[0].startDistance = 100;
    track->trackObjects[0].endDistance = 150;
    track->UpdateObjects();
    for (float z : CopyDistances(track)) {
        EXPECT_GE(z, 100.0f);
        EXPECT_LT(z, 150.0f);
    }
    // An empty list would pass the loop above without checking anything.
    EXPECT_FALSE(CopyDistances(track).empty());
}

TEST_F(Placement, AnObjectWithoutATemplateIsSkipped) {
    SplineTrack* track = Straight(1, 10);
    track->trackObjects[0].template_ = nullptr;
    // The capture has to exist before UpdateObjects runs, or the warning would be missed.
    Engine::Testing::LogCapture log;
    track->UpdateObjects();
    EXPECT_EQ(track->GetRootObjectGroup(0)->childCount(), 0);
    // Said once per update, not once per copy that could not be made.
    const auto warnings = log.Of(Engine::LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'Post' has no template"), std::string::npos);
}

TEST_F(Placement, NodeObjectsStayOnTheirSegment) {
    SplineTrack* track = Straight(2, 10);
    // With the track's own object removed, the only copies come from the node, whose objects are
    // kept in a group of their own, looked up by node and index.
    track->trackObjects.clear();
    TrackObject own;
    own.name = "Board";
    own.template_ = templateObject;
    own.spacing = 20;
    track->Nodes()[1]->trackObjects = {own};
    track->UpdateObjects();
    Engine::Transform* group = track->GetNodeObjectGroup(track->Nodes()[1], 0);
    ASSERT_GT(group->childCount(), 0);
    for (int i = 0; i < group->childCount(); ++i) {
        EXPECT_GE(group->GetChild(i)->position().z, 50.0f - 1e-3f);
        EXPECT_LE(group->GetChild(i)->position().z, 100.0f + 1e-3f);
    }
}

TEST_F(Placement, BentCopiesFollowTheCurve) {
    SplineTrack* track = MakeTrack();
    // The two nodes describe a right-hand quarter circle: it leaves the origin along +z and
    // arrives at (30, 0, 30) heading along +x, so its centre is (30, 0, 0) and its radius 30.
    AddNode(track, {0, 0, 0}, {0, 0, 0}, TrackPathType::WorldYCircular);
    AddNode(track, {30, 0, 30}, {0, 90, 0});
    auto mesh = std::make_shared<Engine::Mesh>();
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    // A 12 m long strip that a straight copy would push off the bend.
    for (int i = 0; i <= 12; ++i) {
        // Each row adds its left vertex first, so even indices form the left edge and odd ones the
        // right edge.
        vertices.push_back({-0.5f, 0, static_cast<float>(i)});
        vertices.push_back({0.5f, 0, static_cast<float>(i)});
        // Two triangles join row i to the row before it; for i = 1 they are 0, 2, 1 and 1, 2, 3.
        if (i > 0) triangles.insert(triangles.end(), {2 * i - 2, 2 * i, 2 * i - 1, 2 * i - 1, 2 * i, 2 * i + 1});
    }
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    // A straight copy at the start of the bend.
    const std::vector<TrackPathNode> path = track->GetPath(0.0f, std::nullopt, true);
    Engine::GameObject* copy = Engine::GameObject::Create("Rail");
    copy->transform()->SetPositionAndRotation(path[0].point.position, path[0].point.rotation);
    copy->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
    track->BendObject(copy, path, 0, true);
    const auto bent = copy->GetComponent<Engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(bent.get(), mesh.get()); // the shared mesh stays as it was
    // Vertex 24 is the left end of the last row, where bending moves the strip furthest, so a
    // change to the source mesh would show here.
    EXPECT_EQ(mesh->vertices()[24].x, -0.5f);
    const Vector3 center{30, 0, 0};
    // The step of 2 visits the left edge only. It lies on the outside of the right turn, 30 + 0.5
    // = 30.5 m from the centre. Unbent, the last left vertex would be at (-0.5, 0, 12), about 32.8
    // m away and far outside the tolerance.
    for (int i = 0; i < bent->vertexCount(); i += 2) {
        const Vector3 left = copy->transform()->TransformPoint(bent->vertices()[static_cast<size_t>(i)]);
        EXPECT_NEAR((left - center).magnitude(), 30.5f, 0.1f) << "vertex " << i;
    }
}

// Placed copies share their template's mesh until bending gives each its own.
TEST_F(Placement, BentCopiesGetTheirOwnMeshes) {
    SplineTrack* track = MakeTrack();
    AddNode(track, {0, 0, 0}, {0, 0, 0}, TrackPathType::WorldYCircular);
    AddNode(track, {30, 0, 30}, {0, 90, 0});
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetVertices(std::vector<Vector3>{{-0.5f, 0, 0}, {0.5f, 0, 0}, {-0.5f, 0, 8}, {0.5f, 0, 8}});
    mesh->SetTriangles(std::vector<int>{0, 2, 1, 1, 2, 3});
    templateObject->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
    TrackObject object;
    object.name = "Rail";
    object.template_ = templateObject;
    object.spacing = 10;
    object.bend = true;
    track->trackObjects = {object};
    track->UpdateObjects();
    Engine::Transform* group = track->GetRootObjectGroup(0);
    // The arc is 30 · π / 2, about 47.1 m long, so a spacing of 10 gives at least four copies. One
    // placed near 40 m would need track up to 48 m for its 8 m strip, which is why the last copy
    // is left out of the distance check below.
    ASSERT_GE(group->childCount(), 4);
    const Vector3 center{30, 0, 0};
    for (int c = 0; c < group->childCount(); ++c) {
        Engine::Transform* copy = group->GetChild(c);
        const auto bent = copy->gameObject()->GetComponent<Engine::MeshFilter>()->sharedMesh();
        ASSERT_TRUE(bent);
        EXPECT_NE(bent.get(), mesh.get());
        // Vertex 2 is the left corner at the far end, z = 8 in the template's mesh.
        const Vector3 farLeft = copy->TransformPoint(bent->vertices()[2]);
        // The far end follows the bend, except where it would run past the end of the track.
        if (c + 1 < group->childCount()) {
            EXPECT_NEAR((farLeft - center).magnitude(), 30.5f, 0.1f) << "copy " << c;
        }
    }
    EXPECT_EQ(mesh->vertices()[2].z, 8.0f);
}

} // namespace
} // namespace Game::Testing
