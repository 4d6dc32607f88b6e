/*
 * Copies the component's stored sky, sun, ambient light and fog into the shared render settings
 * whenever it is enabled; disabling it puts nothing back.
 */
#include "game/track/SceneLighting.h"

#include "engine/core/Reflect.h"
#include "engine/render/RenderResourceTraits.h"

namespace Game {

void SceneLighting::Apply() const {
    // An unset sky or sun leaves the current one in force, while ambient light and the fog values
    // are overwritten each time, even with fog off.
    if (skybox) Engine::RenderSettings::SetSkybox(skybox);
    if (sun) Engine::RenderSettings::SetSun(sun.get());
    Engine::RenderSettings::SetAmbientLight(ambientLight);
    Engine::RenderSettings::SetFog(fog);
    Engine::RenderSettings::SetFogColor(fogColor);
    Engine::RenderSettings::SetFogMode(static_cast<Engine::FogMode>(fogMode));
    Engine::RenderSettings::SetFogStartDistance(fogStartDistance);
    Engine::RenderSettings::SetFogEndDistance(fogEndDistance);
    Engine::RenderSettings::SetFogDensity(fogDensity);
}

ENGINE_REFLECT_BASES(SceneLighting, "Game.SceneLighting", BASES(Engine::Component), FIELD(skybox), FIELD(sun),
                     FIELD(ambientLight), FIELD(fog), FIELD(fogColor), FIELD(fogMode), FIELD(fogStartDistance),
                     FIELD(fogEndDistance), FIELD(fogDensity));

} // namespace Game
