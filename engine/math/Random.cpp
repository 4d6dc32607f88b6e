/*
 * Produces a repeatable stream of 32-bit words and shapes it into numbers, points, rotations and
 * colours. NextUInt is the only step that advances a seeded state; the other draws go through it,
 * mostly by way of value(). The number and order of draws are therefore part of the result: adding
 * or reordering one changes what follows for a given seed.
 */
#include "engine/math/Random.h"

#include <random>

namespace Engine {

namespace {
constexpr float kTwoPi = Mathf::PI * 2.0f;
constexpr std::uint32_t kSeedMultiplier = 1812433253u;
} // namespace

void Random::Generator::InitState(int seed) {
    // Each word is derived from the one before, wrapping modulo 2^32. Seed 0 gives s0 = 0 but s1 =
    // 1, so no seed leads to the all-zero state.
    _state.s0 = static_cast<std::uint32_t>(seed);
    _state.s1 = _state.s0 * kSeedMultiplier + 1u;
    _state.s2 = _state.s1 * kSeedMultiplier + 1u;
    _state.s3 = _state.s2 * kSeedMultiplier + 1u;
}

void Random::Generator::SetState(const State& state) {
    if ((state.s0 | state.s1 | state.s2 | state.s3) == 0u) {
        InitState(0);
        return;
    }
    _state = state;
}

std::uint32_t Random::Generator::NextUInt() {
    std::uint32_t t = _state.s0 ^ (_state.s0 << 11);
    _state.s0 = _state.s1;
    _state.s1 = _state.s2;
    _state.s2 = _state.s3;
    // Reads the old s3, already copied to s2, before overwriting it. From state (1, 0, 0, 0), t is
    // 2049 and the output 2049 ^ 8 = 2057.
    _state.s3 = _state.s3 ^ (_state.s3 >> 19) ^ t ^ (t >> 8);
    return _state.s3;
}

float Random::Generator::value() {
    // 23 random bits over 2^23 - 1 steps, so 0 and 1 are both reachable.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Generator::Range(float min, float max) {
    float t = value();
    // Weighting both ends avoids max - min, which could overflow; the clamp removes rounding past
    // either end.
    float result = min * (1.0f - t) + max * t;
    return Mathf::Clamp(result, Mathf::Min(min, max), Mathf::Max(min, max));
}

int Random::Generator::Range(int min, int max) {
    // Returns without a draw, so the sequence does not move.
    if (min == max) return min;
    // Scale 32 random bits onto the span (computed wide so that spans beyond INT_MAX work).
    auto offset = [this](std::int64_t span) {
        // The top half of the 64-bit product lies in 0..span - 1: a raw 0x80000000 with span 6
        // gives 3.
        return static_cast<std::int64_t>(
            (static_cast<std::uint64_t>(NextUInt()) * static_cast<std::uint64_t>(span)) >> 32);
    };
    if (min < max) return static_cast<int>(min + offset(static_cast<std::int64_t>(max) - min));
    // Counts down from min: Range(5, 2) yields 5, 4 or 3.
    return static_cast<int>(min - offset(static_cast<std::int64_t>(min) - max));
}

Vector2 Random::Generator::insideUnitCircle() {
    float angle = value() * kTwoPi;
    // Area grows with the radius squared, so the root evens out the density: a draw of 0.25 gives
    // radius 0.5, which encloses a quarter of the disc.
    float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 Random::Generator::onUnitSphere() {
    // Slices of equal height have equal area on a sphere, so a uniform z is right.
    float z = Range(-1.0f, 1.0f);
    float angle = value() * kTwoPi;
    float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::Generator::insideUnitSphere() {
    Vector3 direction = onUnitSphere();
    // Volume grows with the cube of the radius, hence the cube root.
    return direction * std::cbrt(value());
}

Quaternion Random::Generator::rotation() {
    // Uniform over rotations: a uniform point on the unit 4-sphere.
    float u1 = value();
    float u2 = value() * kTwoPi;
    float u3 = value() * kTwoPi;
    // a and b share the unit length between two pairs of components, as a * a + b * b = 1.
    float a = std::sqrt(1.0f - u1);
    float b = std::sqrt(u1);
    return Quaternion::Normalize({a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

Color Random::Generator::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                                  float valueMin, float valueMax, float alphaMin, float alphaMax) {
    float h = Mathf::Lerp(hueMin, hueMax, value());
    float s = Mathf::Lerp(saturationMin, saturationMax, value());
    float v = Mathf::Lerp(valueMin, valueMax, value());
    Color color = Color::HSVToRGB(h, s, v, true);
    // Drawn even when both alpha limits are equal, so a call always uses four draws.
    color.a = Mathf::Lerp(alphaMin, alphaMax, value());
    return color;
}

Random::Generator& Random::Global() {
    // Created and seeded on the first call; InitState later reseeds this same object.
    static Generator generator(static_cast<int>(std::random_device{}()));
    return generator;
}

} // namespace Engine
