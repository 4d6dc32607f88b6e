/*
 * Checks three-component vectors in a left-handed space: products, angles, projections,
 * interpolation and damping. Most tests feed in values whose results are easy to work out and
 * compare them through Near, while the angle and damping tests run one body over several
 * parameters. Non-unit inputs are used on purpose in many places, to show which operations depend
 * on direction alone and which also carry length.
 */
#include "engine/math/Vector3.h"

#include "engine/math/MathTestSupport.h"

#include <stdexcept>

namespace Engine {
namespace {

using MathTest::Near;

// Each pair follows the cycle right, up, forward; swapping two arguments would negate the result.
// Parallel vectors give zero.
TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
    EXPECT_TRUE(Vector3::Cross(Vector3::right(), Vector3::up()) == Vector3::forward());
    EXPECT_TRUE(Vector3::Cross(Vector3::up(), Vector3::forward()) == Vector3::right());
    EXPECT_TRUE(Vector3::Cross(Vector3::forward(), Vector3::right()) == Vector3::up());
    EXPECT_TRUE(Vector3::Cross({1, 2, 3}, {1, 2, 3}) == Vector3::zero());
}

// The tolerance of == lies between the two cases: a difference of 1e-6 is ignored, one of 1e-4 is
// not.
TEST(Vector3, EqualityIsApproximate) {
    EXPECT_TRUE((Vector3{1, 2, 3} == Vector3{1.000001f, 2, 3}));
    EXPECT_FALSE((Vector3{1, 2, 3} == Vector3{1.0001f, 2, 3}));
    EXPECT_TRUE((Vector3{1, 2, 3} != Vector3{1, 2, 3.1f}));
}

TEST(Vector3, AggregateIndexingAndNormalization) {
    Vector3 v{3, 0, 4};
    EXPECT_EQ(v.magnitude(), 5.0f);
    EXPECT_EQ(v.sqrMagnitude(), 25.0f);
    EXPECT_TRUE(Near(v.normalized(), {0.6f, 0, 0.8f}));
    v[1] = 7;
    EXPECT_EQ(v.y, 7.0f);
    // Valid indices are 0 to 2; anything beyond has to throw rather than read past z.
    EXPECT_THROW(v[3], std::out_of_range);
    // A vector this short counts as having no direction and becomes zero, not a unit vector built
    // from rounding noise.
    EXPECT_TRUE((Vector3{1e-6f, 0, 0}.normalized() == Vector3::zero()));
    Vector3 defaulted;
    EXPECT_TRUE(defaulted == Vector3::zero());
    EXPECT_TRUE(Near(Vector3::FromVector4(Vector3{1, 2, 3}.ToVector4()), {1, 2, 3}));
    EXPECT_EQ((Vector3{1, 2, 3}.ToVector4().w), 0.0f);
}

// The angle is in degrees, and its sign is taken as seen about axis: flipping the axis flips the
// sign.
struct AngleCase {
    Vector3 from;
    Vector3 to;
    Vector3 axis;
    float signedAngle;
};

class Vector3Angle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(Vector3Angle, SignFollowsTheAxis) {
    const auto& c = GetParam();
    EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.signedAngle, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(c.from, c.to), std::fabs(c.signedAngle), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(, Vector3Angle,
                         ::testing::Values(
                             // Turning forward to right about up is the same turn as Euler(0, 90, 0).
                             AngleCase{Vector3::forward(), Vector3::right(), Vector3::up(), 90},
                             AngleCase{Vector3::forward(), Vector3::left(), Vector3::up(), -90},
                             AngleCase{Vector3::forward(), Vector3::right(), Vector3::down(), -90},
                             AngleCase{{2, 0, 0}, {-3, 0, 0}, Vector3::up(), 180},
                             AngleCase{{1, 1, 0}, {0, 5, 0}, Vector3::back(), -45},
                             AngleCase{Vector3::zero(), Vector3::up(), Vector3::up(), 0}));

// The normals have length 2 to show that they need not be unit vectors: the dot product 8 divided
// by the squared length 4 scales {0, 2, 0} to {0, 4, 0}. Projecting onto zero gives zero instead
// of a division by zero.
TEST(Vector3, ProjectionsAndReflection) {
    Vector3 v{3, 4, 5};
    EXPECT_TRUE(Near(Vector3::Project(v, {0, 2, 0}), {0, 4, 0}));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, {0, 2, 0}), {3, 0, 5}));
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3::zero()), Vector3::zero()));
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(v, 1), v.normalized()));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(v, 100), v));
}

// The distance is 5, so a step of 1 covers a fifth of the way. Lerp clamps t to 1, while
// LerpUnclamped with 2 lands as far again beyond b.
TEST(Vector3, MoveTowardsAndLerpStopAtTheTarget) {
    Vector3 a{0, 0, 0};
    Vector3 b{0, 3, 4};
    EXPECT_TRUE(Near(Vector3::MoveTowards(a, b, 1), {0, 0.6f, 0.8f}));
    EXPECT_TRUE(Near(Vector3::MoveTowards(a, b, 10), b));
    EXPECT_TRUE(Near(Vector3::Lerp(a, b, 2), b));
    EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, 2), {0, 6, 8}));
}

// Direction and length are blended apart: halfway between lengths 2 and 4 is 3, and halfway
// through the right angle is 45 degrees. A y of 0 shows that the turn stays in the plane of both
// vectors.
TEST(Vector3, SlerpTurnsTheDirectionAndLerpsTheLength) {
    Vector3 mid = Vector3::Slerp(Vector3::right() * 2, Vector3::forward() * 4, 0.5f);
    EXPECT_NEAR(mid.magnitude(), 3, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(mid, Vector3::right()), 45, 1e-3f);
    EXPECT_NEAR(mid.y, 0, 1e-5f);
    // Opposite directions still turn through 180 degrees, at right angles halfway.
    Vector3 half = Vector3::Slerp(Vector3::right(), Vector3::left(), 0.5f);
    EXPECT_NEAR(half.magnitude(), 1, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(half, Vector3::right()), 0, 1e-4f);
}

// The angle limit is in radians, unlike the degrees that Angle returns. The length may change by
// 1, so it goes from 1 to 2 on the way to 3; limits larger than what remains end exactly at the
// target.
TEST(Vector3, RotateTowardsLimitsAngleAndLength) {
    Vector3 r = Vector3::RotateTowards(Vector3::forward(), Vector3::right() * 3, 30 * Mathf::Deg2Rad, 1);
    EXPECT_NEAR(Vector3::Angle(r, Vector3::forward()), 30, 1e-3f);
    EXPECT_NEAR(r.magnitude(), 2, 1e-4f);
    EXPECT_TRUE(
        Near(Vector3::RotateTowards(Vector3::forward(), Vector3::right() * 3, 10, 10), Vector3::right() * 3));
}

// The vectors are changed in place and earlier ones take priority: n is only scaled, t loses its
// part along n, and b loses its parts along n and t, leaving {0, 0, 1}.
TEST(Vector3, OrthoNormalizeBuildsAnOrthonormalBasis) {
    Vector3 n{0, 2, 0};
    Vector3 t{1, 1, 0};
    Vector3 b{1, 1, 1};
    Vector3::OrthoNormalize(n, t, b);
    EXPECT_TRUE(Near(n, Vector3::up()));
    EXPECT_TRUE(Near(t, Vector3::right()));
    EXPECT_TRUE(Near(b, Vector3::forward()));
}

class Vector3SmoothDamp : public ::testing::TestWithParam<float> {};

TEST_P(Vector3SmoothDamp, ConvergesWithoutOvershoot) {
    const float dt = GetParam();
    const Vector3 target{10, -5, 2};
    Vector3 position{0, 0, 0};
    // Lives outside the loop so that the motion carries over from one step to the next.
    Vector3 velocity{0, 0, 0};
    float distance = Vector3::Distance(position, target);
    for (int step = 0; step < 1000; ++step) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.25f, Mathf::Infinity, dt);
        float next = Vector3::Distance(position, target);
        ASSERT_LE(next, distance + 1e-5f) << "moved away at step " << step;
        // Still on the start side of the target.
        ASSERT_GE(Vector3::Dot(target - position, target), -1e-4f) << "overshot at step " << step;
        distance = next;
    }
    EXPECT_TRUE(Near(position, target, 1e-3f));
}

// The step of 0.5 is twice the smoothing time of 0.25, so damping has to stay stable on very long
// frames too.
INSTANTIATE_TEST_SUITE_P(, Vector3SmoothDamp, ::testing::Values(1.0f / 120, 1.0f / 30, 0.5f));

TEST(Vector3, SmoothDampRespectsMaxSpeed) {
    Vector3 velocity;
    Vector3 next = Vector3::SmoothDamp(Vector3::zero(), {100, 0, 0}, velocity, 0.1f, 5.0f, 0.1f);
    // At a speed of 5 for 0.1 seconds, one step may cover at most 0.5, however far away the target
    // is.
    EXPECT_LE(next.magnitude(), 0.5f + 1e-4f);
}

} // namespace
} // namespace Engine
