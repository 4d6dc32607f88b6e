/*
 * Implements rounding, angle, smoothing, power-of-two, gamma and noise helpers on plain scalars.
 * Nothing is kept between calls; the velocity of SmoothDamp lives in the caller's variable. The
 * angle functions reduce their difference through Repeat and then reuse the linear logic. Float to
 * int conversions round in float first and pass through SaturateToInt, while PerlinNoise is
 * assembled from Cell, Perm, Fade and Grad.
 */
#include "engine/math/Mathf.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace Engine {

namespace {

// Splits value into its floor and a remainder, so the result does not depend on the FPU rounding
// mode. exactAbove is the magnitude from which T has no fractional bits left: 2^52 for double,
// 2^23 for float.
template <typename T> T RoundHalfEven(T value, T exactAbove) {
    // Non-finite values and values so large they are already integers pass through.
    if (!std::isfinite(value) || std::fabs(value) >= exactAbove) return value;
    T down = std::floor(value);
    T diff = value - down;
    T result;
    if (diff > T(0.5)) {
        result = down + T(1);
    } else if (diff < T(0.5)) {
        result = down;
    } else {
        // An exact tie goes to the even neighbour: 2.5 has down = 2 and stays 2, 3.5 has down = 3
        // and becomes 4, -1.5 has down = -2 and stays -2.
        result = std::fmod(down, T(2)) == T(0) ? down : down + T(1);
    }
    // Keep the sign of zero so that -0.4 and -0.5 round to -0.
    return result == T(0) ? std::copysign(T(0), value) : result;
}

// Casting a NaN or out-of-range float to int is undefined behaviour, so those cases are settled
// before the cast. INT_MAX has no exact float, hence the upper test against 2^31 with >=.
int SaturateToInt(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 2147483648.0f) return INT_MAX;
    if (f <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(f);
}

// Ken Perlin's reference permutation.
constexpr std::uint8_t kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask lets callers pass sums such as Perm(xi) + yi + 1, which can exceed 255, without reading
// past the table.
int Perm(int i) {
    return kPermutation[i & 255];
}

// Easing curve with zero slope and curvature at 0 and 1, so neighbouring noise cells join without
// visible creases. Fade(0.5) is 0.5.
double Fade(double t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

double Grad(int hash, double x, double y) {
    // The improved-noise gradient set with z = 0.
    int h = hash & 15;
    // The low four bits pick the direction: h < 4 gives diagonals ±x ±y, 4..7 gives ±x. Bit 0
    // flips u and bit 1 flips v.
    double u = h < 8 ? x : y;
    double v = h < 4 ? y : (h == 12 || h == 14 ? x : 0.0);
    return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
}

// The lattice cell of a coordinate, wrapped to the permutation's period, and the offset inside it.
void Cell(double c, int& cell, double& frac) {
    // Floor rather than truncation keeps frac in 0..1 for negative input: -1.25 gives f = -2, frac
    // = 0.75 and cell = 254. Wrapping before the cast keeps huge coordinates within int.
    double f = std::floor(c);
    frac = c - f;
    cell = static_cast<int>(f - 256.0 * std::floor(f / 256.0));
}

} // namespace

double Mathf::RoundHalfToEven(double value) {
    return RoundHalfEven(value, 4503599627370496.0);
}
float Mathf::RoundHalfToEven(float value) {
    return RoundHalfEven(value, 8388608.0f);
}

// The result is not wrapped: from 350 to 10 at t = 0.5, delta is 20 and the answer is 360, not 0.
float Mathf::LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

// Returns target itself once it is within reach, so repeated calls end exactly on it. A negative
// maxDelta moves away from target.
float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at the equivalent of target nearest to current: from 350 to 10 with maxDelta 5, the
    // goal is 370 and the result 355.
    return MoveTowards(current, current + delta, maxDelta);
}

// Pass the same currentVelocity variable on each step, since it carries the motion from one call
// to the next.
float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Also catches NaN. The velocity stays untouched, and the division by deltaTime below cannot
    // meet zero.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Polynomial approximation of exp(-x), which stays between 0 and 1 for positive x, so large
    // time steps remain stable.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limits speed by shortening the distance to cover; target is then moved to match, which is
    // why originalTarget was saved for the overshoot test.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never pass the target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::Repeat(float t, float length) {
    // With length 360, t = -30 gives floor(-0.083) = -1 and so 330. The clamp absorbs rounding
    // error, so length itself can be returned.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // Folds the doubled period into a triangle: t = 5 with length 3 gives 3 - |5 - 3| = 1.
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

bool Mathf::Approximately(float a, float b) {
    // The Epsilon term keeps the threshold above zero, so 0 compares equal to 0 despite the strict
    // <.
    return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

int Mathf::Mod(int a, int b) {
    if (b == 0) throw std::domain_error("Mathf::Mod: division by zero");
    if (b == -1) return 0; // avoids the INT_MIN % -1 overflow
    return a % b;
}

int Mathf::RoundToInt(float f) {
    return SaturateToInt(RoundHalfToEven(f));
}
int Mathf::FloorToInt(float f) {
    return SaturateToInt(std::floor(f));
}
int Mathf::CeilToInt(float f) {
    return SaturateToInt(std::ceil(f));
}

float Mathf::Min(std::span<const float> values) {
    if (values.empty()) return 0.0f;
    float m = values[0];
    // A NaN later in the list is skipped because the comparison is false, but a NaN in first place
    // stays as the result. Max behaves the same way.
    for (float v : values)
        m = v < m ? v : m;
    return m;
}

float Mathf::Max(std::span<const float> values) {
    if (values.empty()) return 0.0f;
    float m = values[0];
    for (float v : values)
        m = v > m ? v : m;
    return m;
}

int Mathf::Min(std::span<const int> values) {
    if (values.empty()) return 0;
    return *std::min_element(values.begin(), values.end());
}

int Mathf::Max(std::span<const int> values) {
    if (values.empty()) return 0;
    return *std::max_element(values.begin(), values.end());
}

float Mathf::Gamma(float value, float absmax, float gamma) {
    // The sign is set aside because pow of a negative base with a fractional exponent is NaN.
    bool negative = value < 0.0f;
    float absval = std::fabs(value);
    if (absval > absmax) return negative ? -absval : absval;
    float result = std::pow(absval / absmax, gamma) * absmax;
    return negative ? -result : result;
}

float Mathf::GammaToLinearSpace(float value) {
    if (value <= 0.04045f) return value / 12.92f;
    return std::pow((value + 0.055f) / 1.055f, 2.4f);
}

float Mathf::LinearToGammaSpace(float value) {
    if (value <= 0.0031308f) return value * 12.92f;
    return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 0) return 0;
    if (value > (1 << 30)) return 1 << 30;
    // Subtracting one first keeps exact powers unchanged. The shifts then fill every bit below the
    // highest: 5 becomes 4 (100), then 7 (111), and the final +1 gives 8.
    unsigned v = static_cast<unsigned>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1u);
}

int Mathf::ClosestPowerOfTwo(int value) {
    if (value <= 0) return 0;
    int next = NextPowerOfTwo(value);
    int prev = next >> 1;
    if (prev == 0) return next;
    // A tie goes up: 6 is 2 away from both 4 and 8 and gives 8.
    return (value - prev) < (next - value) ? prev : next;
}

float Mathf::PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    int xi = 0;
    int yi = 0;
    double xf = 0.0;
    double yf = 0.0;
    Cell(x, xi, xf);
    Cell(y, yi, yf);
    double u = Fade(xf);
    double v = Fade(yf);
    // Hashes the four cell corners; the first letter is the x side and the second the y side, with
    // b meaning +1. The pattern repeats every 256 units.
    int aa = Perm(Perm(xi) + yi);
    int ab = Perm(Perm(xi) + yi + 1);
    int ba = Perm(Perm(xi + 1) + yi);
    int bb = Perm(Perm(xi + 1) + yi + 1);
    // Each corner's gradient is taken with the offset from that corner, then blended along x and
    // finally along y. At a lattice point the offset and both weights are 0, so n is 0 and the
    // result 0.5.
    double x1 = Grad(aa, xf, yf) + u * (Grad(ba, xf - 1, yf) - Grad(aa, xf, yf));
    double x2 = Grad(ab, xf, yf - 1) + u * (Grad(bb, xf - 1, yf - 1) - Grad(ab, xf, yf - 1));
    double n = x1 + v * (x2 - x1);
    return Clamp01(static_cast<float>((n + 1.0) * 0.5));
}

} // namespace Engine
