/*
 * Supplies the shared GLSL text that goes in front of a pass's own code. Common holds the
 * precision, uniforms and lighting helpers, Vertex adds the inputs and transforms, and Fragment
 * adds the output. Common has to come first, since Vertex uses its matrices and a fragment stage
 * has no default float precision. The variant #define lines must precede Common to have an effect.
 * None of the texts contains a #version line, which GLSL ES 3.00 requires at the very start of the
 * source.
 */
#include "engine/render/ShaderLibrary.h"

namespace Engine::ShaderLibrary {

std::string_view Common() {
    // The cascade index counts the splits that the view depth has reached: with splits 10, 30 and
    // 80, depth 40 gives 2. The bounds test must run before the cascades are packed side by side,
    // or a lookup could land in a neighbour's strip. With four cascades, x = 0.5 in cascade 2
    // becomes (0.5 + 2) * 0.25 = 0.625. Soft sampling scales its x step by the same factor, even
    // in variants without cascades, so _ShadowCascadeScale[0].w has to be 1 for a single cascade.
    // Strength then blends: 3 of 9 samples lit at strength 0.6 gives 0.6.
    return R"GLSL(
precision highp float;
precision highp int;
precision highp sampler2DShadow;

// The world renderer fixes what it knows of a draw in the variant it compiles (ENGINE_STATIC 1):
// shadows (0 none, 1 hard, 2 soft) and whether they come in cascades, fog mode (0 none, 1 linear, 2 exponential, 3 squared), whether
// point and spot lights reach the object, whether a material culls by distance, and whether its main
// texture is more than plain white (ENGINE_MAIN_TEXTURE 0: nothing to read). Fragments then
// skip the paths they do not take (a software rasteriser runs both sides of every branch). Other
// draws decide all of it from the uniforms at run time.
#ifndef ENGINE_STATIC
#define ENGINE_STATIC 0
#define ENGINE_SHADOWS 2
#define ENGINE_FOG 3
#define ENGINE_LIGHTS 1
#define ENGINE_CULL_DISTANCE 1
#define ENGINE_SHADOW_CASCADES 1
#define ENGINE_MAIN_TEXTURE 1
#endif

uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToObject;
uniform mat4 _MatrixV;
uniform mat4 _MatrixP;
uniform mat4 _MatrixVP;
uniform vec4 _WorldSpaceCameraPos;
uniform vec4 _Time;
uniform vec4 _ScreenParams;
uniform vec4 _ProjectionParams;

// Directional light: xyz points towards the light; colour is premultiplied by intensity.
uniform vec4 _MainLightDirection;
uniform vec4 _MainLightColor;
// Ambient light and light probes as second-order spherical harmonics (rgb per coefficient).
uniform vec4 _SH[9];
uniform float _ReflectionIntensity;
// Point and spot lights: position (w = range), colour, spot direction (w = cos of the outer half
// angle, -2 for point lights).
uniform int _LightCount;
uniform vec4 _LightPosition[4];
uniform vec4 _LightColor[4];
uniform vec4 _LightSpotDirection[4];
// Fog: colour; density, start, end, mode (0 none, 1 linear, 2 exponential, 3 exponential squared).
uniform vec4 _FogColor;
uniform vec4 _FogParams;
// Shadows: strength, soft (0/1), texel size, enabled (0/1).
uniform sampler2DShadow _ShadowMap;
uniform mat4 _WorldToShadow;
uniform vec4 _ShadowParams;
// Cascades: each one's coordinates from the first one's (xyz scale, w 1 / cascades; xyz offset,
// w cascades), laid side by side in the map; where the first three end along the view.
uniform vec4 _ShadowCascadeScale[4];
uniform vec4 _ShadowCascadeOffset[4];
uniform vec4 _ShadowCascadeSplits;
// The camera's depth when its depth-texture mode asks for it (stored depth, 0 near to 1 far), and
// what turns it into distances: Linear01Depth gives 0..1 of the far plane, LinearEyeDepth metres.
uniform highp sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
float Linear01Depth(float z) { return 1.0 / (_ZBufferParams.x * z + _ZBufferParams.y); }
float LinearEyeDepth(float z) { return 1.0 / (_ZBufferParams.z * z + _ZBufferParams.w); }

vec3 EngineShadeSH(vec3 n) {
    vec3 c = _SH[0].rgb * 0.282095;
    c += _SH[1].rgb * (0.488603 * n.y) + _SH[2].rgb * (0.488603 * n.z) + _SH[3].rgb * (0.488603 * n.x);
    c += _SH[4].rgb * (1.092548 * n.x * n.y) + _SH[5].rgb * (1.092548 * n.y * n.z);
    c += _SH[6].rgb * (0.315392 * (3.0 * n.z * n.z - 1.0)) + _SH[7].rgb * (1.092548 * n.x * n.z);
    c += _SH[8].rgb * (0.546274 * (n.x * n.x - n.y * n.y));
    return max(c, vec3(0.0));
}

float EngineShadowHard(vec3 uvz) {
    return texture(_ShadowMap, uvz);
}

float EngineShadowSoft(vec3 uvz) {
    float t = _ShadowParams.z;
    float lit = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            lit += texture(_ShadowMap, vec3(uvz.xy + vec2(float(x) * _ShadowCascadeScale[0].w, float(y)) * t, uvz.z));
    return lit / 9.0;
}

// Where a world position falls in the shadow map (xy) and its depth there (z). The light's projection
// is orthographic, so vertex shaders can pass this on and have it interpolated exactly.
vec3 EngineShadowCoord(vec3 worldPos) {
    return (_WorldToShadow * vec4(worldPos, 1.0)).xyz;
}

// How much of the main light reaches a world position whose coordinates in the first cascade are
// uvz: 1 unshadowed.
float EngineShadowAt(vec3 uvz, vec3 worldPos) {
#if ENGINE_STATIC && ENGINE_SHADOWS == 0
    return 1.0;
#else
#if !ENGINE_STATIC
    if (_ShadowParams.w < 0.5) return 1.0;
#endif
#if !ENGINE_STATIC || ENGINE_SHADOW_CASCADES
    float depth = -(_MatrixV * vec4(worldPos, 1.0)).z;
    int cascade = int(step(_ShadowCascadeSplits.x, depth) + step(_ShadowCascadeSplits.y, depth) +
                      step(_ShadowCascadeSplits.z, depth));
    uvz = uvz * _ShadowCascadeScale[cascade].xyz + _ShadowCascadeOffset[cascade].xyz;
#endif
    if (uvz.x <= 0.0 || uvz.x >= 1.0 || uvz.y <= 0.0 || uvz.y >= 1.0 || uvz.z >= 1.0) return 1.0;
#if !ENGINE_STATIC || ENGINE_SHADOW_CASCADES
    uvz.x = (uvz.x + float(cascade)) * _ShadowCascadeScale[0].w;
#endif
#if !ENGINE_STATIC
    float lit = _ShadowParams.y > 0.5 ? EngineShadowSoft(uvz) : EngineShadowHard(uvz);
#elif ENGINE_SHADOWS == 2
    float lit = EngineShadowSoft(uvz);
#else
    float lit = EngineShadowHard(uvz);
#endif
    return mix(1.0, lit, _ShadowParams.x);
#endif
}

float EngineShadow(vec3 worldPos) {
#if ENGINE_STATIC && ENGINE_SHADOWS == 0
    return 1.0;
#else
    return EngineShadowAt(EngineShadowCoord(worldPos), worldPos);
#endif
}

// The main light on a surface of normal n, with the share of it that the shadows let through.
vec3 EngineMainLightShadowed(vec3 n, float shadow) {
    return _MainLightColor.rgb * (max(dot(n, _MainLightDirection.xyz), 0.0) * shadow);
}

vec3 EngineMainLight(vec3 worldPos, vec3 n) {
    float ndl = max(dot(n, _MainLightDirection.xyz), 0.0);
    if (ndl <= 0.0) return vec3(0.0);
    return _MainLightColor.rgb * ndl * EngineShadow(worldPos);
}

vec3 EngineAdditionalLights(vec3 worldPos, vec3 n) {
    vec3 sum = vec3(0.0);
#if !ENGINE_STATIC || ENGINE_LIGHTS
    for (int i = 0; i < 4; ++i) {
        if (i >= _LightCount) break;
        vec3 toLight = _LightPosition[i].xyz - worldPos;
        float d = length(toLight);
        float range = max(_LightPosition[i].w, 0.0001);
        if (d >= range) continue;
        vec3 l = toLight / max(d, 0.0001);
        float r = d / range;
        float atten = clamp(1.0 - r * r, 0.0, 1.0);
        atten *= atten;
        float cosOuter = _LightSpotDirection[i].w;
        if (cosOuter > -1.5) {
            float cosAngle = dot(-l, _LightSpotDirection[i].xyz);
            atten *= smoothstep(cosOuter, mix(cosOuter, 1.0, 0.2), cosAngle);
        }
        sum += _LightColor[i].rgb * atten * max(dot(n, l), 0.0);
    }
#endif
    return sum;
}

// How much of a surface's own colour survives the fog at a point: 1 without fog.
float EngineFogVisibility(vec3 worldPos) {
#if ENGINE_STATIC
#if ENGINE_FOG == 0
    return 1.0;
#else
    float d = length(worldPos - _WorldSpaceCameraPos.xyz);
#if ENGINE_FOG == 1
    return clamp((_FogParams.z - d) / max(_FogParams.z - _FogParams.y, 0.0001), 0.0, 1.0);
#elif ENGINE_FOG == 2
    return clamp(exp(-_FogParams.x * d), 0.0, 1.0);
#else
    return clamp(exp(-(_FogParams.x * d) * (_FogParams.x * d)), 0.0, 1.0);
#endif
#endif
#else
    int mode = int(_FogParams.w + 0.5);
    if (mode == 0) return 1.0;
    float d = length(worldPos - _WorldSpaceCameraPos.xyz);
    if (mode == 1) return clamp((_FogParams.z - d) / max(_FogParams.z - _FogParams.y, 0.0001), 0.0, 1.0);
    if (mode == 2) return clamp(exp(-_FogParams.x * d), 0.0, 1.0);
    return clamp(exp(-(_FogParams.x * d) * (_FogParams.x * d)), 0.0, 1.0);
#endif
}

vec3 EngineApplyFog(vec3 color, vec3 worldPos) {
    return mix(_FogColor.rgb, color, EngineFogVisibility(worldPos));
}

vec2 EngineTransformTex(vec2 uv, vec4 st) {
    return uv * st.xy + st.zw;
}
)GLSL";
}

// Normals go through the transposed inverse matrix, because _ObjectToWorld itself would tilt them
// under uneven scale. With x stretched by 2, a slope along (1, -1, 0) becomes (2, -1, 0); its
// normal (1, 1, 0) becomes (0.5, 1, 0) before normalising and so stays perpendicular.
std::string_view Vertex() {
    // The explicit locations 0 to 6 are a contract with the code that binds vertex buffers:
    // changing a number here means changing it there too. EngineObjectToClip multiplies the point
    // by one matrix after the other, which costs less than multiplying the two matrices for each
    // vertex.
    return R"GLSL(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Tangent;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec2 a_TexCoord0;
layout(location = 5) in vec2 a_TexCoord1;
layout(location = 6) in vec2 a_TexCoord2;

vec3 EngineObjectToWorld(vec3 p) {
    return (_ObjectToWorld * vec4(p, 1.0)).xyz;
}
vec4 EngineObjectToClip(vec3 p) {
    return _MatrixVP * (_ObjectToWorld * vec4(p, 1.0));
}
vec3 EngineObjectToWorldNormal(vec3 n) {
    return normalize(transpose(mat3(_WorldToObject)) * n);
}
)GLSL";
}

// GLSL ES 3.00 has no gl_FragColor, so a pass needs a declared output. As the only one it needs no
// location and goes to colour output 0; a pass that declares a second output would have to give
// locations to both.
std::string_view Fragment() {
    return R"GLSL(
out vec4 fragColor;
)GLSL";
}

} // namespace Engine::ShaderLibrary
