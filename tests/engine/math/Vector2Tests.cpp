/*
 * Checks two-component vectors, with a short test of four-component ones at the end. Angles come
 * from a table of cases, while the damping test runs a simulated motion frame by frame and checks
 * it at each step. Near allows for rounding, whereas == is tested for its own built-in tolerance.
 */
#include "engine/math/Vector2.h"

#include "engine/math/MathTestSupport.h"
#include "engine/math/Vector4.h"

namespace Engine {
namespace {

using MathTest::Near;

struct Angle2Case {
    Vector2 from;
    Vector2 to;
    float signedAngle;
};

class Vector2Angle : public ::testing::TestWithParam<Angle2Case> {};

TEST_P(Vector2Angle, IsPositiveCounterClockwise) {
    const auto& c = GetParam();
    EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.signedAngle, 1e-3f);
    EXPECT_NEAR(Vector2::Angle(c.from, c.to), std::fabs(c.signedAngle), 1e-3f);
}

// Opposite vectors have no preferred side and give +180, not -180. A zero vector has no direction
// and gives 0 instead of an undefined value.
INSTANTIATE_TEST_SUITE_P(, Vector2Angle,
                         ::testing::Values(Angle2Case{Vector2::right(), Vector2::up(), 90},
                                           Angle2Case{Vector2::up(), Vector2::right(), -90},
                                           Angle2Case{{1, 0}, {1, 1}, 45}, Angle2Case{{2, 0}, {-1, 0}, 180},
                                           Angle2Case{Vector2::zero(), Vector2::up(), 0}));

TEST(Vector2, ComponentWiseOperatorsPerpendicularAndConversions) {
    EXPECT_TRUE(Near(Vector2{2, 3} * Vector2{4, 5}, {8, 15}));
    EXPECT_TRUE(Near(Vector2{8, 15} / Vector2{4, 5}, {2, 3}));
    EXPECT_TRUE(Near(Vector2::Perpendicular({1, 0}), {0, 1}));
    // Exact equality is fine here, since the products are small whole numbers: -7 * 3 + 3 * 7 is
    // 0.
    EXPECT_EQ(Vector2::Dot(Vector2::Perpendicular({3, 7}), {3, 7}), 0.0f);
    EXPECT_TRUE(Near(Vector2::FromVector3({1, 2, 3}), {1, 2}));
    EXPECT_TRUE(Near(Vector2{1, 2}.ToVector3(), {1, 2, 0}));
    EXPECT_TRUE((Vector2{1, 2}.ToVector4() == Vector4{1, 2, 0, 0}));
    EXPECT_TRUE((Vector2{1, 2} == Vector2{1.000001f, 2}));
    EXPECT_FALSE((Vector2{1, 2} == Vector2{1.001f, 2}));
}

TEST(Vector2, SmoothDampConvergesWithoutOvershoot) {
    const Vector2 target{-4, 3};
    Vector2 position;
    Vector2 velocity;
    for (int step = 0; step < 600; ++step) {
        position = Vector2::SmoothDamp(position, target, velocity, 0.2f, Mathf::Infinity, 1.0f / 60);
        // The product starts at 25, the squared length of the target, and turns negative once the
        // position has passed it. The small allowance covers rounding near the end.
        ASSERT_GE(Vector2::Dot(target - position, target), -1e-4f) << "overshot at step " << step;
    }
    EXPECT_TRUE(Near(position, target, 1e-3f));
}

TEST(Vector4, BasicsAndApproximateEquality) {
    Vector4 v{1, 2, 2, 4};
    // 1 + 4 + 4 + 16 is 25, so the length is exactly 5.
    EXPECT_EQ(v.magnitude(), 5.0f);
    EXPECT_TRUE(Vector4::Lerp(Vector4::zero(), v, 0.5f) == (Vector4{0.5f, 1, 1, 2}));
    EXPECT_TRUE(Vector4::MoveTowards(Vector4::zero(), v, 10) == v);
    EXPECT_TRUE(v.normalized() == v / 5.0f);
    EXPECT_FALSE((v == Vector4{1, 2, 2, 4.001f}));
}

} // namespace
} // namespace Engine
