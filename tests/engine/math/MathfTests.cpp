/*
 * Checks the scalar math helpers against tables of inputs and expected results, with single tests
 * for behaviour that does not fit a table. Each table has a small struct for its rows and a
 * fixture that runs one test body per row. The rows favour the edges: halves, negative zero,
 * integer limits, NaN, full turns and empty ranges. Smoothing and noise have no simple expected
 * values, so they are run over many steps or samples and checked for properties such as no
 * overshoot or a fixed range.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {

// Input and expected result are doubles; the test narrows both for the float overload.
struct RoundCase {
    double input;
    double expected;
};

class RoundHalfToEven : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfToEven, RoundsHalvesToTheEvenNeighbourInDoubleAndFloat) {
    const auto& c = GetParam();
    double d = Mathf::RoundHalfToEven(c.input);
    float f = Mathf::RoundHalfToEven(static_cast<float>(c.input));
    EXPECT_EQ(d, c.expected);
    EXPECT_EQ(f, static_cast<float>(c.expected));
    // -0.0 equals 0.0 under EXPECT_EQ, so the sign needs a check of its own: -0.25 must round to
    // -0.0.
    EXPECT_EQ(std::signbit(d), std::signbit(c.expected)) << "sign of " << d;
    EXPECT_EQ(std::signbit(f), std::signbit(c.expected)) << "sign of " << f;
}

// 8388609 is 2^23 + 1, where floats have no fraction bits left; adding 0.5 and flooring would give
// 8388610 in float. 1e20 lies beyond every 64-bit integer, so rounding through an integer cast
// would break it.
INSTANTIATE_TEST_SUITE_P(, RoundHalfToEven,
                         ::testing::Values(RoundCase{0.5, 0.0}, RoundCase{1.5, 2.0}, RoundCase{2.5, 2.0},
                                           RoundCase{3.5, 4.0}, RoundCase{-0.5, -0.0}, RoundCase{-1.5, -2.0},
                                           RoundCase{-2.5, -2.0}, RoundCase{-0.25, -0.0}, RoundCase{2.4, 2.0},
                                           RoundCase{2.6, 3.0}, RoundCase{-2.6, -3.0}, RoundCase{0.0, 0.0},
                                           RoundCase{8388609.0, 8388609.0}, RoundCase{1e20, 1e20}));

TEST(Mathf, RoundToIntRoundsHalvesToEvenAndSaturates) {
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(-3.5f), -4);
    EXPECT_EQ(Mathf::Round(0.5f), 0.0f);
    // Out-of-range values stop at the integer limits and NaN becomes 0; a plain cast is undefined
    // for all of these.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(std::nanf("")), 0);
    // Floor goes down, not towards zero, so -0.5 gives -1 while its ceiling is 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

// The same row serves the int and the float overload.
struct ModCase {
    int a;
    int b;
    int expected;
};

class IntMod : public ::testing::TestWithParam<ModCase> {};

TEST_P(IntMod, KeepsTheSignOfTheDividend) {
    const auto& c = GetParam();
    EXPECT_EQ(Mathf::Mod(c.a, c.b), c.expected);
    EXPECT_EQ(Mathf::Mod(static_cast<float>(c.a), static_cast<float>(c.b)), static_cast<float>(c.expected));
}

// -7 = -2 * 3 - 1, so the remainder is -1 and the divisor's sign has no effect. INT_MIN with -1 is
// listed because its quotient does not fit an int, which makes the built-in % undefined.
INSTANTIATE_TEST_SUITE_P(, IntMod,
                         ::testing::Values(ModCase{7, 3, 1}, ModCase{-7, 3, -1}, ModCase{7, -3, 1},
                                           ModCase{-7, -3, -1}, ModCase{6, 3, 0}, ModCase{INT_MIN, -1, 0}));

TEST(Mathf, ModOfFractionsAndByZero) {
    EXPECT_FLOAT_EQ(Mathf::Mod(-7.5f, 2.0f), -1.5f);
    EXPECT_DOUBLE_EQ(Mathf::Mod(7.5, -2.0), 1.5);
    // The integer form throws, as the built-in % by zero is undefined.
    EXPECT_THROW(Mathf::Mod(1, 0), std::domain_error);
}

// One input with both expected results, as the two functions differ only in how they treat every
// second length.
struct WrapCase {
    float t;
    float length;
    float repeat;
    float pingPong;
};

class RepeatAndPingPong : public ::testing::TestWithParam<WrapCase> {};

TEST_P(RepeatAndPingPong, WrapIntoTheLength) {
    const auto& c = GetParam();
    EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f);
    EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f);
}

// For t = 4 and length 3, Repeat gives 4 - 3 = 1 and PingPong, on its way back, 3 - 1 = 2. At t =
// 3 Repeat has already wrapped to 0 while PingPong is at its peak. Negative t continues the same
// pattern: -1 gives 2 and 1.
INSTANTIATE_TEST_SUITE_P(, RepeatAndPingPong,
                         ::testing::Values(WrapCase{0, 3, 0, 0}, WrapCase{3, 3, 0, 3}, WrapCase{4, 3, 1, 2},
                                           WrapCase{6, 3, 0, 0}, WrapCase{-1, 3, 2, 1}, WrapCase{-3, 3, 0, 3},
                                           WrapCase{7.5f, 3, 1.5f, 1.5f}));

struct DeltaCase {
    float current;
    float target;
    float delta;
};

class DeltaAngle : public ::testing::TestWithParam<DeltaCase> {};

TEST_P(DeltaAngle, IsTheShortestSignedTurn) {
    const auto& c = GetParam();
    EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f);
}

// From 0 to 270 is 270 - 360 = -90. A half turn comes out as +180 in both directions, and whole
// turns drop out: from -720 to 1 is 721 degrees, which leaves 1.
INSTANTIATE_TEST_SUITE_P(, DeltaAngle,
                         ::testing::Values(DeltaCase{0, 90, 90}, DeltaCase{0, 270, -90},
                                           DeltaCase{350, 10, 20}, DeltaCase{10, 350, -20},
                                           DeltaCase{0, 180, 180}, DeltaCase{180, 0, 180},
                                           DeltaCase{0, 540, 180}, DeltaCase{-720, 1, 1}));

TEST(Mathf, AngleInterpolationGoesTheShortWay) {
    // The result is not wrapped: 350 plus half of the 20 degree turn is 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
    // A step larger than the remaining 20 degrees returns the target as given, 10 and not 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowards(1, 5, 3), 4, 1e-6f);
    EXPECT_EQ(Mathf::MoveTowards(1, 5, 30), 5.0f);
}

struct ApproxCase {
    float a;
    float b;
    bool equal;
};

class Approximately : public ::testing::TestWithParam<ApproxCase> {};

TEST_P(Approximately, UsesARelativeToleranceWithAFloorNearZero) {
    EXPECT_EQ(Mathf::Approximately(GetParam().a, GetParam().b), GetParam().equal);
}

// The rows bracket the tolerance: near 1 it lies between 5e-7 and 1e-5, near 1e6 between 0.5 and
// 2. Around zero a purely relative tolerance would shrink to nothing, so a tiny floor accepts
// 1e-44 but not 1e-30.
INSTANTIATE_TEST_SUITE_P(, Approximately,
                         ::testing::Values(ApproxCase{1.0f, 1.0f + 5e-7f, true},
                                           ApproxCase{1.0f, 1.00001f, false},
                                           ApproxCase{1e6f, 1e6f + 0.5f, true},
                                           ApproxCase{1e6f, 1e6f + 2.0f, false}, ApproxCase{0.0f, 0.0f, true},
                                           ApproxCase{0.0f, 1e-44f, true}, ApproxCase{0.0f, 1e-30f, false},
                                           ApproxCase{-1.0f, 1.0f, false}));

TEST(Mathf, SignCallsZeroPositiveAndClampedHelpersClamp) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
    // An empty range has no position within it; the result is 0 instead of a division by zero.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // 0.25² * (3 - 2 * 0.25) = 0.15625 of the way from 0 to 10.
    EXPECT_NEAR(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f, 1e-5f);
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, 7, 2}), 7);
    // An empty list gives 0 rather than reading a first element that is not there.
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
    // The smallest positive float, not the gap between 1 and the next float as in
    // std::numeric_limits.
    EXPECT_EQ(Mathf::Epsilon, 1.401298e-45f);
}

struct SmoothDampCase {
    float smoothTime;
    float maxSpeed;
    float deltaTime;
};

class MathfSmoothDamp : public ::testing::TestWithParam<SmoothDampCase> {};

// Feeds each result back in as the next start and checks every single step, so a brief overshoot
// that later settles is caught too.
TEST_P(MathfSmoothDamp, ApproachesWithoutOvershootAndRespectsMaxSpeed) {
    const auto& c = GetParam();
    float value = 0.0f;
    float velocity = 0.0f;
    const float target = 10.0f;
    for (int step = 0; step < 2000; ++step) {
        float next = Mathf::SmoothDamp(value, target, velocity, c.smoothTime, c.maxSpeed, c.deltaTime);
        // Small slack for rounding is allowed backwards, but none past the target on the next
        // line.
        ASSERT_GE(next, value - 1e-5f) << "moved away at step " << step;
        ASSERT_LE(next, target) << "overshot at step " << step;
        ASSERT_LE((next - value) / c.deltaTime, c.maxSpeed * 1.001f) << "too fast at step " << step;
        value = next;
    }
    EXPECT_NEAR(value, target, 1e-3f);
}

// The second row takes steps ten times the smoothing time, where a simple integration would
// overshoot. The third needs at least 150 steps for the distance of 10 at speed 2, and the last
// checks that a smoothing time of 0 does not break the division.
INSTANTIATE_TEST_SUITE_P(, MathfSmoothDamp,
                         ::testing::Values(SmoothDampCase{0.3f, Mathf::Infinity, 1.0f / 60.0f},
                                           SmoothDampCase{0.01f, Mathf::Infinity, 0.1f},
                                           SmoothDampCase{1.0f, 2.0f, 1.0f / 30.0f},
                                           SmoothDampCase{0.0f, Mathf::Infinity, 1.0f / 60.0f}));

TEST(Mathf, SmoothDampWithoutElapsedTimeStaysPut) {
    float velocity = 3.0f;
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.2f, Mathf::Infinity, 0.0f), 1.0f);
    // The velocity must survive a paused frame, so motion resumes as it was.
    EXPECT_EQ(velocity, 3.0f);
}

TEST(Mathf, SmoothDampAngleTakesTheShortWay) {
    float velocity = 0.0f;
    float angle = 350.0f;
    for (int i = 0; i < 600; ++i)
        angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, Mathf::Infinity, 1.0f / 60);
    // Reaches 350 + 20 = 370 instead of wrapping to 10; 600 steps are 10 seconds, 50 times the
    // smoothing time.
    EXPECT_NEAR(angle, 370.0f, 1e-2f);
}

struct PowerCase {
    int value;
    int next;
    int closest;
    bool isPower;
};

class PowerOfTwo : public ::testing::TestWithParam<PowerCase> {};

TEST_P(PowerOfTwo, Helpers) {
    const auto& c = GetParam();
    EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest);
    EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower);
}

// 5 is 1 away from 4 and 3 away from 8, so the closest is 4. For INT_MAX the next power, 2^31,
// does not fit an int, so 2^30 is expected although it is smaller than the input. Zero and
// negative values give 0.
INSTANTIATE_TEST_SUITE_P(, PowerOfTwo,
                         ::testing::Values(PowerCase{0, 0, 0, false}, PowerCase{1, 1, 1, true},
                                           PowerCase{5, 8, 4, false}, PowerCase{7, 8, 8, false},
                                           PowerCase{64, 64, 64, true}, PowerCase{-4, 0, 0, false},
                                           PowerCase{INT_MAX, 1 << 30, 1 << 30, false}));

TEST(Mathf, GammaAndLinearSpacesRoundTrip) {
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.21404f, 1e-4f);
    // 0.01 lies on the short straight piece of the sRGB curve and the larger values on its power
    // part, so both branches are inverted.
    for (float v : {0.0f, 0.01f, 0.2f, 0.5f, 0.9f, 1.0f})
        EXPECT_NEAR(Mathf::LinearToGammaSpace(Mathf::GammaToLinearSpace(v)), v, 1e-5f);
    // The power is taken of the magnitude and the sign put back: the root of 0.25 is 0.5, hence
    // -0.5. A value beyond the given maximum, as on the next line, passes through unchanged.
    EXPECT_NEAR(Mathf::Gamma(-0.25f, 1.0f, 0.5f), -0.5f, 1e-6f);
    EXPECT_EQ(Mathf::Gamma(3.0f, 1.0f, 2.0f), 3.0f);
}

TEST(Mathf, PerlinNoiseIsDeterministicInRangeAndHalfOnTheLattice) {
    // Both start at the opposite end of the range, so the first samples replace them.
    float minimum = 1.0f;
    float maximum = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            // x runs from -17 to about 17.4, so negative coordinates and the crossing of zero are
            // covered.
            float x = i * 0.173f - 17.0f;
            float y = j * 0.131f + 1000.0f;
            float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
            minimum = Mathf::Min(minimum, n);
            maximum = Mathf::Max(maximum, n);
        }
    }
    // Spread over most of the range, not stuck near the middle.
    EXPECT_LT(minimum, 0.2f);
    EXPECT_GT(maximum, 0.8f);
    // At whole coordinates the gradient terms vanish, leaving the middle of the range. The list
    // includes both sides of the wrap at 256.
    for (float lattice : {0.0f, 1.0f, -3.0f, 255.0f, 256.0f, 1e6f})
        EXPECT_EQ(Mathf::PerlinNoise(lattice, 7.0f), 0.5f);
    // Continuous: nearby samples are close.
    EXPECT_NEAR(Mathf::PerlinNoise(3.3f, 4.7f), Mathf::PerlinNoise(3.3001f, 4.7f), 1e-3f);
    // Periodic in 256 like its permutation.
    EXPECT_NEAR(Mathf::PerlinNoise(3.3f, 4.7f), Mathf::PerlinNoise(259.3f, 4.7f), 1e-4f);
    // Swapping the axes must give another value, or the noise would be mirrored along the
    // diagonal.
    EXPECT_NE(Mathf::PerlinNoise(3.3f, 4.7f), Mathf::PerlinNoise(4.7f, 3.3f));
}

} // namespace
} // namespace Engine
