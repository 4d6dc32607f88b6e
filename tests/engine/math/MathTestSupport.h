/*
 * Gives the math tests readable failure output and comparisons with a tolerance. GoogleTest finds
 * PrintTo by the argument's namespace, so the printers must stay in Engine; the comparisons use
 * them through PrintToString when they fail.
 */
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace Engine {

// Readable values in failure messages.
inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Vector4& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
// The Q prefix tells a quaternion from a Vector4, which also prints four numbers.
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "Q(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

} // namespace Engine

namespace MathTest {

// Compares each component on its own, not the distance: with a tolerance of 0.1, a difference of
// 0.1 on all three axes may still pass. A NaN component fails, because every comparison with it is
// false.
inline ::testing::AssertionResult Near(const Engine::Vector3& actual, const Engine::Vector3& expected,
                                       float tolerance = 1e-4f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tolerance
                                         << " of " << ::testing::PrintToString(expected);
}

inline ::testing::AssertionResult Near(const Engine::Vector2& actual, const Engine::Vector2& expected,
                                       float tolerance = 1e-4f) {
    // Both z values are 0, so the third comparison holds and x and y decide.
    return Near(Engine::Vector3{actual.x, actual.y, 0.0f}, Engine::Vector3{expected.x, expected.y, 0.0f},
                tolerance);
}

// Same rotation: q and -q count as equal.
inline ::testing::AssertionResult SameRotation(const Engine::Quaternion& actual,
                                               const Engine::Quaternion& expected,
                                               float toleranceDegrees = 0.01f) {
    float angle = Engine::Quaternion::Angle(actual, expected);
    // The limit is in degrees; a NaN angle falls through to the failure.
    if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is " << angle
                                         << " degrees from " << ::testing::PrintToString(expected);
}

} // namespace MathTest
