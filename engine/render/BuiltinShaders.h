#pragma once
// The engine's own shaders (GLSL ES 3.00 kept as string literals in BuiltinShaders.cpp, so the engine
// draws without any packaged files):
//   "Engine/Unlit"               _Color, _MainTex
//   "Engine/Lit"                 _Color, _MainTex, _EmissionColor, _CullDistance (fragments farther than
//                                this from the global "_TargetWorldSpacePos" are not drawn); directional
//                                light with shadows, ambient or light probes, point and spot lights, fog
//   "Engine/CarPaint"            _Color, _MainTex, _Decal, _Metallic, _Smoothness, _RimColor (fresnel rim
//                                seen from the global "_FresnelViewPosition"), _BrakeColor, _EmissionMap,
//                                _Intensity (brake-light emission)
//   "Engine/Transparent"         _Color, _MainTex, _Alpha, _Fade (alpha blended)
//   "Engine/Additive"            _TintColor, _MainTex, _Intensity
//   "Engine/Particles", "Engine/Particles Additive"   _TintColor, _MainTex (camera-facing quads)
//   "Engine/Skybox"              _SkyColor, _HorizonColor, _GroundColor, the storm look _SkyColor2,
//                                _HorizonColor2, _GroundColor2 mixed in by _Blend, _Exposure, _SunSize
//   "Engine/Water"               _DepthGradientShallow, _DepthGradientDeep, _WaveHeight, _WaveSpeed
//   "Engine/UI", "Engine/Sprite" _Color, _MainTex with vertex colours, alpha blended, both faces
//   "Engine/Projector"           _ShadowTex, _Color (a blob shadow multiplied onto the receivers)
//   "Engine/DriftArea"           _Color, _MainTex, _DriftStart, _DriftEnd (the drifted stretch of a strip
//                                whose texture coordinate v runs 0..1 along it)
// and the hidden ones the renderer uses: "Hidden/Engine/Blit", "Hidden/Engine/ShadowCaster",
// "Hidden/Engine/Bloom" (passes: box down with prefilter, box down, box up, apply, debug; "_Filter",
// "_Intensity", "_SourceTex"), "Hidden/Engine/PostProcess" and "Hidden/Engine/Error".
#include <memory>
#include <string_view>

namespace Engine {

class Material;
class Shader;

class BuiltinShaders {
public:
    // Makes every built-in shader findable by name (Shader::Find does this on first use).
    static void Register();
    // Magenta: what draws in place of a missing or broken shader.
    static const std::shared_ptr<Shader>& Error();
    static const std::shared_ptr<Material>& ErrorMaterial();
    // A plain white "Engine/Lit" material: what a renderer's empty material slot (a material that
    // could not be loaded) draws with, so the object keeps its shape and shading.
    static const std::shared_ptr<Material>& DefaultMaterial();
    static const std::shared_ptr<Shader>& Blit();
    static const std::shared_ptr<Shader>& ShadowCaster();
    // Writes depth only, at the positions the lit shaders compute (the opaque depth pre-pass).
    static const std::shared_ptr<Shader>& DepthOnly();
    // The vertex stage of full-screen passes (blits): passes `v_uv` (0..1 over the target).
    static std::string_view FullScreenVertex();
};

} // namespace Engine
