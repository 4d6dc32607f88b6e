/*
 * Projects lights onto nine basis functions per colour channel and evaluates the sum for a surface
 * direction. The Add methods accumulate, so start from a cleared value, and Evaluate uses the same
 * Basis, which keeps the coefficient order consistent.
 */
#include "engine/render/SphericalHarmonicsL2.h"

#include "engine/math/Mathf.h"

#include <algorithm>

namespace Engine {
namespace {

// `n` must have unit length: the 3z²-1 term relies on x²+y²+z² being 1. Callers normalise first.
void Basis(const Vector3& n, float out[9]) {
    out[0] = 0.282095f;
    out[1] = 0.488603f * n.y;
    out[2] = 0.488603f * n.z;
    out[3] = 0.488603f * n.x;
    out[4] = 1.092548f * n.x * n.y;
    out[5] = 1.092548f * n.y * n.z;
    out[6] = 0.315392f * (3.0f * n.z * n.z - 1.0f);
    out[7] = 1.092548f * n.x * n.z;
    out[8] = 0.546274f * (n.x * n.x - n.y * n.y);
}

} // namespace

void SphericalHarmonicsL2::Clear() {
    for (auto& channel : coefficients)
        std::fill(std::begin(channel), std::end(channel), 0.0f);
}

void SphericalHarmonicsL2::AddAmbientLight(const Color& color) {
    // Evaluate multiplies the constant coefficient by the constant basis value.
    const float k = 1.0f / 0.282095f;
    // Red 0.5 is stored as about 1.7725, and Evaluate turns it back into 0.5 for every direction.
    // Alpha is ignored.
    coefficients[0][0] += color.r * k;
    coefficients[1][0] += color.g * k;
    coefficients[2][0] += color.b * k;
}

void SphericalHarmonicsL2::AddDirectionalLight(const Vector3& direction, const Color& color,
                                               float intensity) {
    float basis[9];
    Basis(direction.normalized(), basis);
    // Clamped-cosine convolution per band, so that a surface facing the light receives about the
    // light's intensity (lights are measured the way the shaders' N·L lighting uses them).
    const float pi = Mathf::PI;
    // One factor per coefficient: one for the constant, three for the linear terms, five for the
    // quadratic ones. White light of intensity 1 gives 0.25 + 0.5 + 0.3125 = 1.0625 on a surface
    // facing it.
    const float band[9] = {pi,        2.0f * pi / 3.0f, 2.0f * pi / 3.0f, 2.0f * pi / 3.0f, pi / 4.0f,
                           pi / 4.0f, pi / 4.0f,        pi / 4.0f,        pi / 4.0f};
    const float rgb[3] = {color.r * intensity, color.g * intensity, color.b * intensity};
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 9; ++i)
            coefficients[c][i] += rgb[c] * basis[i] * band[i];
}

// The sum is not clamped: with that single light, a normal 120° away from it gives about -0.04.
// Alpha is always 1.
Color SphericalHarmonicsL2::Evaluate(const Vector3& direction) const {
    float basis[9];
    Basis(direction.normalized(), basis);
    float rgb[3] = {0, 0, 0};
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 9; ++i)
            rgb[c] += coefficients[c][i] * basis[i];
    return {rgb[0], rgb[1], rgb[2], 1.0f};
}

void SphericalHarmonicsL2::Evaluate(std::span<const Vector3> directions, std::span<Color> results) const {
    // Stops at the shorter span; surplus results keep their old contents.
    const size_t n = std::min(directions.size(), results.size());
    for (size_t i = 0; i < n; ++i)
        results[i] = Evaluate(directions[i]);
}

// Lighting is linear in the coefficients, so adding two sets equals adding their lights; together
// with scaling this allows weighted blends.
SphericalHarmonicsL2 operator+(const SphericalHarmonicsL2& a, const SphericalHarmonicsL2& b) {
    SphericalHarmonicsL2 r;
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 9; ++i)
            r.coefficients[c][i] = a.coefficients[c][i] + b.coefficients[c][i];
    return r;
}

SphericalHarmonicsL2 operator*(const SphericalHarmonicsL2& a, float s) {
    SphericalHarmonicsL2 r;
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 9; ++i)
            r.coefficients[c][i] = a.coefficients[c][i] * s;
    return r;
}

// Equality goes through Mathf::Approximately, so equal values need not have identical bits.
bool operator==(const SphericalHarmonicsL2& a, const SphericalHarmonicsL2& b) {
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 9; ++i)
            if (!Mathf::Approximately(a.coefficients[c][i], b.coefficients[c][i])) return false;
    return true;
}

} // namespace Engine
