// The wheel's ground probe (a ray that misses, a wall that only counts as ground while the car is
// upright enough, the travel limits) and the scene's skid-mark ring (strips, spacing, overwritten
// predecessors, the reset).
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "game/track/Layers.h"
#include "game/vehicles/CarWheel.h"
#include "game/vehicles/Skidmarks.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Engine::Vector3;
using Game::CarWheel;
using Game::Skidmarks;

// Checks the wheel's ray probe and the skid-mark ring separately, each in a fresh world without a
// full car. The probe tests build a mount, step the world, call UpdateWheel by hand and then read
// the grounded state and the spring length. The ring tests chain sections by passing each returned
// index to the next AddSkidMark, then rebuild the mesh and count its quads. An index of -1 means
// no predecessor, both as argument and as result.
class WheelProbe : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<Engine::Testing::TestWorld>();
        // The step length is set through a static call and not on the world, so it is pinned for
        // each test.
        Engine::Time::SetFixedDeltaTime(0.02f);
    }
    void TearDown() override { world.reset(); }

    // A kinematic car body holding one ray wheel at `at`, tilted by `tilt` degrees about z.
    CarWheel* Wheel(const Vector3& at, float tilt, int groundLayers = 0) {
        // A negative layer number would make the shifts that build the masks undefined.
        EXPECT_GE(Game::Layers::TrackWall(), 0) << "the layer table names the wall layer";
        Engine::GameObject* car = Engine::GameObject::Create("Car");
        car->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        Engine::GameObject* mount = Engine::GameObject::Create("Mount");
        mount->transform()->SetParent(car->transform(), false);
        mount->transform()->SetPositionAndRotation(at, Engine::Quaternion::AngleAxis(tilt, Vector3::forward()));
        auto* wheel = mount->AddComponent<CarWheel>();
        // The two masks are separate: raycastLayers selects what the ray may hit, while
        // groundLayers stays 0 unless a test passes the wall in. Both are set before the step, so
        // the wheel has them from its first frame.
        wheel->groundLayers = groundLayers;
        wheel->raycastLayers = 1 << Game::Layers::TrackWall();
        world->Step(1);
        return wheel;
    }
    // A 20 m slab whose top is at y = 0, on the wall layer.
    Engine::GameObject* Wall() {
        Engine::GameObject* go = Engine::GameObject::Create("Wall");
        go->SetLayer(Game::Layers::TrackWall());
        // Half of the 1 m thickness lies above the centre, and -0.5 + 0.5 puts the top at 0.
        go->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        go->AddComponent<Engine::BoxCollider>()->SetSize({20.0f, 1.0f, 20.0f});
        return go;
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
};

TEST_F(WheelProbe, ARayThatMissesLeavesTheWheelUngroundedAtFullTravel) {
    // No wall is made here, so there is nothing for the ray to hit.
    CarWheel* wheel = Wheel({0.0f, 5.0f, 0.0f}, 0.0f);
    wheel->UpdateWheel(false);
    EXPECT_FALSE(wheel->Grounded());
    EXPECT_EQ(wheel->GroundCollider(), nullptr);
    EXPECT_FLOAT_EQ(wheel->SprintLength(), wheel->MaxLength());
    // The bool selects a different overload from the one taking a length in the travel test; it
    // answers from the wheel's present length, which after a miss is the maximum.
    const Vector3 hanging = wheel->GetPosition(false);
    EXPECT_NEAR(hanging.y, 5.0f + wheel->originDistance - wheel->MaxLength(), 1e-4f);
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct TiltCase {
    const char* name;
    float tilt;
    bool grounded;
};

// WheelProbe already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class WallUnderTheWheel : public WheelProbe, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(WallUnderTheWheel, AWallLayerCountsAsGroundOnlyBelowTheTiltLimit) {
    Wall();
    world->Step(1);
    // At 50 degrees, 0.3 m of height becomes 0.3 / cos 50, about 0.47 m along the tilted axis,
    // which the ray must still cover.
    CarWheel* wheel = Wheel({0.0f, 0.3f, 0.0f}, GetParam().tilt, 1 << Game::Layers::TrackWall());
    wheel->UpdateWheel(false);
    // Required for every tilt, so that an ungrounded result comes from the angle and not from a
    // ray that missed.
    ASSERT_NE(wheel->GroundCollider(), nullptr) << "the ray reaches the wall";
    EXPECT_EQ(wheel->Grounded(), GetParam().grounded);
    EXPECT_TRUE(wheel->RaycastHit().has_value());
}

// The cases bracket the limit: 30 degrees still counts as ground, and 45 itself no longer does.
INSTANTIATE_TEST_SUITE_P(, WallUnderTheWheel,
                         ::testing::Values(TiltCase{"Upright", 0.0f, true}, TiltCase{"Tilted30", 30.0f, true},
                                           TiltCase{"Tilted45", 45.0f, false}, TiltCase{"Tilted50", 50.0f, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(WheelProbe, APositionBeyondTheTravelIsHeldAtItsEnds) {
    CarWheel* wheel = Wheel({0.0f, 5.0f, 0.0f}, 0.0f);
    // The point of zero spring length; a longer spring puts the wheel lower, so the maximum length
    // gives the lowest position.
    const float top = 5.0f + wheel->originDistance;
    EXPECT_NEAR(wheel->GetPosition(10.0f).y, top - wheel->MaxLength(), 1e-4f);
    EXPECT_NEAR(wheel->GetPosition(-1.0f).y, top - wheel->MinLength(), 1e-4f);
}

TEST_F(WheelProbe, WithoutARigidBodyTheWheelRestsGroundedAtRestLength) {
    Engine::GameObject* mount = Engine::GameObject::Create("Mount");
    // Neither the mount nor a parent has a rigid body, and there is no ground either, so the
    // grounded state cannot come from a hit.
    auto* wheel = mount->AddComponent<CarWheel>();
    world->Step(1);
    wheel->UpdateWheel(false);
    EXPECT_TRUE(wheel->Grounded());
    EXPECT_FLOAT_EQ(wheel->SprintLength(), wheel->restLength);
}

class SkidmarkRing : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<Engine::Testing::TestWorld>();
        marks = Engine::GameObject::Create("Skidmarks")->AddComponent<Skidmarks>();
    }
    void TearDown() override { world.reset(); }
    // Rebuilds first so that sections just added are counted; a quad is two triangles, hence six
    // indices.
    int Quads() {
        marks->RebuildMesh();
        return static_cast<int>(marks->GetMesh()->GetTriangles(0).size() / 6);
    }
    // A strip of `count` sections 0.2 m apart along z; returns the last index.
    int Strip(int count, float from = 0.0f) {
        int id = -1;
        // The 0.2 m spacing matters: a point only 0.05 m from its predecessor adds no section, and
        // the strip would come out shorter than count.
        for (int i = 0; i < count; ++i)
            id = marks->AddSkidMark({0.0f, 0.0f, from + 0.2f * static_cast<float>(i)}, Vector3::up(), 1.0f, id);
        return id;
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    Skidmarks* marks = nullptr;
};

TEST_F(SkidmarkRing, TheFirstSectionDrawsNothingAndTheSecondOneQuadWithEdgesForBoth) {
    const int first = marks->AddSkidMark(Vector3::zero(), Vector3::up(), 0.5f, -1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(Quads(), 0);
    const int second = marks->AddSkidMark({0.0f, 0.0f, 1.0f}, Vector3::up(), 2.0f, first);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Quads(), 1);
    EXPECT_FLOAT_EQ(marks->Section(second).intensity, 1.0f) << "intensity is held at 1";
    const float half = marks->markWidth / 2.0f;
    // The first section has edges only now, since a strip needs a second point to have a direction
    // across which to lay its width.
    EXPECT_NEAR((marks->Section(first).posl - marks->Section(first).posr).magnitude(), 2.0f * half, 1e-5f);
    EXPECT_NEAR(marks->Section(second).pos.y, marks->groundOffset, 1e-6f);
    // Four vertices for one quad: 0 and 1 belong to the first section with its 0.5, 2 and 3 to the
    // second with its capped 1.
    const auto& colors = marks->GetMesh()->colors();
    ASSERT_EQ(colors.size(), 4u);
    EXPECT_FLOAT_EQ(colors[0].a, 0.5f);
    EXPECT_FLOAT_EQ(colors[2].a, 1.0f);
    EXPECT_FLOAT_EQ(colors[2].r, 0.0f);
}

TEST_F(SkidmarkRing, ACloseOrNegativePointAddsNothing) {
    const int first = marks->AddSkidMark(Vector3::zero(), Vector3::up(), 1.0f, -1);
    // A point too close returns the old index, so the caller's strip goes on from there; a
    // negative intensity returns -1, which ends the strip.
    EXPECT_EQ(marks->AddSkidMark({0.0f, 0.0f, 0.05f}, Vector3::up(), 1.0f, first), first);
    EXPECT_EQ(marks->AddSkidMark({0.0f, 0.0f, 3.0f}, Vector3::up(), -0.01f, first), -1);
    EXPECT_EQ(marks->NumMarks(), 1);
}

TEST_F(SkidmarkRing, AfterTheRingWrapsASectionWhosePredecessorWasOverwrittenIsNotDrawn) {
    // The counts below hold only for a ring of 1024.
    ASSERT_EQ(marks->maxMarks, 1024);
    Strip(1030);
    // Sections 1024..1029 took slots 0..5; the quads back to sections 0..6 are gone.
    EXPECT_EQ(Quads(), 1022);
    // The quads drawn are those ending in sections 8 to 1029, which makes 1022. The first of them
    // starts at section 7, at z = 7 * 0.2 = 1.4, while section 6 would show up at 1.2.
    float nearest = 1e9f;
    for (const Vector3& v : marks->GetMesh()->vertices())
        nearest = std::min(nearest, v.z);
    EXPECT_GT(nearest, 1.39f) << "no quad reaches back into the overwritten start of the strip";
}

TEST_F(SkidmarkRing, ResetEmptiesTheMeshAndANewStripStartsAfresh) {
    const int last = Strip(10);
    ASSERT_EQ(Quads(), 9);
    marks->ResetSkidmarks();
    // Read straight from the mesh and not through Quads(), which would rebuild it: the reset
    // itself has to empty it.
    EXPECT_TRUE(marks->GetMesh()->GetTriangles(0).empty());
    EXPECT_EQ(marks->NumMarks(), 10) << "the running count goes on";
    // A car's index from before the reset starts a new strip instead of joining an emptied slot.
    const int next = marks->AddSkidMark({5.0f, 0.0f, 0.0f}, Vector3::up(), 1.0f, last);
    // The stale index 9 was passed in, yet the section records no predecessor and so draws no
    // quad.
    EXPECT_EQ(marks->Section(next).lastIndex, -1);
    EXPECT_EQ(Quads(), 0);
}

} // namespace
