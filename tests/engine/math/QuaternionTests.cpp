/*
 * Checks how quaternions are built, converted, blended and compared, mostly against turns that can
 * be worked out by hand. The larger groups are table-driven: a struct holds the inputs and, where
 * needed, the expected result, and one test body reads it through GetParam. Rotations are mostly
 * compared with SameRotation rather than ==, because a quaternion and its negation turn vectors
 * alike yet are unequal under ==. The single-axis Euler cases fix the sign conventions that the
 * expected values further down rely on.
 */
#include "engine/math/Quaternion.h"

#include "engine/math/MathTestSupport.h"

namespace Engine {
namespace {

using MathTest::Near;
using MathTest::SameRotation;

// Angles are in degrees and given as x, y, z, whatever the order in which they are applied.
struct EulerRotationCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

class EulerRotation : public ::testing::TestWithParam<EulerRotationCase> {};

// Left-handed, Y up, Z forward; Euler applies Z, then X, then Y.
TEST_P(EulerRotation, RotatesLeftHandedInZxyOrder) {
    const auto& c = GetParam();
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected));
}

// Single-axis cases fix the direction of each turn, combined ones fix the order. With {90, 0, 90},
// turning about X first would leave right unchanged and Z would then give up, not forward, so a
// swapped order fails.
INSTANTIATE_TEST_SUITE_P(
    , EulerRotation,
    ::testing::Values(EulerRotationCase{{90, 0, 0}, Vector3::forward(), Vector3::down()},
                      EulerRotationCase{{0, 90, 0}, Vector3::forward(), Vector3::right()},
                      EulerRotationCase{{0, 0, 90}, Vector3::right(), Vector3::up()},
                      // Z before X: right -> up -> forward.
                      EulerRotationCase{{90, 0, 90}, Vector3::right(), Vector3::forward()},
                      // X before Y: up -> forward -> right.
                      EulerRotationCase{{90, 90, 0}, Vector3::up(), Vector3::right()},
                      // Z before Y: right -> up, which Y keeps.
                      EulerRotationCase{{0, 90, 90}, Vector3::right(), Vector3::up()}));

// A product applies its rightmost factor first, so Z acts first and Y last. The three angles
// differ, so a mixed-up axis or order shows.
TEST(Quaternion, EulerEqualsProductYThenXThenZ) {
    Quaternion composed = Quaternion::AngleAxis(50, Vector3::up()) *
                          Quaternion::AngleAxis(-20, Vector3::right()) *
                          Quaternion::AngleAxis(75, Vector3::forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(-20, 50, 75), composed));
}

class EulerRoundTrip : public ::testing::TestWithParam<Vector3> {};

// The range is half open: a full turn has to come back as 0, never as 360.
TEST_P(EulerRoundTrip, EulerAnglesAreInRangeAndRebuildTheRotation) {
    Quaternion q = Quaternion::Euler(GetParam());
    Vector3 e = q.eulerAngles();
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(e[i], 0.0f);
        EXPECT_LT(e[i], 360.0f);
    }
    // The rotation is compared, not the angles or the signs. Shifting one angle by 360 negates the
    // quaternion, so -10, -200, -30 read back as 350, 160, 330 flips the sign three times and
    // rebuilds the negated quaternion.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.05f));
}

// The -1e-5 cases guard the upper bound: floats just below 360 are about 3e-5 apart, so 360 - 1e-5
// rounds to 360 itself. At an X of 90, -90 or 270, Y and Z turn about the same line, so many angle
// triples give one rotation and only the rebuilt rotation can be checked.
INSTANTIATE_TEST_SUITE_P(, EulerRoundTrip,
                         ::testing::Values(Vector3{10, 20, 30}, Vector3{-10, -200, -30}, Vector3{0, 0, 0},
                                           Vector3{-1e-5f, 0, 0}, Vector3{0, -1e-5f, 0}, Vector3{89, 45, 10},
                                           Vector3{90, 30, 0}, Vector3{-90, 30, 40}, Vector3{270, 0, 10},
                                           Vector3{180, 180, 180}, Vector3{725, -725, 360}));

// Angles can be compared directly here because X stays within 90 degrees of level. Beyond that a
// second triple describes the same turn: (100, 0, 0) equals (80, 180, 180).
TEST(Quaternion, EulerAnglesReturnsTheGivenAnglesWhenAlreadyCanonical) {
    EXPECT_TRUE(Near(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-3f));
    EXPECT_TRUE(Near(Quaternion::Euler(-10, 200, -30).eulerAngles(), {350, 200, 330}, 1e-3f));
    EXPECT_TRUE(Near(Quaternion::Euler(300, 0, 0).eulerAngles(), {300, 0, 0}, 1e-3f));
}

struct LookCase {
    Vector3 forward;
    Vector3 up;
    Quaternion expected;
};

class LookRotation : public ::testing::TestWithParam<LookCase> {};

// The view vector may have any non-zero length, so the rotated forward axis is compared with its
// normalized form.
TEST_P(LookRotation, PointsForwardAlongTheViewAndKeepsUpUpwards) {
    const auto& c = GetParam();
    Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    EXPECT_TRUE(SameRotation(q, c.expected));
    EXPECT_TRUE(Near(q * Vector3::forward(), c.forward.normalized()));
}

// Looking down is a positive X turn, hence 45 for {0, -1, 1}. With right as the up hint, the view
// stays forward and the roll of -90 about Z carries up onto right.
INSTANTIATE_TEST_SUITE_P(
    , LookRotation,
    ::testing::Values(LookCase{Vector3::forward(), Vector3::up(), Quaternion::identity()},
                      LookCase{{3, 0, 0}, Vector3::up(), Quaternion::Euler(0, 90, 0)},
                      LookCase{Vector3::back(), Vector3::up(), Quaternion::Euler(0, 180, 0)},
                      LookCase{{0, -1, 1}, Vector3::up(), Quaternion::Euler(45, 0, 0)},
                      LookCase{Vector3::forward(), Vector3::right(), Quaternion::Euler(0, 0, -90)},
                      // Looking straight along the up hint still looks where asked.
                      LookCase{Vector3::up(), Vector3::up(), Quaternion::Euler(-90, 0, 0)}));

// A zero vector gives no direction to look in, so the result falls back to no rotation.
TEST(Quaternion, LookRotationOfZeroIsIdentity) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity()));
}

struct FromToCase {
    Vector3 from;
    Vector3 to;
};

class FromToRotation : public ::testing::TestWithParam<FromToCase> {};

TEST_P(FromToRotation, TurnsFromOntoToByTheAngleBetweenThem) {
    const auto& c = GetParam();
    Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-5f);
    EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized()));
    // The angle check rules out extra twist: a turn that also spins about the target direction
    // would still carry from onto to, but by a larger angle than the one between them.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(c.from, c.to), 0.05f);
}

// Opposite vectors have a zero cross product, so it yields no axis. Any perpendicular axis passes,
// since only the direction reached and the 180 degrees are checked.
INSTANTIATE_TEST_SUITE_P(
    , FromToRotation,
    ::testing::Values(FromToCase{Vector3::forward(), Vector3::right()}, FromToCase{{1, 2, 3}, {-3, 0.5f, 2}},
                      FromToCase{{0, 5, 0}, {0, 5, 0}}, FromToCase{Vector3::right(), Vector3::left()},
                      FromToCase{Vector3::up(), {0, -2, 0}}, FromToCase{{1, 1, 0}, {-1, -1, 0}}));

struct SlerpCase {
    Quaternion a;
    Quaternion b;
    float t;
    Quaternion expected;
};

class QuaternionSlerp : public ::testing::TestWithParam<SlerpCase> {};

TEST_P(QuaternionSlerp, FollowsTheShorterArc) {
    const auto& c = GetParam();
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(c.a, c.b, c.t), c.expected));
}

// Gives the same rotation with the opposite sign; the signs cancel when a vector is turned.
Quaternion Negated(const Quaternion& q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

// The negated end point must still give 45: without a sign flip the blend would go the 270-degree
// way and stop at -135. From 170 to -170 the short way is 20 degrees through 180. A t of 2 is
// clamped to 1.
INSTANTIATE_TEST_SUITE_P(
    , QuaternionSlerp,
    ::testing::Values(
        SlerpCase{Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f, Quaternion::Euler(0, 45, 0)},
        SlerpCase{Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.25f, Quaternion::Euler(0, 22.5f, 0)},
        SlerpCase{Quaternion::identity(), Negated(Quaternion::Euler(0, 90, 0)), 0.5f,
                  Quaternion::Euler(0, 45, 0)},
        SlerpCase{Quaternion::Euler(0, 170, 0), Quaternion::Euler(0, -170, 0), 0.5f,
                  Quaternion::Euler(0, 180, 0)},
        SlerpCase{Quaternion::identity(), Quaternion::Euler(0, 90, 0), 2.0f, Quaternion::Euler(0, 90, 0)}));

TEST(Quaternion, UnclampedSlerpAndLerpDifferFromClamped) {
    Quaternion quarter = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::identity(), quarter, 2.0f),
                             Quaternion::Euler(0, 180, 0)));
    EXPECT_TRUE(
        SameRotation(Quaternion::Lerp(Quaternion::identity(), quarter, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Away from the middle, Lerp and Slerp differ, so only unit length is checked. A plain blend
    // at 0.3 would have a squared length of about 0.88, so Lerp has to normalize.
    Quaternion lerped = Quaternion::Lerp(Quaternion::identity(), quarter, 0.3f);
    EXPECT_NEAR(Quaternion::Dot(lerped, lerped), 1.0f, 1e-5f);
}

TEST(Quaternion, RotateTowardsStepsByAtMostTheGivenAngle) {
    Quaternion target = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity(), target, 30),
                             Quaternion::Euler(0, 30, 0)));
    // Only 90 degrees remain, so a step of 500 must stop at the target and not turn past it.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity(), target, 500), target));
}

TEST(Quaternion, InverseUndoesAndProductComposesRightToLeft) {
    Quaternion a = Quaternion::Euler(30, -60, 15);
    // The axis is not of unit length, so AngleAxis has to normalize it for the product to stay a
    // pure rotation.
    Quaternion b = Quaternion::AngleAxis(75, {1, 2, -1});
    Vector3 v{0.3f, -2, 5};
    EXPECT_TRUE(Near(Quaternion::Inverse(a) * (a * v), v));
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
    EXPECT_TRUE(SameRotation(a * Quaternion::Inverse(a), Quaternion::identity()));
}

TEST(Quaternion, AngleAxisRoundTripsAndAngleMeasuresIt) {
    Quaternion q = Quaternion::AngleAxis(130, {0, 3, 4});
    float angle = 0;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 130, 1e-3f);
    // The axis comes back with unit length: {0, 3, 4} has length 5, which gives {0, 0.6, 0.8}.
    EXPECT_TRUE(Near(axis, {0, 0.6f, 0.8f}));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), 130, 1e-2f);
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity()));
}

// A change of 0.01 degrees must count as equal and one of 1 degree must not. Negation makes ==
// false although the angle between the two is 0, so == does not answer whether two rotations
// match.
TEST(Quaternion, EqualityIsApproximateAndSignSensitive) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    Quaternion nudged = Quaternion::Euler(10, 20, 30.01f);
    EXPECT_TRUE(q == nudged);
    EXPECT_FALSE(q == Quaternion::Euler(10, 20, 31));
    EXPECT_FALSE(q == Negated(q));
    EXPECT_EQ(Quaternion::Angle(q, Negated(q)), 0.0f);
    EXPECT_TRUE(Quaternion{} == Quaternion::identity());
}

} // namespace
} // namespace Engine
