/*
 * Blends baked lighting from the probes nearest to a point, and falls back to the ambient probe of
 * RenderSettings when the world has no usable set.
 */
#include "engine/render/LightProbes.h"

#include "engine/render/LightmapSettings.h"
#include "engine/render/RenderSettings.h"

#include <algorithm>

namespace Engine {

LightProbes::LightProbes(std::vector<Vector3> positions, std::vector<SphericalHarmonicsL2> bakedProbes)
    : _positions(std::move(positions)), _probes(std::move(bakedProbes)) {}

void LightProbes::SetBakedProbes(std::vector<SphericalHarmonicsL2> probes) {
    _probes = std::move(probes);
}

int LightProbes::count() const {
    return static_cast<int>(std::min(_positions.size(), _probes.size()));
}

bool LightProbes::Interpolate(const Vector3& position, SphericalHarmonicsL2& probe) const {
    probe.Clear();
    const int n = count();
    if (n == 0) return false;
    constexpr int Nearest = 4;
    int best[Nearest] = {-1, -1, -1, -1};
    float bestDistance[Nearest] = {0, 0, 0, 0};
    int found = 0;
    // The first four probes fill the slots in index order; after that a closer probe replaces the
    // farthest one kept, and a tie keeps the earlier probe. The slots are not sorted.
    for (int i = 0; i < n; ++i) {
        const float d = (_positions[static_cast<size_t>(i)] - position).sqrMagnitude();
        int slot = found < Nearest ? found++ : -1;
        if (slot < 0) {
            int worst = 0;
            for (int k = 1; k < Nearest; ++k)
                if (bestDistance[k] > bestDistance[worst]) worst = k;
            if (d >= bestDistance[worst]) continue;
            slot = worst;
        }
        best[slot] = i;
        bestDistance[slot] = d;
    }
    float total = 0.0f;
    for (int k = 0; k < found; ++k) {
        // A probe practically at the point is returned unblended, which also keeps the divisions
        // below away from zero. Distances are squared, so 1e-8 means 0.0001 units.
        if (bestDistance[k] < 1e-8f) {
            probe = _probes[static_cast<size_t>(best[k])];
            return true;
        }
        total += 1.0f / bestDistance[k];
    }
    for (int k = 0; k < found; ++k) {
        // Weights add up to 1: probes at distances 1 and 2 have squares 1 and 4, a total of 1.25,
        // and weights 0.8 and 0.2.
        const float w = (1.0f / bestDistance[k]) / total;
        const SphericalHarmonicsL2& p = _probes[static_cast<size_t>(best[k])];
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 9; ++i)
                probe.coefficients[c][i] += p.coefficients[c][i] * w;
    }
    return true;
}

void LightProbes::GetInterpolatedProbe(const Vector3& position, const Renderer*,
                                       SphericalHarmonicsL2& probe) {
    const LightProbes* probes = LightmapSettings::lightProbes().get();
    // An empty set ends up like a missing one, with the ambient probe overwriting the cleared
    // result.
    if (probes && probes->Interpolate(position, probe)) return;
    probe = RenderSettings::ambientProbe();
}

} // namespace Engine
