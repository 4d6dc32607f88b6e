#pragma once
// A shader: named GLSL ES 3.00 passes with their render state, the properties it declares (with
// defaults) and the keywords it compiles variants for. The engine's own shaders are built in (see
// BuiltinShaders.cpp); a game adds more with Shader::Create. Property names map to process-wide
// ids (PropertyToID); global properties are seen by every shader that does not get the value from
// its material or the renderer's property block.
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/ShaderPropertySheet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Texture;
class ShaderProgram;

enum class BlendMode {
    Zero = 0,
    One = 1,
    DstColor = 2,
    SrcColor = 3,
    OneMinusDstColor = 4,
    SrcAlpha = 5,
    OneMinusSrcColor = 6,
    DstAlpha = 7,
    OneMinusDstAlpha = 8,
    SrcAlphaSaturate = 9,
    OneMinusSrcAlpha = 10,
};
enum class CompareFunction {
    Disabled = 0,
    Never,
    Less,
    Equal,
    LessEqual,
    Greater,
    NotEqual,
    GreaterEqual,
    Always
};
enum class CullMode { Off = 0, Front = 1, Back = 2 };

// Render queues: lower draws first. Queues above Transparent-500 draw back to front.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int GeometryLast = 2500;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
} // namespace RenderQueue

// One pass: a vertex and a fragment stage and the state it draws with. The stages are written
// against the engine's shader library (the vertex inputs, the engine's matrices, lighting, fog and
// shadow helpers, `out vec4 fragColor`); see ShaderLibrary.cpp.
struct ShaderPass {
    std::string name;
    std::string vertex;
    std::string fragment;
    BlendMode srcBlend = BlendMode::One;
    BlendMode dstBlend = BlendMode::Zero;
    bool zWrite = true;
    CompareFunction zTest = CompareFunction::LessEqual;
    CullMode cull = CullMode::Back;
    // Depth offset (as glPolygonOffset) against z-fighting of decals and projections.
    float offsetFactor = 0.0f;
    float offsetUnits = 0.0f;
};

enum class ShaderPropertyType { Color, Vector, Float, Range, Texture };

struct ShaderPropertyInfo {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 defaultValue;       // x for floats
    std::string defaultTexture; // "white", "black", "gray" or "bump"
};

// What the world renderer fixes in a variant for one draw (see ShaderLibrary.cpp): 0 leaves it all to
// the uniforms at run time.
struct EngineVariant {
    static constexpr std::uint32_t Static = 1u;
    static constexpr std::uint32_t ShadowsHard = 1u << 1;
    static constexpr std::uint32_t ShadowsSoft = 1u << 2;
    static constexpr std::uint32_t FogShift = 3; // two bits: the fog mode, 0 for none
    static constexpr std::uint32_t FogMask = 3u << FogShift;
    static constexpr std::uint32_t Lights = 1u << 5;         // point or spot lights reach the object
    static constexpr std::uint32_t CullDistance = 1u << 6;   // the material culls fragments by distance
    static constexpr std::uint32_t ShadowCascades = 1u << 7; // the shadow map holds several cascades
    static constexpr std::uint32_t MainTexture = 1u << 8;    // _MainTex holds more than plain white
};

struct ShaderDescription {
    std::string name;
    int renderQueue = RenderQueue::Geometry;
    std::vector<ShaderPropertyInfo> properties;
    std::vector<ShaderPass> passes;
    // Keywords a material may enable; each combination compiles a variant with the keyword defined.
    std::vector<std::string> keywords;
    // Drawn into the shadow map when the renderer casts shadows.
    bool castShadows = true;
    // Its pass places vertices as the lit shaders do, so the opaque depth pre-pass can draw it.
    bool depthPrepass = false;
};

class Shader : public std::enable_shared_from_this<Shader> {
public:
    explicit Shader(ShaderDescription description);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Makes a shader findable by name; a later shader of the same name replaces the earlier one.
    static std::shared_ptr<Shader> Create(ShaderDescription description);
    static void Register(std::shared_ptr<Shader> shader);
    // The shader of that name (built-in or created); null when there is none.
    static std::shared_ptr<Shader> Find(std::string_view name);

    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    static void SetGlobalFloat(int id, float value);
    static void SetGlobalFloat(std::string_view name, float value) {
        SetGlobalFloat(PropertyToID(name), value);
    }
    static void SetGlobalInt(int id, int value) { SetGlobalFloat(id, static_cast<float>(value)); }
    static void SetGlobalInt(std::string_view name, int value) { SetGlobalInt(PropertyToID(name), value); }
    static void SetGlobalVector(int id, const Vector4& value);
    static void SetGlobalVector(std::string_view name, const Vector4& value) {
        SetGlobalVector(PropertyToID(name), value);
    }
    static void SetGlobalColor(int id, const Color& value) {
        SetGlobalVector(id, {value.r, value.g, value.b, value.a});
    }
    static void SetGlobalColor(std::string_view name, const Color& value) {
        SetGlobalColor(PropertyToID(name), value);
    }
    static void SetGlobalMatrix(int id, const Matrix4x4& value);
    static void SetGlobalMatrix(std::string_view name, const Matrix4x4& value) {
        SetGlobalMatrix(PropertyToID(name), value);
    }
    static void SetGlobalTexture(int id, std::shared_ptr<Texture> texture);
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture) {
        SetGlobalTexture(PropertyToID(name), std::move(texture));
    }
    static float GetGlobalFloat(int id);
    static float GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
    static Vector4 GetGlobalVector(int id);
    static Vector4 GetGlobalVector(std::string_view name) { return GetGlobalVector(PropertyToID(name)); }
    static Color GetGlobalColor(int id);
    static Color GetGlobalColor(std::string_view name) { return GetGlobalColor(PropertyToID(name)); }
    static Matrix4x4 GetGlobalMatrix(int id);
    static Texture* GetGlobalTexture(int id);
    // The global properties (the engine's per-camera values live here too).
    static ShaderPropertySheet& globals();

    const std::string& name() const { return _description.name; }
    int renderQueue() const { return _description.renderQueue; }
    int passCount() const { return static_cast<int>(_description.passes.size()); }
    const ShaderPass& pass(int index) const { return _description.passes[static_cast<size_t>(index)]; }
    // Index of the pass with that name, or -1.
    int FindPass(std::string_view name) const;
    bool castShadows() const { return _description.castShadows; }
    bool depthPrepass() const { return _description.depthPrepass; }
    const std::vector<ShaderPropertyInfo>& properties() const { return _description.properties; }
    // Index of a declared property, or -1.
    int FindPropertyIndex(int propertyId) const;
    bool HasProperty(int propertyId) const { return FindPropertyIndex(propertyId) >= 0; }
    const std::vector<std::string>& keywords() const { return _description.keywords; }
    // Bit of a declared keyword in a variant mask, or 0 when the shader does not know the keyword.
    std::uint32_t KeywordBit(std::string_view keyword) const;
    // Default values of the declared properties.
    const ShaderPropertySheet& defaults() const { return _defaults; }

    // Whether every pass compiles on the current device (true when there is no device to ask).
    bool isSupported();
    // The compiled program of a pass for a keyword mask, compiling it on first use; null when it does
    // not compile (the error is logged once). Main thread, with a graphics context.
    // `engineVariant` holds EngineVariant bits.
    ShaderProgram* GetProgram(int passIndex, std::uint32_t keywordMask, std::uint32_t engineVariant = 0);

private:
    struct Variant {
        int pass;
        std::uint32_t mask;
        std::uint32_t engine;
        std::uint32_t generation;
        std::unique_ptr<ShaderProgram> program; // null when compiling failed
    };

    ShaderDescription _description;
    std::vector<int> _propertyIds;
    ShaderPropertySheet _defaults;
    std::vector<Variant> _variants;
};

} // namespace Engine
