#pragma once
// Lighting around a point as second-order spherical harmonics: 9 coefficients per colour channel
// (coefficient order: constant; y, z, x; xy, yz, 3z²-1, xz, x²-y²). The coefficients hold the
// diffuse lighting already convolved, so Evaluate(normal) is the light a white diffuse surface
// facing `normal` receives.
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <span>

namespace Engine {

struct SphericalHarmonicsL2 {
    float coefficients[3][9] = {};

    // Coefficient `coefficient` (0..8) of channel `rgb` (0 red, 1 green, 2 blue).
    float& operator()(int rgb, int coefficient) { return coefficients[rgb][coefficient]; }
    float operator()(int rgb, int coefficient) const { return coefficients[rgb][coefficient]; }

    void Clear();
    // Light of the same colour from every direction.
    void AddAmbientLight(const Color& color);
    // A directional light arriving from `direction` (pointing towards the light).
    void AddDirectionalLight(const Vector3& direction, const Color& color, float intensity);
    // The lighting received by surfaces facing each direction.
    void Evaluate(std::span<const Vector3> directions, std::span<Color> results) const;
    Color Evaluate(const Vector3& direction) const;

    friend SphericalHarmonicsL2 operator+(const SphericalHarmonicsL2& a, const SphericalHarmonicsL2& b);
    friend SphericalHarmonicsL2 operator*(const SphericalHarmonicsL2& a, float s);
    friend bool operator==(const SphericalHarmonicsL2& a, const SphericalHarmonicsL2& b);
};

} // namespace Engine
