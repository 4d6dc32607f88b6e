#pragma once
// A set of light probes: positions with the lighting measured there as spherical harmonics. The
// lighting at a point blends the nearest probes (up to four) by inverse squared distance.
#include "engine/math/Vector3.h"
#include "engine/render/SphericalHarmonicsL2.h"

#include <vector>

namespace Engine {

class Renderer;

class LightProbes {
public:
    LightProbes() = default;
    // Probes and positions pair up by index; extra entries of the longer list are ignored.
    LightProbes(std::vector<Vector3> positions, std::vector<SphericalHarmonicsL2> bakedProbes);

    const std::vector<Vector3>& positions() const { return _positions; }
    const std::vector<SphericalHarmonicsL2>& bakedProbes() const { return _probes; }
    void SetBakedProbes(std::vector<SphericalHarmonicsL2> probes);
    int count() const;

    // The blended probe at a position; false (and `probe` cleared) when the set is empty.
    bool Interpolate(const Vector3& position, SphericalHarmonicsL2& probe) const;

    // The probe lighting at a position from the current world's probe set (LightmapSettings); the
    // ambient light when the world has no probes. `renderer` may be null.
    static void GetInterpolatedProbe(const Vector3& position, const Renderer* renderer,
                                     SphericalHarmonicsL2& probe);

private:
    std::vector<Vector3> _positions;
    std::vector<SphericalHarmonicsL2> _probes;
};

} // namespace Engine
