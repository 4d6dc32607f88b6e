/*
 * Supplies the shaders of the camera image effects. Bloom is looked up by name on each call, while
 * the other two are put together from GLSL text on their first call and then kept in
 * function-local statics, so later callers share one object. FullScreen gives the passes their
 * common render state and vertex stage. The Gaussian passes differ only in the axis pasted into
 * their source and in whether the tap places are worked out per fragment or per vertex.
 */
#include "game/race/camera/CameraShaders.h"

#include "engine/render/BuiltinShaders.h"
#include "engine/render/Shader.h"

#include <string>

namespace Game {

namespace {

// With no depth write, a depth test that always passes and no culling, the quad covers the whole
// target whatever the depth buffer holds. The fragment text has to read the outputs of the vertex
// stage set here, unless the caller replaces that stage, as SgxGauss does.
Engine::ShaderPass FullScreen(const char* name, const std::string& fragment) {
    Engine::ShaderPass pass;
    pass.name = name;
    pass.vertex = std::string(Engine::BuiltinShaders::FullScreenVertex());
    pass.fragment = fragment;
    pass.zWrite = false;
    pass.zTest = Engine::CompareFunction::Always;
    pass.cull = Engine::CullMode::Off;
    return pass;
}

Engine::ShaderPropertyInfo Texture(const char* name, const char* fallback) {
    return {name, Engine::ShaderPropertyType::Texture, {}, fallback};
}

} // namespace

std::shared_ptr<Engine::Shader> CameraShaders::Bloom() {
    // The engine's own bloom passes: down with the soft-knee threshold, down, up (added), apply, debug.
    return Engine::Shader::Find("Hidden/Engine/Bloom");
}

std::shared_ptr<Engine::Shader> CameraShaders::MotionBlur() {
    // The lambda runs once, on the first call, and C++ makes that initialisation thread-safe. The
    // static keeps a reference, so the shader outlives the materials that use it.
    static const std::shared_ptr<Engine::Shader> shader = [] {
        Engine::ShaderDescription d;
        d.name = "Game/FastMotionBlur";
        d.castShadows = false;
        // These defaults agree with those of FastMotionBlur: its distance of 0.05 is sent as 1 -
        // 0.05 = 0.95, with 10 samples and a depth limit of 1.
        d.properties = {Texture("_MainTex", "black"),
                        Texture("_MaskTex", "black"),
                        {"_Distance", Engine::ShaderPropertyType::Float, {0.95f, 0.0f, 0.0f, 0.0f}, {}},
                        {"_NumSamples", Engine::ShaderPropertyType::Float, {10.0f, 0.0f, 0.0f, 0.0f}, {}},
                        {"_MaxDepth", Engine::ShaderPropertyType::Float, {1.0f, 0.0f, 0.0f, 0.0f}, {}}};
        // The pixel itself is the first sample, so with 10 samples the loop adds 9 more at 1/9,
        // 2/9 up to 9/9 of the way, and the sum is divided by 10. With one sample the loop doesn't
        // run, so samples - 1 never divides as zero. An all-zero matrix gives before.w = 0 and
        // returns the pixel unblurred, which is how a reset history shows. Alpha comes from the
        // unblurred pixel.
        d.passes.push_back(FullScreen("MotionBlur", R"GLSL(
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _MaskTex;
uniform mat4 _CurrentToPreviousViewProjectionMatrix;
uniform float _Distance;
uniform float _NumSamples;
uniform float _MaxDepth;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    float z = texture(_CameraDepthTexture, v_uv).r;
    // Where this pixel was a frame ago: its clip position now, carried into the previous frame.
    vec4 now = vec4(v_uv * 2.0 - 1.0, z * 2.0 - 1.0, 1.0);
    vec4 before = _CurrentToPreviousViewProjectionMatrix * now;
    // Whatever the mask camera drew (on black) stays sharp.
    vec3 m = texture(_MaskTex, v_uv).rgb;
    float mask = max(m.r, max(m.g, m.b));
    if (abs(before.w) < 1e-6 || Linear01Depth(z) > _MaxDepth || mask > 0.01) {
        fragColor = c;
        return;
    }
    vec2 previous = (before.xy / before.w) * 0.5 + 0.5;
    vec2 way = (previous - v_uv) * _Distance;
    int samples = int(clamp(_NumSamples, 1.0, 64.0));
    vec4 sum = c;
    for (int i = 1; i < samples; ++i) {
        vec2 uv = clamp(v_uv + way * (float(i) / float(samples - 1)), vec2(0.0), vec2(1.0));
        sum += texture(_MainTex, uv);
    }
    fragColor = vec4((sum / float(samples)).rgb, c.a);
}
)GLSL"));
        return Engine::Shader::Create(std::move(d));
    }();
    return shader;
}

namespace {

// The seven Gaussian weights of the blur, centre first, summing to 1 over both sides.
constexpr const char* GaussWeights = R"GLSL(
const float weights[4] = float[4](0.324, 0.232, 0.0855, 0.0205);
)GLSL";

// The axis is pasted in as GLSL source, so it must be a valid constant vec2 expression. With
// vec2(0.0, 1.0) and _Parameter.x = 1 the taps lie 1, 2 and 3 texels above and below the pixel,
// and the weights add up to 0.324 + 2 * (0.232 + 0.0855 + 0.0205) = 1, so brightness is kept.
std::string GaussFragment(const char* axis) {
    std::string fragment = R"GLSL(
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Parameter;
)GLSL";
    fragment += GaussWeights;
    fragment += "const vec2 axis = ";
    fragment += axis;
    fragment += R"GLSL(;
void main() {
    vec2 stride = _MainTex_TexelSize.xy * axis * _Parameter.x;
    vec4 sum = texture(_MainTex, v_uv) * weights[0];
    for (int i = 1; i < 4; ++i) {
        vec2 offset = stride * float(i);
        sum += (texture(_MainTex, v_uv + offset) + texture(_MainTex, v_uv - offset)) * weights[i];
    }
    fragColor = sum;
}
)GLSL";
    return fragment;
}

// The same taps, their places interpolated from the vertices, so the fragments read no computed
// coordinates (cheaper on some tile-based mobile GPUs).
Engine::ShaderPass SgxGauss(const char* name, const char* axis) {
    // Each v_taps entry packs two places: xy on the positive side and zw on the negative. Entry i
    // goes with weights[i + 1], because weights[0] belongs to the centre.
    std::string fragment = R"GLSL(
in vec2 v_uv;
in vec4 v_taps[3];
uniform sampler2D _MainTex;
)GLSL";
    fragment += GaussWeights;
    fragment += R"GLSL(
void main() {
    vec4 sum = texture(_MainTex, v_uv) * weights[0];
    for (int i = 0; i < 3; ++i)
        sum += (texture(_MainTex, v_taps[i].xy) + texture(_MainTex, v_taps[i].zw)) * weights[i + 1];
    fragColor = sum;
}
)GLSL";
    // FullScreen is used for its render state; its vertex stage is replaced below by one that also
    // writes v_taps. The name and type of v_taps must stay the same in both texts, or the program
    // won't link.
    Engine::ShaderPass pass = FullScreen(name, fragment);
    std::string vertex = R"GLSL(
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Parameter;
out vec2 v_uv;
out vec4 v_taps[3];
void main() {
    gl_Position = vec4(a_Position.xy, 0.0, 1.0);
    v_uv = a_TexCoord0;
    vec2 stride = _MainTex_TexelSize.xy * )GLSL";
    vertex += axis;
    vertex += R"GLSL( * _Parameter.x;
    for (int i = 0; i < 3; ++i) {
        vec2 offset = stride * float(i + 1);
        v_taps[i] = vec4(v_uv + offset, v_uv - offset);
    }
}
)GLSL";
    pass.vertex = std::move(vertex);
    return pass;
}

} // namespace

std::shared_ptr<Engine::Shader> CameraShaders::Blur() {
    static const std::shared_ptr<Engine::Shader> shader = [] {
        Engine::ShaderDescription d;
        d.name = "Game/CapturedImageBlur";
        d.castShadows = false;
        d.properties = {Texture("_MainTex", "white"),
                        {"_Parameter", Engine::ShaderPropertyType::Vector, {1.0f, -1.0f, 0.0f, 0.0f}, {}}};
        // With _Parameter at its default (1, -1), o is half a texel in xy and minus half a texel
        // in zw. The swizzles xy, zw, xw and zy then reach the four diagonals, which is why y has
        // to be the negative of x.
        d.passes.push_back(FullScreen("Downsample", R"GLSL(
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Parameter;
void main() {
    // Four bilinear taps around the pixel, half a step out towards each diagonal.
    vec4 o = _MainTex_TexelSize.xyxy * vec4(_Parameter.x, _Parameter.x, _Parameter.y, _Parameter.y) * 0.5;
    vec4 c = texture(_MainTex, v_uv + o.xy) + texture(_MainTex, v_uv + o.zw) +
             texture(_MainTex, v_uv + o.xw) + texture(_MainTex, v_uv + o.zy);
    // A backdrop is opaque, whatever alpha the scene left in the picture.
    fragColor = vec4(c.rgb * 0.25, 1.0);
}
)GLSL"));
        // Pass numbers follow the order of these calls: 0 is the downsample, 1 and 2 the
        // per-fragment pair, 3 and 4 the per-vertex pair. A pass inserted in between would shift
        // the numbers after it.
        d.passes.push_back(FullScreen("GaussVertical", GaussFragment("vec2(0.0, 1.0)")));
        d.passes.push_back(FullScreen("GaussHorizontal", GaussFragment("vec2(1.0, 0.0)")));
        d.passes.push_back(SgxGauss("SgxGaussVertical", "vec2(0.0, 1.0)"));
        d.passes.push_back(SgxGauss("SgxGaussHorizontal", "vec2(1.0, 0.0)"));
        return Engine::Shader::Create(std::move(d));
    }();
    return shader;
}

} // namespace Game
