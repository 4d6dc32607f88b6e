/*
 * Checks the generated road of a complete loop against the physics simulation. The fixture
 * instantiates the track from its prefab and steps the world once, after which rays and falling
 * bodies can meet its colliders. The tests compare the surface with the points that the track
 * reports for a distance, both by letting a box settle and by reading the texture coordinates of
 * ray hits. A last test checks the distances stored on the nodes.
 */
#include "game/track/SplineTrack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "TrackTestSupport.h"

#include <gtest/gtest.h>

namespace Game::Testing {
namespace {

using Engine::Vector3;

// The short test loop of the content, generated as it loads.
class ContentTestLoop : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        // The loaders must be registered before the prefab is requested. A failed assertion in
        // SetUp keeps the test body from running, so the tests can use track without checking it.
        Engine::SceneFile::RegisterLoaders();
        auto prefab = Engine::Resources::Load<Engine::Prefab>("tracks/TestLoop");
        ASSERT_TRUE(prefab);
        Engine::GameObject* go = Engine::Instantiate(*prefab);
        ASSERT_NE(go, nullptr);
        track = go->GetComponent<SplineTrack>();
        ASSERT_NE(track, nullptr);
        world->Step(); // colliders join the simulation
    }
    // Starts 5 m above the given point and reaches 20 m down, so it finds a surface as far as 15 m
    // below the point.
    static bool RoadBelow(const Vector3& above, Engine::RaycastHit& hit) {
        return Engine::Physics::Raycast(above + Vector3{0, 5, 0}, Vector3::down(), hit, 20.0f);
    }

    SplineTrack* track = nullptr;
};

struct DropCase {
    const char* name;
    float distance;
};

class BoxDrop : public ContentTestLoop, public ::testing::WithParamInterface<DropCase> {};

// A car-sized box dropped onto the road settles on it: the collider is the road's surface.
TEST_P(BoxDrop, ComesToRestOnTheRoad) {
    const auto point = track->GetPointAtDistance(GetParam().distance);
    ASSERT_TRUE(point.has_value());
    Engine::RaycastHit hit;
    ASSERT_TRUE(RoadBelow(point->position, hit));
    EXPECT_NEAR(hit.point().y, point->position.y, 0.05f);

    Engine::GameObject* box = Engine::GameObject::Create("Car");
    // The centre starts 2.6 m above the road along the road's own up direction. With half of the
    // 1.2 m height below the centre, the box has 2 m left to fall, already tilted to match a bank
    // or slope.
    box->transform()->SetPositionAndRotation(hit.point() + point->rotation * Vector3{0, 2.6f, 0}, point->rotation);
    box->AddComponent<Engine::BoxCollider>()->SetSize({2.0f, 1.2f, 4.0f});
    box->AddComponent<Engine::Rigidbody>()->SetMass(1000.0f);
    world->Step(240);

    // The bottom face lies half the height, 0.6 m, below the centre along the box's own up axis.
    const Vector3 bottom = box->transform()->position() - box->transform()->up() * 0.6f;
    Engine::RaycastHit below;
    // Starting half a metre up keeps the origin of the ray above the road even when the box rests
    // slightly into it.
    ASSERT_TRUE(Engine::Physics::Raycast(bottom + Vector3{0, 0.5f, 0}, Vector3::down(), below, 5.0f));
    EXPECT_NEAR(bottom.y, below.point().y, 0.05f) << GetParam().name;
    // The wide tolerance of 1 m leaves room for a little sliding on the bank and the slope.
    EXPECT_NEAR((bottom - point->position).magnitude(), 0.0f, 1.0f) << "the box stays where it fell";
}

INSTANTIATE_TEST_SUITE_P(, BoxDrop,
                         ::testing::Values(DropCase{"Straight", 30.0f}, DropCase{"BankedTurn", 84.0f},
                                           DropCase{"Slope", 140.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ContentTestLoop, RayHitsReportTheDistanceAlongTheTrack) {
    for (float d : {20.0f, 150.0f, 300.0f}) {
        const auto point = track->GetPointAtDistance(d);
        ASSERT_TRUE(point.has_value());
        Engine::RaycastHit hit;
        ASSERT_TRUE(RoadBelow(point->position, hit));
        // Texture coordinates and a triangle index belong to a mesh, so the hit has to be on a
        // mesh collider for the checks below to mean anything.
        ASSERT_NE(dynamic_cast<Engine::MeshCollider*>(hit.collider()), nullptr);
        // Channel 2 (uv3) of the road holds the distance of its row; the hit lies between two rows.
        EXPECT_NEAR(hit.textureCoord3().x, d, 2.0f);
        // Channel 0 runs across the road: its middle is u = 0.5.
        EXPECT_NEAR(hit.textureCoord().x, 0.5f, 0.05f);
        EXPECT_GE(hit.triangleIndex(), 0);
    }
}

TEST_F(ContentTestLoop, EveryNodeIsMeasured) {
    const auto nodes = track->Nodes();
    ASSERT_EQ(nodes.size(), 8u);
    // On the closed loop the first node stores the full length, its distance at the end of the
    // lap, instead of 0.
    EXPECT_FLOAT_EQ(nodes[0]->distance, track->length);
    for (size_t i = 1; i < nodes.size(); ++i)
        EXPECT_GT(nodes[i]->distance, nodes[i - 1]->distance - (i == 1 ? track->length : 0.0f));
    EXPECT_GT(track->length, 300.0f);
    EXPECT_LT(track->length, 600.0f);
}

} // namespace
} // namespace Game::Testing
