#pragma once
// The current world's scene lighting: ambient light, fog, the sky material, the reflection
// intensity and the sun.
#include "engine/math/Color.h"
#include "engine/render/SphericalHarmonicsL2.h"

#include <memory>

namespace Engine {

class Light;
class Material;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
public:
    static bool fog();
    static void SetFog(bool value);
    static Color fogColor();
    static void SetFogColor(const Color& value);
    static FogMode fogMode();
    static void SetFogMode(FogMode value);
    static float fogDensity();
    static void SetFogDensity(float value);
    static float fogStartDistance();
    static void SetFogStartDistance(float value);
    static float fogEndDistance();
    static void SetFogEndDistance(float value);

    static Color ambientLight();
    static void SetAmbientLight(const Color& value);
    static float ambientIntensity();
    static void SetAmbientIntensity(float value);
    // The ambient light as spherical harmonics (what renderers without probes are lit by).
    static SphericalHarmonicsL2 ambientProbe();

    static std::shared_ptr<Material> skybox();
    static void SetSkybox(std::shared_ptr<Material> value);
    static float reflectionIntensity();
    static void SetReflectionIntensity(float value);
    // The directional light that lights the scene; when none is set, the brightest directional light.
    static Light* sun();
    static void SetSun(Light* value);
};

} // namespace Engine
