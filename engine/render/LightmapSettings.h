#pragma once
// The current world's baked lighting: its light-probe set (none by default).
#include <memory>

namespace Engine {

class LightProbes;

class LightmapSettings {
public:
    static std::shared_ptr<LightProbes> lightProbes();
    static void SetLightProbes(std::shared_ptr<LightProbes> probes);
};

} // namespace Engine
