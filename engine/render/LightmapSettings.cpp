/*
 * Reads and replaces the light-probe set held in the current WorldRenderer's settings, keeping no
 * state of its own.
 */
#include "engine/render/LightmapSettings.h"

#include "engine/render/WorldRenderer.h"

namespace Engine {

std::shared_ptr<LightProbes> LightmapSettings::lightProbes() {
    return WorldRenderer::Current().settings().lightProbes;
}

void LightmapSettings::SetLightProbes(std::shared_ptr<LightProbes> probes) {
    WorldRenderer::Current().settings().lightProbes = std::move(probes);
}

} // namespace Engine
