/*
 * Gives static access to the settings held by the current world renderer. Nothing is stored here:
 * getters and setters go through Data(), while sun() asks the renderer for its main light and
 * ambientProbe() computes its result on each call.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/WorldRenderer.h"

namespace Engine {
namespace {
// Looked up afresh on each call, so the accessors follow whichever renderer is current.
RenderSettingsData& Data() {
    return WorldRenderer::Current().settings();
}
} // namespace

bool RenderSettings::fog() {
    return Data().fog;
}
void RenderSettings::SetFog(bool value) {
    Data().fog = value;
}
Color RenderSettings::fogColor() {
    return Data().fogColor;
}
void RenderSettings::SetFogColor(const Color& value) {
    Data().fogColor = value;
}
FogMode RenderSettings::fogMode() {
    return Data().fogMode;
}
void RenderSettings::SetFogMode(FogMode value) {
    Data().fogMode = value;
}
float RenderSettings::fogDensity() {
    return Data().fogDensity;
}
void RenderSettings::SetFogDensity(float value) {
    Data().fogDensity = value;
}
float RenderSettings::fogStartDistance() {
    return Data().fogStartDistance;
}
// Start and end are stored as given, with no check of one against the other.
void RenderSettings::SetFogStartDistance(float value) {
    Data().fogStartDistance = value;
}
float RenderSettings::fogEndDistance() {
    return Data().fogEndDistance;
}
void RenderSettings::SetFogEndDistance(float value) {
    Data().fogEndDistance = value;
}
Color RenderSettings::ambientLight() {
    return Data().ambientLight;
}
void RenderSettings::SetAmbientLight(const Color& value) {
    Data().ambientLight = value;
}
float RenderSettings::ambientIntensity() {
    return Data().ambientIntensity;
}
void RenderSettings::SetAmbientIntensity(float value) {
    Data().ambientIntensity = value;
}
std::shared_ptr<Material> RenderSettings::skybox() {
    return Data().skybox;
}
void RenderSettings::SetSkybox(std::shared_ptr<Material> value) {
    Data().skybox = std::move(value);
}
float RenderSettings::reflectionIntensity() {
    return Data().reflectionIntensity;
}
void RenderSettings::SetReflectionIntensity(float value) {
    Data().reflectionIntensity = value;
}
// Stores a plain pointer and takes no ownership of the light.
void RenderSettings::SetSun(Light* value) {
    Data().sun = value;
}

// The renderer decides the answer, so it need not be the light last passed to SetSun.
Light* RenderSettings::sun() {
    return WorldRenderer::Current().MainLight();
}

SphericalHarmonicsL2 RenderSettings::ambientProbe() {
    SphericalHarmonicsL2 sh;
    const RenderSettingsData& d = Data();
    sh.AddAmbientLight(d.ambientLight * d.ambientIntensity);
    return sh;
}

} // namespace Engine
