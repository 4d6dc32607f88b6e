/*
 * Builds the canvas UI's three shaders from GLSL text, all sharing one vertex stage and one
 * fragment head. Make joins that head to a body, adds the common properties and blend state, and
 * each accessor calls it once and keeps the result for later calls. A body's main must call UIClip
 * itself, or its fragments ignore the clip rectangle.
 */
#include "engine/ui/UIShaders.h"

#include "engine/render/Shader.h"

#include <string>

namespace Engine {
namespace {

constexpr const char* Vertex = R"GLSL(
uniform mat4 _UIMatrix;
out vec4 v_color;
out vec2 v_uv;
out vec2 v_uv1;
out vec2 v_canvasPos;
void main() {
    gl_Position = _UIMatrix * vec4(a_Position, 1.0);
    v_color = a_Color;
    v_uv = a_TexCoord0;
    v_uv1 = a_TexCoord1;
    v_canvasPos = a_Position.xy;
}
)GLSL";

// The range is half open: with _ClipRect (0, 0, 100, 50) a fragment at x 0 stays and one at x 100
// is dropped, so clip areas that share an edge never both draw it.
constexpr const char* FragmentHead = R"GLSL(
in vec4 v_color;
in vec2 v_uv;
in vec2 v_uv1;
in vec2 v_canvasPos;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _ClipRect;
uniform float _UseClipRect;
void UIClip() {
    if (_UseClipRect > 0.5 && (v_canvasPos.x < _ClipRect.x || v_canvasPos.y < _ClipRect.y ||
                               v_canvasPos.x >= _ClipRect.z || v_canvasPos.y >= _ClipRect.w)) discard;
}
)GLSL";

ShaderPropertyInfo ColorProperty(const char* name, float r, float g, float b, float a) {
    return {name, ShaderPropertyType::Color, {r, g, b, a}, {}};
}
ShaderPropertyInfo FloatProperty(const char* name, float value) {
    return {name, ShaderPropertyType::Float, {value, 0, 0, 0}, {}};
}

// The common properties come first and `extra` follows. A uniform read by a body needs both its
// declaration in the GLSL and, for a default value, an entry here.
std::shared_ptr<Shader> Make(const char* name, std::vector<ShaderPropertyInfo> extra, const char* body) {
    ShaderDescription d;
    d.name = name;
    d.renderQueue = RenderQueue::Transparent;
    d.castShadows = false;
    d.properties = {ColorProperty("_Color", 1, 1, 1, 1), {"_MainTex", ShaderPropertyType::Texture, {}, "white"}};
    for (auto& p : extra) d.properties.push_back(std::move(p));
    ShaderPass pass{"Default", Vertex, std::string(FragmentHead) + body};
    pass.srcBlend = BlendMode::SrcAlpha;
    pass.dstBlend = BlendMode::OneMinusSrcAlpha;
    // Without depth writes, overlapping graphics do not hide each other by depth; the order in
    // which they are drawn decides.
    pass.zWrite = false;
    pass.zTest = CompareFunction::LessEqual;
    pass.cull = CullMode::Off;
    d.passes.push_back(std::move(pass));
    return std::make_shared<Shader>(std::move(d));
}

} // namespace

const std::shared_ptr<Shader>& UIShaders::Default() {
    static const std::shared_ptr<Shader> shader = Make("UI/Default", {}, R"GLSL(
void main() {
    UIClip();
    fragColor = texture(_MainTex, v_uv) * v_color * _Color;
}
)GLSL");
    return shader;
}

const std::shared_ptr<Shader>& UIShaders::Grayscale() {
    // The weights add up to 1, so a pixel that is already grey keeps its brightness; alpha is
    // passed on untouched.
    static const std::shared_ptr<Shader> shader = Make("UI/Grayscale", {FloatProperty("_EffectFactor", 1)}, R"GLSL(
uniform float _EffectFactor;
void main() {
    UIClip();
    vec4 c = texture(_MainTex, v_uv) * v_color * _Color;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(mix(c.rgb, vec3(grey), clamp(_EffectFactor, 0.0, 1.0)), c.a);
}
)GLSL");
    return shader;
}

const std::shared_ptr<Shader>& UIShaders::Shine() {
    // With the default width 0.25 the centre moves from -0.25 to 1.25. At location 0 the left edge
    // (x 0) has d = 0.25 / 0.25 = 1, so band is 0 and nothing shows yet. The floor of 0.0001
    // avoids a division by zero for zero width.
    static const std::shared_ptr<Shader> shader =
        Make("UI/Shine",
             {FloatProperty("_ShineLocation", 0), FloatProperty("_ShineWidth", 0.25f),
              FloatProperty("_ShineSoftness", 1), FloatProperty("_ShineBrightness", 1),
              ColorProperty("_ShineColor", 1, 1, 1, 1)},
             R"GLSL(
uniform float _ShineLocation;
uniform float _ShineWidth;
uniform float _ShineSoftness;
uniform float _ShineBrightness;
uniform vec4 _ShineColor;
void main() {
    UIClip();
    vec4 c = texture(_MainTex, v_uv) * v_color * _Color;
    // The band runs from -width to 1 + width so that it enters and leaves fully.
    float centre = mix(-_ShineWidth, 1.0 + _ShineWidth, _ShineLocation);
    float d = abs(v_uv1.x - centre) / max(_ShineWidth, 0.0001);
    float band = 1.0 - smoothstep(1.0 - clamp(_ShineSoftness, 0.0, 1.0), 1.0, d);
    fragColor = vec4(c.rgb + _ShineColor.rgb * (band * _ShineBrightness * _ShineColor.a), c.a);
}
)GLSL");
    return shader;
}

void UIShaders::Register() {
    // The static's initializer runs once, so repeated calls register nothing twice.
    static const bool registered = [] {
        Shader::Register(Default());
        Shader::Register(Grayscale());
        Shader::Register(Shine());
        return true;
    }();
    (void)registered;
}

} // namespace Engine
