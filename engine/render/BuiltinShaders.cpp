/*
 * Builds the engine's stock shaders from GLSL text held here and hands them out by name or through
 * accessors. Each Make function fills a ShaderDescription with a name, property defaults, a render
 * queue and passes, then moves it into a shared Shader. Vertex stages reused by several shaders
 * are kept as constants, so a varying added to one must match the fragment text of every pass that
 * uses it. Register publishes the named shaders, while the accessors at the end build theirs on
 * first use and keep a single copy. The GLSL uses a_Position, fragColor, the matrices and the
 * Engine functions without declaring them, so it compiles only behind a prelude that does.
 */
#include "engine/render/BuiltinShaders.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace Engine {
namespace {

using Type = ShaderPropertyType;

// The empty last member is the texture name, which only texture properties fill.
ShaderPropertyInfo ColorProperty(const char* name, float r, float g, float b, float a) {
    return {name, Type::Color, {r, g, b, a}, {}};
}
// A number travels in the first component of the same four-part value that colours use, so 0.5 is
// stored as 0.5, 0, 0, 0.
ShaderPropertyInfo FloatProperty(const char* name, float value) {
    return {name, Type::Float, {value, 0, 0, 0}, {}};
}
// The default is a texture's name, such as "white" or "black", not a texture object; the numeric
// value stays zero.
ShaderPropertyInfo TextureProperty(const char* name, const char* defaultTexture) {
    return {name, Type::Texture, {}, defaultTexture};
}

// Takes the pass by value and returns the changed copy, so a pass can be written in place as the
// argument. The result is source times alpha plus target times one minus alpha: at alpha 0.25 a
// quarter of the new colour covers three quarters of the old. Depth is left unwritten so that a
// see-through surface does not hide what is drawn behind it later.
ShaderPass AlphaBlended(ShaderPass pass) {
    pass.srcBlend = BlendMode::SrcAlpha;
    pass.dstBlend = BlendMode::OneMinusSrcAlpha;
    pass.zWrite = false;
    return pass;
}

// The mesh's x and y are taken as clip-space coordinates directly and no matrix is applied, so the
// mesh must span -1 to 1 to cover the target.
constexpr const char* FullScreenVertexSource = R"GLSL(
out vec2 v_uv;
void main() {
    gl_Position = vec4(a_Position.xy, 0.0, 1.0);
    v_uv = a_TexCoord0;
}
)GLSL";

// Position, texture coordinates, vertex colour and world position for the simple shaders.
constexpr const char* SimpleVertex = R"GLSL(
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_worldPos;
void main() {
    v_worldPos = EngineObjectToWorld(a_Position);
    gl_Position = _MatrixVP * vec4(v_worldPos, 1.0);
    v_uv = EngineTransformTex(a_TexCoord0, _MainTex_ST);
    v_color = a_Color;
}
)GLSL";

// The lit shaders take the ambient light (spherical harmonics) per vertex and the shadow-map
// coordinates interpolated from the vertices, which leaves the fragments only the sampling.
constexpr const char* LitVertex = R"GLSL(
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_worldPos;
out vec3 v_normal;
out vec3 v_ambient;
#if !ENGINE_STATIC || ENGINE_SHADOWS > 0
out vec3 v_shadowCoord;
#endif
invariant gl_Position;
void main() {
    v_worldPos = EngineObjectToWorld(a_Position);
    v_normal = EngineObjectToWorldNormal(a_Normal);
    gl_Position = _MatrixVP * vec4(v_worldPos, 1.0);
    v_uv = EngineTransformTex(a_TexCoord0, _MainTex_ST);
    v_color = a_Color;
    v_ambient = EngineShadeSH(v_normal);
#if !ENGINE_STATIC || ENGINE_SHADOWS > 0
    v_shadowCoord = EngineShadowCoord(v_worldPos);
#endif
}
)GLSL";

// The fragment side of LitVertex: the main light's shadow at the fragment.
constexpr const char* LitFragmentInputs = R"GLSL(
in vec2 v_uv;
in vec4 v_color;
in vec3 v_worldPos;
in vec3 v_normal;
in vec3 v_ambient;
#if !ENGINE_STATIC || ENGINE_SHADOWS > 0
in vec3 v_shadowCoord;
float EngineVertexShadow() { return EngineShadowAt(v_shadowCoord, v_worldPos); }
#else
float EngineVertexShadow() { return 1.0; }
#endif
)GLSL";

// Texture, material colour and vertex colour are multiplied together, so a mesh without useful
// vertex colours must supply white or it darkens the result. Fog changes the colour only; alpha
// passes through.
std::shared_ptr<Shader> MakeUnlit() {
    ShaderDescription d;
    d.name = "Engine/Unlit";
    d.properties = {ColorProperty("_Color", 1, 1, 1, 1), TextureProperty("_MainTex", "white")};
    d.passes.push_back({"Unlit", SimpleVertex, R"GLSL(
in vec2 v_uv;
in vec4 v_color;
in vec3 v_worldPos;
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main() {
    vec4 c = texture(_MainTex, v_uv) * _Color * v_color;
    fragColor = vec4(EngineApplyFog(c.rgb, v_worldPos), c.a);
}
)GLSL"});
    return std::make_shared<Shader>(std::move(d));
}

// Light from the ambient term, the shadowed main light and the additional lights is summed before
// it multiplies the surface colour. Emission is added after that, so it shows in full darkness,
// but fog still covers it. The ENGINE_ switches are resolved when the GLSL is compiled: without
// ENGINE_MAIN_TEXTURE the texture is never sampled, and _CullDistance has an effect only with
// ENGINE_CULL_DISTANCE.
std::shared_ptr<Shader> MakeLit() {
    ShaderDescription d;
    d.name = "Engine/Lit";
    // _CullDistance is measured from _TargetWorldSpacePos, not from the camera. That uniform is
    // not a property here, so it has no default in this list and must be set from elsewhere.
    d.properties = {ColorProperty("_Color", 1, 1, 1, 1), TextureProperty("_MainTex", "white"),
                    ColorProperty("_EmissionColor", 0, 0, 0, 1), FloatProperty("_CullDistance", 10000.0f)};
    // An early depth pass works only if the colour pass lands on exactly the same depths.
    // LitVertex therefore marks gl_Position as invariant and computes it with the same expression
    // as MakeDepthOnly; change the two together.
    d.depthPrepass = true;
    // The first piece is turned into a std::string because two C string literals held by pointer
    // cannot be joined with +.
    d.passes.push_back({"Lit", LitVertex, std::string(LitFragmentInputs) + R"GLSL(
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform float _CullDistance;
uniform vec4 _TargetWorldSpacePos;
void main() {
#if ENGINE_CULL_DISTANCE
    if (distance(v_worldPos, _TargetWorldSpacePos.xyz) > _CullDistance) discard;
#endif
    vec3 n = normalize(v_normal);
#if ENGINE_MAIN_TEXTURE
    vec4 albedo = texture(_MainTex, v_uv) * _Color * v_color;
#else
    vec4 albedo = _Color * v_color;
#endif
    vec3 light = v_ambient + EngineMainLightShadowed(n, EngineVertexShadow()) +
                 EngineAdditionalLights(v_worldPos, n);
    vec3 c = albedo.rgb * light + _EmissionColor.rgb;
    fragColor = vec4(EngineApplyFog(c, v_worldPos), albedo.a);
}
)GLSL"});
    return std::make_shared<Shader>(std::move(d));
}

// The decal is laid over the paint by its own alpha before lighting, so it is lit and reflects
// like the paint. Metalness moves the reflected colour from a flat 0.04 towards the surface colour
// and dims the diffuse part by up to half: at the default 0.5 the diffuse factor is 0.75. The
// highlight exponent doubles with each 0.1 of smoothness, and the default 0.6 gives 2 to the power
// 7, or 128.
std::shared_ptr<Shader> MakeCarPaint() {
    ShaderDescription d;
    d.name = "Engine/CarPaint";
    // _Intensity scales the emission map tinted by _BrakeColor, so at its default of 0 nothing
    // glows whatever the map holds. The black _RimColor likewise switches the rim off until a
    // material sets it.
    d.properties = {ColorProperty("_Color", 1, 1, 1, 1),
                    TextureProperty("_MainTex", "white"),
                    TextureProperty("_Decal", "clear"),
                    FloatProperty("_Metallic", 0.5f),
                    FloatProperty("_Smoothness", 0.6f),
                    ColorProperty("_RimColor", 0, 0, 0, 1),
                    ColorProperty("_BrakeColor", 1, 0.1f, 0.05f, 1),
                    TextureProperty("_EmissionMap", "black"),
                    FloatProperty("_Intensity", 0.0f)};
    d.depthPrepass = true;
    // The rim is measured towards _FresnelViewPosition when that is not the zero vector, otherwise
    // towards the camera; a view position exactly at the world origin therefore counts as unset.
    // The rim is cubed, so a surface turned to a dot product of 0.5 receives 0.125 of it. Shadow
    // dims the main light's highlight, but not the reflection, which is read from the ambient
    // harmonics along the mirrored view direction.
    d.passes.push_back({"CarPaint", LitVertex, std::string(LitFragmentInputs) + R"GLSL(
uniform sampler2D _MainTex;
uniform sampler2D _Decal;
uniform sampler2D _EmissionMap;
uniform vec4 _Color;
uniform vec4 _RimColor;
uniform vec4 _BrakeColor;
uniform float _Metallic;
uniform float _Smoothness;
uniform float _Intensity;
uniform vec4 _FresnelViewPosition;
void main() {
    vec3 n = normalize(v_normal);
#if ENGINE_MAIN_TEXTURE
    vec4 paint = texture(_MainTex, v_uv) * _Color * v_color;
#else
    vec4 paint = _Color * v_color;
#endif
    vec4 decal = texture(_Decal, v_uv);
    vec3 albedo = mix(paint.rgb, decal.rgb, decal.a);
    vec3 toEye = normalize(_WorldSpaceCameraPos.xyz - v_worldPos);
    float shadow = EngineVertexShadow();
    vec3 diffuse = albedo * (1.0 - 0.5 * _Metallic) *
                   (v_ambient + EngineMainLightShadowed(n, shadow) + EngineAdditionalLights(v_worldPos, n));
    vec3 h = normalize(_MainLightDirection.xyz + toEye);
    float gloss = exp2(10.0 * _Smoothness + 1.0);
    vec3 f0 = mix(vec3(0.04), albedo, _Metallic);
    vec3 specular = f0 * _MainLightColor.rgb * pow(max(dot(n, h), 0.0), gloss) * shadow;
    vec3 reflection = EngineShadeSH(reflect(-toEye, n)) * f0 * _Smoothness * _ReflectionIntensity;
    vec3 fresnelEye = length(_FresnelViewPosition.xyz) > 0.0 ? normalize(_FresnelViewPosition.xyz - v_worldPos) : toEye;
    vec3 rim = _RimColor.rgb * pow(1.0 - max(dot(n, fresnelEye), 0.0), 3.0);
    vec3 emission = texture(_EmissionMap, v_uv).rgb * _BrakeColor.rgb * _Intensity;
    vec3 c = diffuse + specular + reflection + rim + emission;
    fragColor = vec4(EngineApplyFog(c, v_worldPos), paint.a);
}
)GLSL"});
    return std::make_shared<Shader>(std::move(d));
}

// Final alpha is the product of texture, colour and vertex alpha with _Alpha and _Fade, so each
// can hide the surface alone. With a combined colour alpha of 0.8 and both factors at 0.5, the
// result is 0.2.
std::shared_ptr<Shader> MakeTransparent() {
    ShaderDescription d;
    d.name = "Engine/Transparent";
    d.renderQueue = RenderQueue::Transparent;
    d.properties = {ColorProperty("_Color", 1, 1, 1, 1), TextureProperty("_MainTex", "white"),
                    FloatProperty("_Alpha", 1.0f), FloatProperty("_Fade", 1.0f)};
    d.castShadows = false;
    d.passes.push_back(AlphaBlended({"Transparent", SimpleVertex, R"GLSL(
in vec2 v_uv;
in vec4 v_color;
in vec3 v_worldPos;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Alpha;
uniform float _Fade;
void main() {
    vec4 c = texture(_MainTex, v_uv) * _Color * v_color;
    fragColor = vec4(EngineApplyFog(c.rgb, v_worldPos), c.a * _Alpha * _Fade);
}
)GLSL"}));
    return std::make_shared<Shader>(std::move(d));
}

// A lit, see-through look for cars that are there but not solid (replayed runs): the surface lit as
// "Engine/Lit" lights it, a pale rim that keeps the outline readable, and an alpha of its colour's
// alpha times `_Alpha` times `_Fade`, so a fade of 1 still shows what is behind.
std::shared_ptr<Shader> MakeGhost() {
    // Blending multiplies the whole output by alpha, rim included, so a _Fade of 0 removes the
    // outline along with the body.
    ShaderDescription d;
    d.name = "Engine/Ghost";
    d.renderQueue = RenderQueue::Transparent;
    d.properties = {ColorProperty("_Color", 1, 1, 1, 1), TextureProperty("_MainTex", "white"),
                    ColorProperty("_EmissionColor", 0, 0, 0, 1), ColorProperty("_RimColor", 0.6f, 0.8f, 1, 1),
                    FloatProperty("_Alpha", 0.5f), FloatProperty("_Fade", 1.0f)};
    d.castShadows = false;
    // The clamp comes before _Fade so that fading stays proportional: a colour alpha of 1 with
    // _Alpha 3 is held at 1, and a _Fade of 0.4 then gives 0.4 rather than 1. The rim is squared
    // here, which spreads it wider than the cubed rim of the car paint: 0.25 instead of 0.125 at a
    // dot product of 0.5.
    d.passes.push_back(AlphaBlended({"Ghost", LitVertex, std::string(LitFragmentInputs) + R"GLSL(
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform vec4 _RimColor;
uniform float _Alpha;
uniform float _Fade;
void main() {
    vec3 n = normalize(v_normal);
#if ENGINE_MAIN_TEXTURE
    vec4 albedo = texture(_MainTex, v_uv) * _Color * v_color;
#else
    vec4 albedo = _Color * v_color;
#endif
    vec3 light = v_ambient + EngineMainLightShadowed(n, EngineVertexShadow()) +
                 EngineAdditionalLights(v_worldPos, n);
    vec3 toEye = normalize(_WorldSpaceCameraPos.xyz - v_worldPos);
    vec3 rim = _RimColor.rgb * pow(1.0 - max(dot(n, toEye), 0.0), 2.0);
    vec3 c = albedo.rgb * light + _EmissionColor.rgb + rim;
    fragColor = vec4(EngineApplyFog(c, v_worldPos), clamp(albedo.a * _Alpha, 0.0, 1.0) * _Fade);
}
)GLSL"}));
    return std::make_shared<Shader>(std::move(d));
}

// The factor 2 in the fragment pairs with the default tint of 0.5: 2 times 0.5 is 1, so an
// untouched tint leaves texture and vertex colour unchanged, and a brighter tint can go up to
// double. Distance scales the light down by the fog visibility instead of mixing in the fog
// colour, because added fog colour would brighten the background.
std::shared_ptr<Shader> MakeAdditive() {
    ShaderDescription d;
    d.name = "Engine/Additive";
    d.renderQueue = RenderQueue::Transparent;
    d.castShadows = false;
    d.properties = {ColorProperty("_TintColor", 0.5f, 0.5f, 0.5f, 0.5f), TextureProperty("_MainTex", "white"),
                    FloatProperty("_Intensity", 1.0f)};
    ShaderPass pass{"Additive", SimpleVertex, R"GLSL(
in vec2 v_uv;
in vec4 v_color;
in vec3 v_worldPos;
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
uniform float _Intensity;
void main() {
    vec4 c = 2.0 * v_color * _TintColor * texture(_MainTex, v_uv);
    fragColor = vec4(c.rgb * _Intensity * EngineFogVisibility(v_worldPos), c.a);
}
)GLSL"};
    // Source alpha still weighs what is added, while the target is kept whole, so these surfaces
    // can only brighten what lies behind them and their order among themselves does not matter.
    pass.srcBlend = BlendMode::SrcAlpha;
    pass.dstBlend = BlendMode::One;
    pass.zWrite = false;
    pass.cull = CullMode::Off;
    d.passes.push_back(pass);
    return std::make_shared<Shader>(std::move(d));
}

// Turns each particle's corners to face the camera. All corners of a particle carry the same
// centre, and the first two rows of the view matrix, read across its columns, are the camera's
// right and up axes in world space. The corner offset is rotated in that plane by an angle in
// radians: offset (1, 0) turned by half pi becomes (0, 1). The object's matrix moves only the
// centre, so its scale does not enlarge the particles.
constexpr const char* ParticleVertex = R"GLSL(
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_worldPos;
void main() {
    // a_Position: the particle's centre; a_TexCoord1: the corner's offset; a_TexCoord2.x: rotation.
    vec3 center = EngineObjectToWorld(a_Position);
    vec3 right = vec3(_MatrixV[0][0], _MatrixV[1][0], _MatrixV[2][0]);
    vec3 up = vec3(_MatrixV[0][1], _MatrixV[1][1], _MatrixV[2][1]);
    float s = sin(a_TexCoord2.x), c = cos(a_TexCoord2.x);
    vec2 offset = vec2(c * a_TexCoord1.x - s * a_TexCoord1.y, s * a_TexCoord1.x + c * a_TexCoord1.y);
    v_worldPos = center + right * offset.x + up * offset.y;
    gl_Position = _MatrixVP * vec4(v_worldPos, 1.0);
    v_uv = EngineTransformTex(a_TexCoord0, _MainTex_ST);
    v_color = a_Color;
}
)GLSL";

// Both variants share one vertex stage and one fragment text; only the name, the fog handling and
// the target blend factor differ. As in MakeAdditive, the factor 2 makes the default 0.5 tint
// neutral.
std::shared_ptr<Shader> MakeParticles(bool additive) {
    ShaderDescription d;
    d.name = additive ? "Engine/Particles Additive" : "Engine/Particles";
    d.renderQueue = RenderQueue::Transparent;
    d.castShadows = false;
    d.properties = {ColorProperty("_TintColor", 0.5f, 0.5f, 0.5f, 0.5f),
                    TextureProperty("_MainTex", "particle")};
    ShaderPass pass{"Particles", ParticleVertex, R"GLSL(
in vec2 v_uv;
in vec4 v_color;
in vec3 v_worldPos;
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
void main() {
    vec4 c = 2.0 * v_color * _TintColor * texture(_MainTex, v_uv);
#ifdef ADDITIVE
    fragColor = vec4(c.rgb * EngineFogVisibility(v_worldPos), c.a);
#else
    fragColor = vec4(EngineApplyFog(c.rgb, v_worldPos), c.a);
#endif
}
)GLSL"};
    // The define must come before the #ifdef that tests it, so it is put in front of the text.
    // This also relies on the fragment source carrying no #version line of its own, since GLSL
    // requires that line to come first.
    if (additive) pass.fragment = "#define ADDITIVE 1\n" + pass.fragment;
    pass.srcBlend = BlendMode::SrcAlpha;
    pass.dstBlend = additive ? BlendMode::One : BlendMode::OneMinusSrcAlpha;
    pass.zWrite = false;
    pass.cull = CullMode::Off;
    d.passes.push_back(pass);
    return std::make_shared<Shader>(std::move(d));
}

// Draws the sky on a mesh given in clip space, placed on the far plane by z and w both being 1.
// Each vertex is taken back to world space through the inverse view-projection, and the offset
// from the camera gives the view direction, which must be normalised again per fragment after
// interpolation. The colours depend on uniforms alone, so they are the same at every vertex and
// can be passed flat.
std::shared_ptr<Shader> MakeSkybox() {
    ShaderDescription d;
    d.name = "Engine/Skybox";
    d.renderQueue = RenderQueue::Background;
    d.castShadows = false;
    // The colours ending in 2 are the set that _Blend moves towards; at 1 they replace the first
    // set and the sun disappears. The square root of height makes the horizon band narrow: a
    // direction with y 0.25 is already halfway to the sky colour. _SunSize is a margin on the
    // cosine to the light: 0.02 fades the disc in between 0.98 and 0.99, roughly 11.5 to 8 degrees
    // from its centre. Keep it above 0, because smoothstep is undefined for equal edges.
    d.properties = {ColorProperty("_SkyColor", 0.25f, 0.45f, 0.85f, 1),
                    ColorProperty("_HorizonColor", 0.75f, 0.85f, 0.95f, 1),
                    ColorProperty("_GroundColor", 0.35f, 0.33f, 0.3f, 1),
                    ColorProperty("_SkyColor2", 0.18f, 0.2f, 0.25f, 1),
                    ColorProperty("_HorizonColor2", 0.35f, 0.37f, 0.4f, 1),
                    ColorProperty("_GroundColor2", 0.15f, 0.15f, 0.15f, 1),
                    FloatProperty("_Blend", 0.0f),
                    FloatProperty("_Exposure", 1.0f),
                    FloatProperty("_SunSize", 0.02f)};
    // The day and storm gradients are blended once per vertex; a fragment only finds its height.
    ShaderPass pass{"Skybox", R"GLSL(
uniform vec4 _SkyColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
uniform vec4 _SkyColor2;
uniform vec4 _HorizonColor2;
uniform vec4 _GroundColor2;
uniform float _Blend;
uniform float _Exposure;
out vec3 v_direction;
flat out vec3 v_sky;
flat out vec3 v_horizon;
flat out vec3 v_ground;
flat out vec3 v_sun;
void main() {
    gl_Position = vec4(a_Position.xy, 1.0, 1.0);
    vec4 world = inverse(_MatrixVP) * vec4(a_Position.xy, 1.0, 1.0);
    v_direction = world.xyz / world.w - _WorldSpaceCameraPos.xyz;
    float blend = clamp(_Blend, 0.0, 1.0);
    v_sky = mix(_SkyColor.rgb, _SkyColor2.rgb, blend) * _Exposure;
    v_horizon = mix(_HorizonColor.rgb, _HorizonColor2.rgb, blend) * _Exposure;
    v_ground = mix(_GroundColor.rgb, _GroundColor2.rgb, blend) * _Exposure;
    v_sun = _MainLightColor.rgb * (1.0 - blend) * _Exposure;
}
)GLSL",
                    R"GLSL(
in vec3 v_direction;
flat in vec3 v_sky;
flat in vec3 v_horizon;
flat in vec3 v_ground;
flat in vec3 v_sun;
uniform float _SunSize;
void main() {
    vec3 d = normalize(v_direction);
    vec3 c = mix(v_horizon, d.y >= 0.0 ? v_sky : v_ground, sqrt(abs(d.y)));
    float sun = smoothstep(1.0 - _SunSize, 1.0 - _SunSize * 0.5, dot(d, _MainLightDirection.xyz));
    fragColor = vec4(c + v_sun * sun, 1.0);
}
)GLSL"};
    // The sky leaves the depth buffer as it was, so it cannot hide geometry drawn after it.
    pass.zWrite = false;
    pass.cull = CullMode::Off;
    d.passes.push_back(pass);
    return std::make_shared<Shader>(std::move(d));
}

// The surface is moved up and down in world space by a sine travelling along x and z, so it suits
// a roughly level mesh with enough vertices to follow it. One wave is about 12.6 units long along
// x, from two pi over 0.5.
std::shared_ptr<Shader> MakeWater() {
    ShaderDescription d;
    d.name = "Engine/Water";
    d.renderQueue = RenderQueue::Transparent;
    d.castShadows = false;
    // Despite their names, the two gradient colours are mixed by view angle, not by water depth:
    // looking straight down gives the shallow colour, a grazing view the deep one. Alpha is mixed
    // too, so with the defaults the water turns more opaque towards the horizon, from 0.6 to 0.9.
    d.properties = {ColorProperty("_DepthGradientShallow", 0.33f, 0.81f, 0.9f, 0.6f),
                    ColorProperty("_DepthGradientDeep", 0.05f, 0.25f, 0.45f, 0.9f),
                    TextureProperty("_MainTex", "white"), FloatProperty("_WaveHeight", 0.05f),
                    FloatProperty("_WaveSpeed", 1.0f)};
    // The normal is tilted by the slope of the same sine, so the factors 0.5 and 0.3 in the phase
    // must match those in the normal. At phase 0 and the default height of 0.05 the tilt is -0.025
    // in x and -0.015 in z.
    d.passes.push_back(AlphaBlended({"Water", R"GLSL(
uniform vec4 _MainTex_ST;
uniform float _WaveHeight;
uniform float _WaveSpeed;
out vec2 v_uv;
out vec3 v_worldPos;
out vec3 v_normal;
void main() {
    vec3 p = EngineObjectToWorld(a_Position);
    float phase = _Time.y * _WaveSpeed + p.x * 0.5 + p.z * 0.3;
    p.y += sin(phase) * _WaveHeight;
    vec3 n = EngineObjectToWorldNormal(a_Normal);
    v_normal = normalize(n + vec3(-cos(phase) * _WaveHeight * 0.5, 0.0, -cos(phase) * _WaveHeight * 0.3));
    v_worldPos = p;
    gl_Position = _MatrixVP * vec4(p, 1.0);
    v_uv = EngineTransformTex(a_TexCoord0, _MainTex_ST);
}
)GLSL",
                                     R"GLSL(
in vec2 v_uv;
in vec3 v_worldPos;
in vec3 v_normal;
uniform sampler2D _MainTex;
uniform vec4 _DepthGradientShallow;
uniform vec4 _DepthGradientDeep;
void main() {
    vec3 n = normalize(v_normal);
    vec3 toEye = normalize(_WorldSpaceCameraPos.xyz - v_worldPos);
    float fresnel = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
    vec4 water = mix(_DepthGradientShallow, _DepthGradientDeep, fresnel) * texture(_MainTex, v_uv);
    vec3 light = EngineShadeSH(n) + EngineMainLight(v_worldPos, n);
    vec3 h = normalize(_MainLightDirection.xyz + toEye);
    vec3 specular = _MainLightColor.rgb * pow(max(dot(n, h), 0.0), 96.0);
    vec3 c = water.rgb * light + specular;
    fragColor = vec4(EngineApplyFog(c, v_worldPos), water.a);
}
)GLSL"}));
    return std::make_shared<Shader>(std::move(d));
}

// Serves several shader names with one description. Neither light nor fog is applied, so colours
// reach the target as authored, and both faces are drawn so that mirrored or turned quads stay
// visible.
std::shared_ptr<Shader> MakeFlat(const char* name) {
    ShaderDescription d;
    d.name = name;
    d.renderQueue = RenderQueue::Transparent;
    d.castShadows = false;
    d.properties = {ColorProperty("_Color", 1, 1, 1, 1), TextureProperty("_MainTex", "white")};
    ShaderPass pass = AlphaBlended({"Default", SimpleVertex, R"GLSL(
in vec2 v_uv;
in vec4 v_color;
in vec3 v_worldPos;
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main() {
    fragColor = texture(_MainTex, v_uv) * _Color * v_color;
}
)GLSL"});
    pass.cull = CullMode::Off;
    d.passes.push_back(pass);
    return std::make_shared<Shader>(std::move(d));
}

// A drift strip: its mesh runs texture coordinate v from 0 to 1 along the strip, and the stretch the
// car has drifted over (from _DriftStart to _DriftEnd) shows the texture in _Color.
std::shared_ptr<Shader> MakeDriftArea() {
    ShaderDescription d;
    d.name = "Engine/DriftArea";
    d.renderQueue = RenderQueue::Transparent;
    d.castShadows = false;
    // With both ends at 0 only the very edge at v 0 passes the test, so a fresh strip shows
    // practically nothing. Values of 0.2 and 0.6 show the stretch between those two marks. The
    // test uses the raw coordinate, before _MainTex_ST is applied, so tiling the texture does not
    // shift the range.
    d.properties = {ColorProperty("_Color", 1, 1, 1, 1), TextureProperty("_MainTex", "white"),
                    FloatProperty("_DriftStart", 0.0f), FloatProperty("_DriftEnd", 0.0f)};
    ShaderPass pass = AlphaBlended({"DriftArea", R"GLSL(
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out float v_along;
out vec3 v_worldPos;
void main() {
    v_worldPos = EngineObjectToWorld(a_Position);
    gl_Position = _MatrixVP * vec4(v_worldPos, 1.0);
    v_uv = EngineTransformTex(a_TexCoord0, _MainTex_ST);
    v_along = a_TexCoord0.y;
}
)GLSL",
                                    R"GLSL(
in vec2 v_uv;
in float v_along;
in vec3 v_worldPos;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _DriftStart;
uniform float _DriftEnd;
void main() {
    if (v_along < _DriftStart || v_along > _DriftEnd) discard;
    vec4 c = texture(_MainTex, v_uv) * _Color;
    fragColor = vec4(EngineApplyFog(c.rgb, v_worldPos), c.a);
}
)GLSL"});
    // Negative offsets pull the strip's depth slightly towards the camera, so it wins over a road
    // surface lying in the same plane instead of flickering against it.
    pass.offsetFactor = -1.0f;
    pass.offsetUnits = -1.0f;
    d.passes.push_back(pass);
    return std::make_shared<Shader>(std::move(d));
}

std::shared_ptr<Shader> MakeProjector() {
    ShaderDescription d;
    d.name = "Engine/Projector";
    // One step after the opaque queue, so the surfaces being darkened are already in the target,
    // since the blend multiplies what it finds there.
    d.renderQueue = RenderQueue::Geometry + 1;
    d.castShadows = false;
    d.properties = {TextureProperty("_ShadowTex", "particle"), ColorProperty("_Color", 0, 0, 0, 0.65f)};
    ShaderPass pass{"Projector", R"GLSL(
uniform mat4 _ProjectorMatrix;
out vec4 v_projected;
void main() {
    vec4 world = _ObjectToWorld * vec4(a_Position, 1.0);
    v_projected = _ProjectorMatrix * world;
    gl_Position = _MatrixVP * world;
}
)GLSL",
                    R"GLSL(
in vec4 v_projected;
uniform sampler2D _ShadowTex;
uniform vec4 _Color;
void main() {
    vec3 p = v_projected.xyz / v_projected.w;
    if (any(lessThan(p, vec3(-1.0))) || any(greaterThan(p, vec3(1.0)))) discard;
    // Fades out towards the far end of the projector's volume.
    float a = texture(_ShadowTex, p.xy * 0.5 + 0.5).a * _Color.a * (1.0 - clamp(p.z * 0.5 + 0.5, 0.0, 1.0));
    fragColor = vec4(mix(vec3(1.0), _Color.rgb, a), 1.0);
}
)GLSL"};
    // These factors give source times target with nothing else added, which is why the fragment
    // outputs white where the projection has no effect. Its alpha takes no part in the colour.
    pass.srcBlend = BlendMode::DstColor;
    pass.dstBlend = BlendMode::Zero;
    pass.zWrite = false;
    // The same geometry is drawn a second time, so it is pulled slightly forward to pass against
    // its own earlier depth.
    pass.offsetFactor = -1.0f;
    pass.offsetUnits = -1.0f;
    d.passes.push_back(pass);
    return std::make_shared<Shader>(std::move(d));
}

// Copies all four channels unchanged, alpha included.
std::shared_ptr<Shader> MakeBlit() {
    ShaderDescription d;
    d.name = "Hidden/Engine/Blit";
    d.properties = {TextureProperty("_MainTex", "white")};
    d.passes.push_back({"Copy", FullScreenVertexSource, R"GLSL(
in vec2 v_uv;
uniform sampler2D _MainTex;
void main() {
    fragColor = texture(_MainTex, v_uv);
}
)GLSL"});
    return std::make_shared<Shader>(std::move(d));
}

// Depth alone, computed as the lit shaders compute their positions, so the colour pass after it
// meets the same depths.
std::shared_ptr<Shader> MakeDepthOnly() {
    ShaderDescription d;
    d.name = "Hidden/Engine/DepthOnly";
    // EngineObjectToWorld followed by _MatrixVP is deliberately the same sequence as in LitVertex.
    // A form that is equal on paper but multiplies in another order may round differently, and the
    // invariant qualifier only helps when the expressions match.
    ShaderPass pass{"DepthOnly", R"GLSL(
invariant gl_Position;
void main() {
    gl_Position = _MatrixVP * vec4(EngineObjectToWorld(a_Position), 1.0);
}
)GLSL",
                    R"GLSL(
void main() {
    fragColor = vec4(0.0);
}
)GLSL"};
    d.passes.push_back(pass);
    d.castShadows = false;
    return std::make_shared<Shader>(std::move(d));
}

std::shared_ptr<Shader> MakeShadowCaster() {
    ShaderDescription d;
    d.name = "Hidden/Engine/ShadowCaster";
    ShaderPass pass{"ShadowCaster", R"GLSL(
void main() {
    gl_Position = EngineObjectToClip(a_Position);
}
)GLSL",
                    R"GLSL(
void main() {
    fragColor = vec4(0.0);
}
)GLSL"};
    // Positive offsets push the stored depth away from the light, more so on slanted surfaces, so
    // that a lit surface does not shadow itself through rounding. Larger values would detach
    // shadows from the objects that cast them.
    pass.offsetFactor = 2.0f;
    pass.offsetUnits = 2.0f;
    d.passes.push_back(pass);
    return std::make_shared<Shader>(std::move(d));
}

// Holds the steps of a bloom chain as passes 0 to 4: filter and shrink, shrink, enlarge, combine
// with the source, and show the bloom alone. Inserting or reordering passes changes those indices.
std::shared_ptr<Shader> MakeBloom() {
    ShaderDescription d;
    d.name = "Hidden/Engine/Bloom";
    // In _Filter, x is the brightness threshold, y is where the soft part starts, z is the width
    // over which it grows and w scales its square. With these defaults a brightness of 0.5
    // contributes nothing; 1.0 gives 0.5 squared times 0.25, so 0.0625 of the colour is kept; 2.0
    // gives the larger of 0.25 and 1, divided by 2, so half is kept.
    d.properties = {TextureProperty("_MainTex", "black"),
                    TextureProperty("_SourceTex", "black"),
                    {"_Filter", Type::Vector, {1.0f, 0.5f, 1.0f, 0.25f}, {}},
                    FloatProperty("_Intensity", 1.0f)};
    // SampleBox averages four taps placed delta texels diagonally from the centre, in texels of
    // _MainTex, the image being read and not the one being written. Prefilter divides by
    // brightness to scale the colour without changing its hue, and the small lower bound there
    // avoids dividing by zero on black.
    const std::string common = R"GLSL(
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _SourceTex;
uniform vec4 _Filter;
uniform float _Intensity;
vec3 SampleBox(vec2 uv, float delta) {
    vec4 o = _MainTex_TexelSize.xyxy * vec4(-delta, -delta, delta, delta);
    return 0.25 * (texture(_MainTex, uv + o.xy).rgb + texture(_MainTex, uv + o.zy).rgb +
                   texture(_MainTex, uv + o.xw).rgb + texture(_MainTex, uv + o.zw).rgb);
}
// Passes brightness above the threshold and fades it in quadratically over the knee below it.
vec3 Prefilter(vec3 c) {
    float brightness = max(c.r, max(c.g, c.b));
    float soft = clamp(brightness - _Filter.y, 0.0, _Filter.z);
    soft = soft * soft * _Filter.w;
    float contribution = max(soft, brightness - _Filter.x) / max(brightness, 0.00001);
    return c * contribution;
}
)GLSL";
    // Every pass gets the shared declarations in front of its own main, so the body strings can
    // stay short and still use SampleBox and the uniforms.
    auto pass = [&](const char* name, const char* body) {
        return ShaderPass{name, FullScreenVertexSource, common + body};
    };
    d.passes.push_back(pass("BoxDownPrefilter",
                            "void main() { fragColor = vec4(Prefilter(SampleBox(v_uv, 1.0)), 1.0); }\n"));
    d.passes.push_back(pass("BoxDown", "void main() { fragColor = vec4(SampleBox(v_uv, 1.0), 1.0); }\n"));
    ShaderPass up = pass("BoxUp", "void main() { fragColor = vec4(SampleBox(v_uv, 0.5), 1.0); }\n");
    // Keeps what the target already holds, so an enlarged level is added to the finer one instead
    // of replacing it. The target must therefore contain that finer level, or be cleared, before
    // this pass runs.
    up.dstBlend = BlendMode::One;
    d.passes.push_back(up);
    // _SourceTex is the untouched image and _MainTex the finished bloom; the alpha comes from the
    // source alone.
    d.passes.push_back(pass("ApplyBloom", R"GLSL(
void main() {
    vec4 c = texture(_SourceTex, v_uv);
    fragColor = vec4(c.rgb + _Intensity * SampleBox(v_uv, 0.5), c.a);
}
)GLSL"));
    d.passes.push_back(
        pass("DebugBloom", "void main() { fragColor = vec4(_Intensity * SampleBox(v_uv, 0.5), 1.0); }\n"));
    return std::make_shared<Shader>(std::move(d));
}

// Applies bloom, exposure, colour filter, contrast, saturation and vignette in that order in a
// single pass. Order matters: bloom is added first and so is exposed and graded with the image.
// Exposure is in stops, so 1 doubles the colour. Contrast pivots on 0.5, so 0.2 takes 0.8 to 0.86.
// Saturation of -1 leaves only luminance. The last step clamps negatives that contrast or
// saturation may produce, but sets no upper limit.
std::shared_ptr<Shader> MakePostProcess() {
    ShaderDescription d;
    d.name = "Hidden/Engine/PostProcess";
    // These defaults leave a non-negative image unchanged: every amount is 0 and the filter is
    // white. _VignetteParams holds the centre in x and y, the strength in z and the softness in w.
    // With strength 0.5 and softness 0.2, a corner has a squared distance of 0.5 and an exponent
    // of 1, so it keeps half its colour. The exponent's lower bound of 0.01 avoids raising 0 to
    // the power 0.
    d.properties = {TextureProperty("_MainTex", "black"),
                    TextureProperty("_BloomTex", "black"),
                    FloatProperty("_BloomIntensity", 0.0f),
                    FloatProperty("_PostExposure", 0.0f),
                    FloatProperty("_Contrast", 0.0f),
                    FloatProperty("_Saturation", 0.0f),
                    ColorProperty("_ColorFilter", 1, 1, 1, 1),
                    ColorProperty("_VignetteColor", 0, 0, 0, 1),
                    {"_VignetteParams", Type::Vector, {0.5f, 0.5f, 0.0f, 0.2f}, {}}};
    d.passes.push_back({"Uber", FullScreenVertexSource, R"GLSL(
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _BloomTex;
uniform vec4 _BloomTex_TexelSize;
uniform float _BloomIntensity;
uniform float _PostExposure;
uniform float _Contrast;
uniform float _Saturation;
uniform vec4 _ColorFilter;
uniform vec4 _VignetteColor;
uniform vec4 _VignetteParams;
void main() {
    vec4 source = texture(_MainTex, v_uv);
    vec3 c = source.rgb;
    if (_BloomIntensity > 0.0) {
        vec4 o = _BloomTex_TexelSize.xyxy * vec4(-0.5, -0.5, 0.5, 0.5);
        vec3 bloom = 0.25 * (texture(_BloomTex, v_uv + o.xy).rgb + texture(_BloomTex, v_uv + o.zy).rgb +
                             texture(_BloomTex, v_uv + o.xw).rgb + texture(_BloomTex, v_uv + o.zw).rgb);
        c += bloom * _BloomIntensity;
    }
    c *= exp2(_PostExposure) * _ColorFilter.rgb;
    c = (c - 0.5) * (1.0 + _Contrast) + 0.5;
    float luminance = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(luminance), c, 1.0 + _Saturation);
    if (_VignetteParams.z > 0.0) {
        vec2 d = (v_uv - _VignetteParams.xy) * _VignetteParams.z * 2.0;
        float v = pow(clamp(1.0 - dot(d, d), 0.0, 1.0), max(_VignetteParams.w * 5.0, 0.01));
        c = mix(_VignetteColor.rgb, c, v);
    }
    fragColor = vec4(max(c, vec3(0.0)), source.a);
}
)GLSL"});
    return std::make_shared<Shader>(std::move(d));
}

// Plain magenta, with no properties, textures or lighting, so it depends on nothing but the vertex
// position.
std::shared_ptr<Shader> MakeError() {
    ShaderDescription d;
    d.name = "Hidden/Engine/Error";
    d.passes.push_back({"Error", R"GLSL(
void main() {
    gl_Position = EngineObjectToClip(a_Position);
}
)GLSL",
                        R"GLSL(
void main() {
    fragColor = vec4(1.0, 0.0, 1.0, 1.0);
}
)GLSL"});
    return std::make_shared<Shader>(std::move(d));
}

} // namespace

// The loop needs functions of one type, so the makers that take an argument are called separately
// below it. The last three go through their accessors, so the registered object is the same one
// the accessor returns. DepthOnly is not registered and is reached through its accessor only. A
// second call would build new objects for all the others.
void BuiltinShaders::Register() {
    for (auto make : {&MakeUnlit, &MakeLit, &MakeCarPaint, &MakeTransparent, &MakeAdditive, &MakeSkybox,
                      &MakeWater, &MakeProjector, &MakeDriftArea, &MakeBloom, &MakePostProcess})
        Shader::Register(make());
    Shader::Register(MakeGhost());
    Shader::Register(MakeParticles(false));
    Shader::Register(MakeParticles(true));
    Shader::Register(MakeFlat("Engine/UI"));
    Shader::Register(MakeFlat("Engine/Sprite"));
    Shader::Register(Blit());
    Shader::Register(ShadowCaster());
    Shader::Register(Error());
}

// The function-local static is built on the first call, which C++ guarantees happens once even
// with several threads, and the returned reference stays valid until the program exits. The other
// accessors work the same way.
const std::shared_ptr<Shader>& BuiltinShaders::Error() {
    static const std::shared_ptr<Shader> shader = MakeError();
    return shader;
}

// Made directly from the shader object rather than by name, so it does not depend on Register
// having run.
const std::shared_ptr<Material>& BuiltinShaders::ErrorMaterial() {
    static const std::shared_ptr<Material> material = std::make_shared<Material>(Error());
    return material;
}

// Every caller shares this one material, so a change to it shows wherever it is used. The shader
// is named rather than passed, and the result of the first call is kept for good, so call this
// only after Register.
const std::shared_ptr<Material>& BuiltinShaders::DefaultMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto lit = Material::Create("Engine/Lit");
        lit->SetName("Default-Material");
        return lit;
    }();
    return material;
}

const std::shared_ptr<Shader>& BuiltinShaders::Blit() {
    static const std::shared_ptr<Shader> shader = MakeBlit();
    return shader;
}

const std::shared_ptr<Shader>& BuiltinShaders::DepthOnly() {
    static const std::shared_ptr<Shader> shader = MakeDepthOnly();
    return shader;
}

const std::shared_ptr<Shader>& BuiltinShaders::ShadowCaster() {
    static const std::shared_ptr<Shader> shader = MakeShadowCaster();
    return shader;
}

// The view points at a string literal, so it never dangles and needs no copy. A fragment stage
// paired with it should read its texture coordinates from v_uv.
std::string_view BuiltinShaders::FullScreenVertex() {
    return FullScreenVertexSource;
}

} // namespace Engine
