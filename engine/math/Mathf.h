#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>

namespace Engine {

// Scalar helpers with the engine's float semantics: clamped interpolation, angles in degrees,
// rounding halves to even, a sign that calls zero positive.
class Mathf final {
public:
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // The smallest positive (denormal) float.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    Mathf() = delete;

    // Rounds to the nearest integer, halves to the even neighbour (0.5 -> 0, 1.5 -> 2, -0.5 -> -0).
    // The one rounding rule used across the code base; independent of the FPU rounding mode.
    static double RoundHalfToEven(double value);
    static float RoundHalfToEven(float value);

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to 0..1; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Lerp that goes the short way round between two angles in degrees.
    static float LerpAngle(float a, float b, float t);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Critically damped spring towards target. The time step is passed in: the math library does
    // not know the frame clock. Pass Mathf::Infinity as maxSpeed for no speed limit.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime);
    // Hermite ease between from and to, t clamped to 0..1.
    static float SmoothStep(float from, float to, float t);
    // Wraps t into [0, length].
    static float Repeat(float t, float length);
    // Goes back and forth between 0 and length.
    static float PingPong(float t, float length);
    // Shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // Equal within a relative 1e-6 (or a few denormals around zero).
    static bool Approximately(float a, float b);
    // Sign of f where zero counts as positive: 1 or -1.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // Modulo that keeps the sign of the dividend (as C-family % does): Mod(-7, 3) == -1,
    // Mod(7, -3) == 1, Mod(-7.5f, 2) == -1.5f. Integer division by zero throws std::domain_error;
    // Mod(INT_MIN, -1) is 0.
    static int Mod(int a, int b);
    static float Mod(float a, float b) { return std::fmod(a, b); }
    static double Mod(double a, double b) { return std::fmod(a, b); }

    static float Round(float f) { return RoundHalfToEven(f); }
    // Float to int conversions saturate at the int range; NaN gives 0.
    static int RoundToInt(float f);
    static int FloorToInt(float f);
    static int CeilToInt(float f);
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }

    static float Abs(float f) { return std::fabs(f); }
    static int Abs(int value) { return value < 0 ? -value : value; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // Over a list; an empty list gives 0.
    static float Min(std::span<const float> values);
    static float Max(std::span<const float> values);
    static int Min(std::span<const int> values);
    static int Max(std::span<const int> values);
    static float Min(std::initializer_list<float> values) {
        return Min(std::span(values.begin(), values.size()));
    }
    static float Max(std::initializer_list<float> values) {
        return Max(std::span(values.begin(), values.size()));
    }
    static int Min(std::initializer_list<int> values) {
        return Min(std::span(values.begin(), values.size()));
    }
    static int Max(std::initializer_list<int> values) {
        return Max(std::span(values.begin(), values.size()));
    }

    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Exp(float power) { return std::exp(power); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float p) { return std::log(f) / std::log(p); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    // Applies a gamma curve to |value| / absmax, keeping the sign; values beyond absmax pass through.
    static float Gamma(float value, float absmax, float gamma);
    // sRGB transfer functions.
    static float GammaToLinearSpace(float value);
    static float LinearToGammaSpace(float value);

    // Power-of-two helpers for positive ints; 0 for value <= 0. Results are capped at 2^30.
    static int ClosestPowerOfTwo(int value);
    static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    static int NextPowerOfTwo(int value);

    // Deterministic 2D gradient noise in 0..1; 0.5 at integer lattice points.
    static float PerlinNoise(float x, float y);
};

} // namespace Engine
