/*
 * Steps rigid bodies through a small physics scene and compares their motion with values worked
 * out by hand. A test builds its bodies with the fixture's helpers, changes them through Rigidbody
 * setters, advances time with Steps and then reads back both the body and its Transform. The body
 * and its Transform are brought into line around a step, so the order of set, step and read
 * matters. One step lasts 0.02 s, and the expected distances and speeds follow from that. Bad
 * input is checked by counting the messages in the fixture's errors list. Parameterised suites run
 * one set of checks over a table of cases.
 */
#include "PhysicsTestScene.h"

#include "engine/physics/Physics.h"

#include <cmath>
#include <limits>

using namespace Engine;
using Engine::Testing::PhysicsTest;

namespace {

// ---- resting ------------------------------------------------------------------------------------

struct RestCase {
    Vector3 size;
    // Degrees about the vertical axis. The box must still have this heading after it has landed.
    float yaw;
    // World height of the ground's upper surface. Values other than zero show that the rest height
    // is measured from the ground, not from y = 0.
    float groundTop;
};

class BoxOnPlane : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(BoxOnPlane, ComesToRestOnItsFaceAtHalfItsHeight) {
    const RestCase c = GetParam();
    Ground(c.groundTop);
    // The centre starts 2 m above the ground and the tallest box is 2 m high, so each box begins
    // at least 1 m clear and has to land. The x and z values are away from zero so that sideways
    // drift is measured against a real position.
    Rigidbody* box = DynamicBox({1, c.groundTop + 2.0f, -2}, c.size, 5.0f, Quaternion::Euler(0, c.yaw, 0));
    // 150 steps are 3 s. The longest fall, 1.75 m for the box 0.5 m high, takes about 0.6 s, and
    // the rest is time to settle.
    Steps(150);
    const Vector3 p = box->transform()->position();
    // The centre rests half a box height above the ground: the 2 m box on ground at 3 ends at y =
    // 4, the 1.2 m box on ground at -10 ends at -9.4.
    EXPECT_NEAR(p.y, c.groundTop + c.size.y * 0.5f, 0.01f);
    EXPECT_NEAR(p.x, 1.0f, 0.01f);
    EXPECT_NEAR(p.z, -2.0f, 0.01f);
    EXPECT_LT(box->velocity().magnitude(), 0.01f);
    EXPECT_LT(Quaternion::Angle(box->transform()->rotation(), Quaternion::Euler(0, c.yaw, 0)), 0.5f);
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(, BoxOnPlane,
                         ::testing::Values(RestCase{{1, 1, 1}, 0, 0}, RestCase{{2, 0.5f, 1}, 30, 0},
                                           RestCase{{0.3f, 2, 0.3f}, -75, 3},
                                           RestCase{{4, 1.2f, 2}, 180, -10}));

TEST_F(PhysicsTest, RotatedBoxRestsOnASlopeWithoutSliding) {
    // A 20 degree slope tipped about z; grip (0.6) holds well above tan(20) = 0.36.
    const Quaternion slope = Quaternion::Euler(0, 0, 20);
    StaticBox({0, 0, 0}, {20, 1, 20}, slope, "Slope");
    const Vector3 normal = slope * Vector3::up();
    // Half the slope's thickness, half the box's height and a 1 cm gap, all measured along the
    // slope's normal. The 0.03 limit below has to cover closing that gap, which leaves little room
    // for creeping downhill.
    const Vector3 start = normal * (0.5f + 0.5f + 0.01f);
    Rigidbody* box = DynamicBox(start, {1, 1, 1}, 1.0f, slope);
    Steps(100);
    const Vector3 p = box->transform()->position();
    EXPECT_LT((p - start).magnitude(), 0.03f);
    EXPECT_LT(Vector3::Angle(box->transform()->up(), normal), 1.0f);
}

TEST_F(PhysicsTest, AngularVelocityAboutUpTurnsLikeEulerYaw) {
    Rigidbody* body = DynamicBox({0, 5, 0}, {1, 1, 1});
    body->SetUseGravity(false);
    // Angular drag would slow the spin, and the angle would then no longer be rate times time.
    body->SetAngularDrag(0.0f);
    const float rate = 1.0f; // radians per second
    body->SetAngularVelocity({0, rate, 0});
    Steps(25); // half a second
    // 1 rad/s for 0.5 s is 0.5 rad, about 28.6 degrees. Forward then has x = sin(0.5), about 0.48,
    // which is why the last check asks for more than 0.4.
    const float degrees = rate * 0.5f * Mathf::Rad2Deg;
    EXPECT_LT(Quaternion::Angle(body->transform()->rotation(), Quaternion::Euler(0, degrees, 0)), 0.5f);
    // Forward swings towards +x (clockwise seen from above).
    EXPECT_GT(body->transform()->forward().x, 0.4f);
}

// ---- forces -------------------------------------------------------------------------------------

struct ForceCase {
    ForceMode mode;
    float expectedSpeed; // after one step, for a 2 kg body pushed with 1 unit along x
};

class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityByTheirRule) {
    Rigidbody* body = DynamicBox({0, 5, 0}, {1, 1, 1}, 2.0f);
    body->SetUseGravity(false);
    body->AddForce({1, 0, 0}, GetParam().mode);
    EXPECT_FLOAT_EQ(body->velocity().x, 0.0f); // nothing happens before the step
    Steps(1);
    EXPECT_NEAR(body->velocity().x, GetParam().expectedSpeed, 1e-5f);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, GetParam().expectedSpeed, 1e-5f); // a push lasts one step
}

// With 2 kg, a push of 1 and a step of 0.02 s: Force divides by mass and multiplies by time, 0.01;
// Acceleration leaves out the mass, 0.02; Impulse leaves out the time, 0.5; VelocityChange leaves
// out both, 1.
INSTANTIATE_TEST_SUITE_P(, ForceModes,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.5f * 0.02f},
                                           ForceCase{ForceMode::Acceleration, 0.02f},
                                           ForceCase{ForceMode::Impulse, 0.5f},
                                           ForceCase{ForceMode::VelocityChange, 1.0f}));

TEST_F(PhysicsTest, ForceAtAnOffsetPointAlsoTurnsTheBody) {
    Rigidbody* body = DynamicBox({0, 5, 0}, {1, 1, 1});
    body->SetUseGravity(false);
    // Pushing the top edge forward tips the box forward: about +x.
    body->AddForceAtPosition({0, 0, 10}, {0, 5.5f, 0}, ForceMode::Impulse);
    Steps(1);
    // Pushing off centre takes nothing from the linear motion: the whole impulse still shows up as
    // velocity along z.
    EXPECT_NEAR(body->velocity().z, 10.0f, 1e-4f);
    // The point is in world space, 0.5 m above the centre. The arm (0, 0.5, 0) crossed with the
    // push (0, 0, 10) gives (5, 0, 0), so the spin is about +x and y stays at zero.
    EXPECT_GT(body->angularVelocity().x, 1.0f);
    EXPECT_NEAR(body->angularVelocity().y, 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, RelativeForcePushesAlongTheBodysOwnAxes) {
    // A yaw of 90 degrees turns the body's own +z into world +x. A push wrongly applied in world
    // space would show up in z instead.
    Rigidbody* body = DynamicBox({0, 5, 0}, {1, 1, 1}, 1.0f, Quaternion::Euler(0, 90, 0));
    body->SetUseGravity(false);
    body->AddRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().z, 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, KinematicBodiesIgnoreForcesAndGravity) {
    Rigidbody* body = DynamicBox({0, 5, 0}, {1, 1, 1});
    body->SetIsKinematic(true);
    body->AddForce({0, 100, 0}, ForceMode::VelocityChange);
    Steps(20);
    // Compared exactly, since a kinematic body is not integrated at all. If the push had counted,
    // 100 m/s over 20 steps would have carried the box 40 m.
    EXPECT_EQ(body->transform()->position(), Vector3(0, 5, 0));
}

// ---- constraints ----------------------------------------------------------------------------------

struct FreezeCase {
    RigidbodyConstraints constraints;
    // Expected outcome for x, y and z in that order: true where the axis must stay still, false
    // where it must visibly move.
    bool position[3];
    bool rotation[3];
};

class Constraints : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(Constraints, FreezeTheNamedAxesOnly) {
    const FreezeCase c = GetParam();
    Rigidbody* body = DynamicBox({0, 10, 0}, {1, 1, 1});
    body->SetConstraints(c.constraints);
    // Each linear and angular axis gets a push, so an axis that stays still can only owe that to
    // its constraint. VelocityChange keeps mass and inertia out of the numbers.
    body->AddForce({3, 4, 5}, ForceMode::VelocityChange);
    body->AddTorque({2, 3, 4}, ForceMode::VelocityChange);
    const Quaternion before = body->transform()->rotation();
    Steps(10);
    const Vector3 p = body->transform()->position();
    const Vector3 w = body->angularVelocity();
    // The start height is taken off y so that all three entries are displacements. Over 0.2 s the
    // free y axis rises 0.8 m and loses about 0.2 m to gravity, which still clears the 0.1 limit.
    const float moved[3] = {p.x, p.y - 10.0f, p.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (c.position[axis]) {
            EXPECT_NEAR(moved[axis], 0.0f, 1e-5f) << "position axis " << axis;
        } else {
            EXPECT_GT(std::fabs(moved[axis]), 0.1f) << "position axis " << axis;
        }
        if (c.rotation[axis]) {
            EXPECT_NEAR(w[axis], 0.0f, 1e-5f) << "rotation axis " << axis;
        } else {
            EXPECT_GT(std::fabs(w[axis]), 0.5f) << "rotation axis " << axis;
        }
    }
    // The orientation has a known expected value only when all three rotation axes are frozen.
    if (c.rotation[0] && c.rotation[1] && c.rotation[2]) {
        EXPECT_LT(Quaternion::Angle(before, body->transform()->rotation()), 1e-3f);
    }
}

// The row with the raw value 42 expects position x, position z and rotation y to be frozen
// together, which leaves the fall along y and the turns about x and z.
INSTANTIATE_TEST_SUITE_P(
    , Constraints,
    ::testing::Values(
        FreezeCase{RigidbodyConstraints::FreezePositionX, {true, false, false}, {false, false, false}},
        FreezeCase{RigidbodyConstraints::FreezePositionY, {false, true, false}, {false, false, false}},
        FreezeCase{RigidbodyConstraints::FreezeRotationY, {false, false, false}, {false, true, false}},
        // The preview pose of a car: it may only drop and tip.
        FreezeCase{static_cast<RigidbodyConstraints>(42), {true, false, true}, {false, true, false}},
        FreezeCase{RigidbodyConstraints::FreezeAll, {true, true, true}, {true, true, true}}));

// ---- mass and centre of mass -------------------------------------------------------------------

TEST_F(PhysicsTest, CentreOfMassFollowsTheCollidersUntilSet) {
    GameObject* go = GameObject::Create("Dumbbell");
    go->transform()->SetPosition({0, 5, 0});
    go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    auto* left = go->AddComponent<BoxCollider>();
    left->SetCenter({-1, 0, 0});
    GameObject* child = GameObject::Create("Right");
    child->transform()->SetParent(go->transform(), false);
    child->transform()->SetLocalPosition({1, 0, 0});
    child->AddComponent<BoxCollider>()->SetSize({3, 1, 1}); // three times the volume
    auto* body = go->AddComponent<Rigidbody>();
    // Volumes act as weights: 1 at x = -1 and 3 at x = +1 give (-1 + 3) / 4 = 0.5. The child's
    // collider counts towards the parent's body.
    EXPECT_NEAR(body->centerOfMass().x, 0.5f, 1e-4f);
    // Local +x is world -z after the 90 degree turn.
    EXPECT_NEAR(body->worldCenterOfMass().z, -0.5f, 1e-4f);
    // The value is in the body's local space: 1 m below an origin at y = 5 gives the world height
    // of 4 checked below.
    body->SetCenterOfMass({0, -1, 0});
    EXPECT_EQ(body->centerOfMass(), Vector3(0, -1, 0));
    EXPECT_NEAR(body->worldCenterOfMass().y, 4.0f, 1e-4f);
    // Dropping the explicit value brings back the one derived from the colliders, 0.5 again.
    body->ResetCenterOfMass();
    EXPECT_NEAR(body->centerOfMass().x, 0.5f, 1e-4f);
    // Moving the centre of mass leaves the body where it is.
    EXPECT_EQ(body->position(), Vector3(0, 5, 0));
}

TEST_F(PhysicsTest, InertiaGrowsAboutAnAxisTheMassLiesAwayFrom) {
    Rigidbody* rod = DynamicBox({0, 5, 0}, {4, 0.2f, 0.2f}, 1.0f);
    const Vector3 i = rod->inertiaTensor();
    // A solid box has m / 12 * (x² + z²) about y, here about 1.34. About x only the two 0.2 m
    // sides count, giving about 0.007, so the factor of 50 below is met with room to spare.
    EXPECT_NEAR(i.y, 1.0f / 12.0f * (16.0f + 0.04f), 0.02f);
    EXPECT_LT(i.x, i.y / 50.0f);
    rod->SetMass(2.0f);
    // The tensor is derived afresh after the mass change. Inertia is proportional to mass, so
    // doubling the mass doubles it.
    rod->ResetInertiaTensor();
    EXPECT_NEAR(rod->inertiaTensor().y, 2.0f * i.y, 1e-4f);
}

// ---- bad input ---------------------------------------------------------------------------------

class BadMass : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(BadMass, IsReportedAndKeepsTheBodyOutUntilFixed) {
    Ground();
    Rigidbody* bad = DynamicBox({0, 5, 0}, {1, 1, 1});
    // A healthy neighbour shows that the bad body does not stop the rest of the scene: in 0.4 s it
    // falls about 0.8 m, to roughly 4.2.
    Rigidbody* good = DynamicBox({5, 5, 0}, {1, 1, 1});
    bad->SetMass(GetParam());
    // The report comes from the setter itself, before any step. The assertion is fatal because the
    // next line reads errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("mass"), std::string::npos);
    Steps(20);
    EXPECT_EQ(bad->transform()->position(), Vector3(0, 5, 0));
    // The ray runs from y = 10 down to y = 4. It would meet the box's top at 5.5 but cannot reach
    // the ground at 0, so a hit could only be the bad body.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::down(), 6.0f)); // not in the scene either
    EXPECT_LT(good->transform()->position().y, 4.5f);
    // A valid mass is enough to bring the body back; no other call is needed before it falls like
    // its neighbour.
    bad->SetMass(3.0f);
    Steps(20);
    EXPECT_LT(bad->transform()->position().y, 4.5f);
    EXPECT_TRUE(IsFiniteVector(bad->velocity()));
}

// NaN and infinity need their own rows: both get past a plain "mass <= 0" test, as comparisons
// with NaN are false and infinity is positive.
INSTANTIATE_TEST_SUITE_P(, BadMass,
                         ::testing::Values(0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(),
                                           std::numeric_limits<float>::infinity()));

TEST_F(PhysicsTest, NonFiniteVelocityDoesNotSpreadToTheBodyBelow) {
    Ground();
    Rigidbody* lower = DynamicBox({0, 0.5f, 0}, {1, 1, 1});
    // The upper box starts exactly on the lower one, faces meeting at y = 1, so the two share a
    // contact through which a NaN could reach the lower body.
    Rigidbody* upper = DynamicBox({0, 1.5f, 0}, {1, 1, 1});
    Steps(10);
    upper->SetVelocity({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    EXPECT_EQ(errors.size(), 1u);
    const Vector3 held = upper->transform()->position();
    Steps(30);
    const Vector3 p = lower->transform()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_NEAR(p.y, 0.5f, 0.01f);
    // While its velocity is bad the upper body is held exactly where it was, neither falling nor
    // drifting.
    EXPECT_EQ(upper->transform()->position(), held);
    // A finite velocity ends the hold, and the box goes on resting on the lower one at 1.5.
    upper->SetVelocity(Vector3::zero());
    Steps(30);
    EXPECT_NEAR(upper->transform()->position().y, 1.5f, 0.02f); // back on top
}

TEST_F(PhysicsTest, NonFinitePositionFromTheTransformIsReported) {
    Rigidbody* body = DynamicBox({0, 5, 0}, {1, 1, 1});
    body->transform()->SetPosition({std::numeric_limits<float>::infinity(), 0, 0});
    Steps(3);
    // One message for three steps: the bad position is reported once, not again on each step.
    EXPECT_EQ(errors.size(), 1u);
    // A finite position on the Transform is all it takes for the body to be simulated again, so it
    // falls.
    body->transform()->SetPosition({0, 5, 0});
    Steps(3);
    EXPECT_LT(body->transform()->position().y, 5.0f);
    EXPECT_TRUE(std::isfinite(body->position().x));
}

TEST_F(PhysicsTest, NonFiniteForcesAreRefused) {
    Rigidbody* body = DynamicBox({0, 5, 0}, {1, 1, 1});
    body->SetUseGravity(false);
    body->AddForce({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    body->AddTorque({0, std::numeric_limits<float>::infinity(), 0});
    Steps(2);
    // One message for each refused call. Neither value is added up for the next step, so both
    // velocities stay exactly zero.
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(body->velocity(), Vector3::zero());
    EXPECT_EQ(body->angularVelocity(), Vector3::zero());
}

// ---- moving bodies -----------------------------------------------------------------------------

TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBody) {
    Rigidbody* body = DynamicBox({0, 5, 0}, {1, 1, 1});
    Steps(5);
    // Setting the whole velocity also clears the falling speed gained in the first five steps.
    body->SetVelocity({1, 0, 0});
    body->transform()->SetPosition({10, 20, 30});
    Steps(1);
    const Vector3 p = body->position();
    // The step starts from the new position: 10 plus 1 m/s * 0.02 s is 10.02, while gravity takes
    // only about 4 mm off y.
    EXPECT_NEAR(p.x, 10.02f, 1e-3f);
    EXPECT_NEAR(p.z, 30.0f, 1e-4f);
    EXPECT_LT(p.y, 20.0f);
    EXPECT_GT(p.y, 19.9f);
}

TEST_F(PhysicsTest, SettingThePositionTeleportsAndTheTransformFollowsAfterTheStep) {
    Rigidbody* body = DynamicBox({0, 5, 0}, {1, 1, 1});
    body->SetUseGravity(false);
    body->SetPosition({3, 4, 5});
    EXPECT_EQ(body->position(), Vector3(3, 4, 5));
    EXPECT_EQ(body->transform()->position(), Vector3(0, 5, 0));
    Steps(1);
    EXPECT_EQ(body->transform()->position(), Vector3(3, 4, 5));
}

TEST_F(PhysicsTest, KinematicMovePositionPushesADynamicBody) {
    Ground();
    // The pusher's front face is at -1.5 and the box's near face at -0.5, so the pusher covers 1 m
    // before it touches.
    Rigidbody* pusher = DynamicBox({-2, 0.5f, 0}, {1, 1, 1}, 1.0f, {}, "Pusher");
    pusher->SetIsKinematic(true);
    Rigidbody* box = DynamicBox({0, 0.5f, 0}, {1, 1, 1}, 1.0f, {}, "Pushed");
    Steps(5);
    for (int i = 1; i <= 50; ++i) {
        // Moves 0.04 m per step, 2 m/s, and gets to x = 0 at i = 50. Working out the target from i
        // avoids adding up rounding errors.
        pusher->MovePosition({-2.0f + 0.04f * static_cast<float>(i), 0.5f, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 0.0f, 1e-4f);
    // Two unit boxes touch with their centres 1 m apart, so the box must end near x = 1; the limit
    // allows a little overlap.
    EXPECT_GT(box->transform()->position().x, 0.95f);
}

TEST_F(PhysicsTest, ABodyAtRestFallsAsleepAndWakesWhenPushed) {
    Ground();
    Rigidbody* box = DynamicBox({0, 0.6f, 0}, {1, 1, 1});
    Steps(200);
    EXPECT_TRUE(box->IsSleeping());
    box->SetVelocity({0, 3, 0});
    // The setter wakes the body at once, without waiting for a step.
    EXPECT_FALSE(box->IsSleeping());
    Steps(5);
    EXPECT_GT(box->transform()->position().y, 0.6f);
    // The box is still rising here, so Sleep must work on a moving body in mid-air too.
    box->Sleep();
    EXPECT_TRUE(box->IsSleeping());
    box->WakeUp();
    EXPECT_FALSE(box->IsSleeping());
}

TEST_F(PhysicsTest, DisabledBodyKeepsItsVelocityAndItsCollidersBecomeStatic) {
    Rigidbody* body = DynamicBox({0, 5, 0}, {1, 1, 1});
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 2});
    body->SetEnabled(false);
    EXPECT_EQ(body->velocity(), Vector3(0, 0, 2));
    Steps(10);
    EXPECT_EQ(body->transform()->position(), Vector3(0, 5, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    // The collider is still there to be hit, but with its body disabled it counts as static and
    // the hit names no body.
    EXPECT_EQ(hit.rigidbody(), nullptr);
    body->SetEnabled(true);
    Steps(10);
    // Only the ten steps after enabling count: 2 m/s * 0.2 s = 0.4, using the velocity kept from
    // before.
    EXPECT_NEAR(body->transform()->position().z, 0.4f, 1e-3f);
}

// ---- interpolation -----------------------------------------------------------------------------

struct InterpolationCase {
    RigidbodyInterpolation mode;
    float expectedX; // after a frame that ends halfway through the next step
};

class Interpolation : public PhysicsTest, public ::testing::WithParamInterface<InterpolationCase> {};

TEST_P(Interpolation, PlacesTheTransformBetweenSteps) {
    Rigidbody* body = DynamicBox({0, 5, 0}, {1, 1, 1});
    body->SetUseGravity(false);
    body->SetInterpolation(GetParam().mode);
    body->SetVelocity({1, 0, 0}); // 0.02 per step
    Steps(5);                     // x = 0.1 after the fifth step
    world.Step(1, kStep * 1.5);   // one more step (x = 0.12) and half a step left over
    EXPECT_NEAR(body->transform()->position().x, GetParam().expectedX, 1e-4f);
    // The body reports the simulated position in all three modes; interpolation changes only what
    // the Transform shows.
    EXPECT_NEAR(body->position().x, 0.12f, 1e-4f);
}

// Half a step is left over. None shows the last step, 0.12; Interpolate lies halfway from 0.10 to
// 0.12, at 0.11; Extrapolate runs on from 0.12 by 1 m/s * 0.01 s, to 0.13.
INSTANTIATE_TEST_SUITE_P(, Interpolation,
                         ::testing::Values(InterpolationCase{RigidbodyInterpolation::None, 0.12f},
                                           InterpolationCase{RigidbodyInterpolation::Interpolate, 0.11f},
                                           InterpolationCase{RigidbodyInterpolation::Extrapolate, 0.13f}));

} // namespace
