#include "engine/render/Light.h"

#include "engine/core/World.h"
#include "engine/render/WorldRenderer.h"

namespace Engine {

Light::Light() {
    SetName("Light");
}

Light::~Light() {
    if (WorldRenderer* renderer = WorldRenderer::Find()) renderer->RemoveLight(this);
}

void Light::OnEnable() {
    WorldRenderer::Current().AddLight(this);
}

void Light::OnDisable() {
    WorldRenderer::Current().RemoveLight(this);
}

} // namespace Engine
