/*
 * Copies one component's reflected values into the engine's static render settings on waking:
 * first the sky, then ambient light and fog. Those settings are shared, so a component that wakes
 * later overwrites what an earlier one set.
 */
#include "game/core/helpers/SceneEnvironment.h"

#include "engine/core/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/RenderResourceTraits.h"
#include "engine/render/RenderSettings.h"

namespace Game {

ENGINE_REFLECT_BASES(SceneEnvironment, "Game.SceneEnvironment", BASES(Engine::Component), FIELD(skyboxShader),
                     FIELD(skybox), FIELD(ambientLight), FIELD(fog), FIELD(fogColor), FIELD(fogStartDistance),
                     FIELD(fogEndDistance));

void SceneEnvironment::Awake() {
    using Engine::RenderSettings;
    // A given material wins over the shader name; with neither, null is set, so an earlier scene's
    // sky is not kept.
    if (skybox)
        RenderSettings::SetSkybox(skybox);
    else
        RenderSettings::SetSkybox(skyboxShader.empty() ? nullptr : Engine::Material::Create(skyboxShader));
    RenderSettings::SetAmbientLight(ambientLight);
    RenderSettings::SetFog(fog);
    RenderSettings::SetFogMode(Engine::FogMode::Linear);
    RenderSettings::SetFogColor(fogColor);
    RenderSettings::SetFogStartDistance(fogStartDistance);
    RenderSettings::SetFogEndDistance(fogEndDistance);
}

} // namespace Game
