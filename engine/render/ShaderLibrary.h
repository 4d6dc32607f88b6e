#pragma once
// The GLSL ES 3.00 code every shader pass is compiled with, placed before the pass's own code:
// vertex inputs, the engine's uniforms and the lighting, shadow and fog helpers.
//
// Vertex inputs: a_Position, a_Normal, a_Tangent, a_Color, a_TexCoord0, a_TexCoord1, a_TexCoord2.
// Matrices: _ObjectToWorld, _WorldToObject, _MatrixV, _MatrixP, _MatrixVP; _WorldSpaceCameraPos,
// _Time (t/20, t, 2t, 3t), _ScreenParams (width, height, 1 + 1/width, 1 + 1/height),
// _ProjectionParams (1, near, far, 1/far).
// Helpers: EngineObjectToClip, EngineObjectToWorld, EngineObjectToWorldNormal, EngineShadeSH (ambient
// and light probes), EngineMainLight (the directional light with its shadow), EngineAdditionalLights
// (up to four point and spot lights), EngineApplyFog, EngineFogVisibility, EngineTransformTex.
// The fragment stage writes `fragColor`.
#include <string_view>

namespace Engine::ShaderLibrary {

std::string_view Common();
std::string_view Vertex();
std::string_view Fragment();

} // namespace Engine::ShaderLibrary
