/*
 * Adds a light to the current world renderer when it is enabled, takes it out when it is disabled
 * or destroyed, and registers its fields for reflection.
 */
#include "engine/render/Light.h"

#include "engine/core/Reflect.h"

#include "engine/core/World.h"
#include "engine/render/WorldRenderer.h"

namespace Engine {

Light::Light() {
    SetName("Light");
}

Light::~Light() {
    // Find may return null, so a light destroyed when there is no renderer skips the removal;
    // enabling and disabling go through Current, which is used unchecked.
    if (WorldRenderer* renderer = WorldRenderer::Find()) renderer->RemoveLight(this);
}

void Light::OnEnable() {
    WorldRenderer::Current().AddLight(this);
}

void Light::OnDisable() {
    WorldRenderer::Current().RemoveLight(this);
}

ENGINE_REFLECT_ENUM(LightType, "Engine.LightType", VALUE(Spot), VALUE(Directional), VALUE(Point));
ENGINE_REFLECT_ENUM(LightShadows, "Engine.LightShadows", VALUE(None), VALUE(Hard), VALUE(Soft));
ENGINE_REFLECT_BASES(Light, "Engine.Light", BASES(Component), SERIALIZED_FIELD(_type),
                     SERIALIZED_FIELD(_color), SERIALIZED_FIELD(_intensity), SERIALIZED_FIELD(_range),
                     SERIALIZED_FIELD(_spotAngle), SERIALIZED_FIELD(_shadows),
                     SERIALIZED_FIELD(_shadowStrength), SERIALIZED_FIELD(_shadowBias),
                     SERIALIZED_FIELD(_cullingMask));

} // namespace Engine
