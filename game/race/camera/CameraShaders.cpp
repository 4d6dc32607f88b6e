#include "game/race/camera/CameraShaders.h"

#include "engine/render/BuiltinShaders.h"
#include "engine/render/Shader.h"

#include <string>

namespace Game {

namespace {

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
    static const std::shared_ptr<Engine::Shader> shader = [] {
        Engine::ShaderDescription d;
        d.name = "Game/FastMotionBlur";
        d.castShadows = false;
        d.properties = {Texture("_MainTex", "black"),
                        Texture("_MaskTex", "black"),
                        {"_Distance", Engine::ShaderPropertyType::Float, {0.95f, 0.0f, 0.0f, 0.0f}, {}},
                        {"_NumSamples", Engine::ShaderPropertyType::Float, {10.0f, 0.0f, 0.0f, 0.0f}, {}},
                        {"_MaxDepth", Engine::ShaderPropertyType::Float, {1.0f, 0.0f, 0.0f, 0.0f}, {}}};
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

} // namespace Game
