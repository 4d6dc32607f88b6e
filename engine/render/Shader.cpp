/*
 * Keeps a process-wide table of shaders by name and compiles their passes into programs on demand.
 * The constructor turns a description's property names into ids and fills the defaults sheet;
 * Create and Register then place the shader where Find looks. For drawing, KeywordBit gives the
 * bits of a mask, and GetProgram turns pass, mask and engine bits into #define lines and a cached
 * program. The name and shader tables each have their own mutex, but the variant cache takes none
 * and relies on GetProgram staying on the main thread.
 */
#include "engine/render/Shader.h"

#include "engine/core/Reflect.h"

#include "engine/core/Debug.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace Engine {
namespace {

// Looked up by any string view, without making a string of it.
struct NameHash {
    using is_transparent = void;
    // A string and a view of the same characters hash alike, so a stored key is found by view. The
    // lookup needs is_transparent here as well as the transparent std::equal_to<> in the map.
    std::size_t operator()(std::string_view name) const noexcept {
        return std::hash<std::string_view>{}(name);
    }
};

struct PropertyNames {
    std::mutex mutex;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
    std::vector<std::string> names;
};

PropertyNames& Names() {
    // Built on the first call, so static initialisers in other files can ask for ids whatever
    // order they run in.
    static PropertyNames names;
    return names;
}

// Shaders by name; materials loading on worker threads look shaders up too.
struct ShaderTable {
    std::recursive_mutex mutex;
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> byName;
    bool builtinsRegistered = false;
};

ShaderTable& Table() {
    static ShaderTable table;
    return table;
}

// A soft white disc fading out to the edge: the default look of particles and blob shadows.
std::shared_ptr<Texture2D> ParticleTexture() {
    static const std::shared_ptr<Texture2D> texture = [] {
        constexpr int Size = 64;
        auto t = std::make_shared<Texture2D>(Size, Size, TextureFormat::RGBA32, true);
        t->SetName("particle");
        t->SetWrapMode(TextureWrapMode::Clamp);
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x) {
                // The half texel samples pixel centres: x = 0 gives -0.984 and x = 63 gives 0.984,
                // which keeps the disc symmetric.
                const float dx = (static_cast<float>(x) + 0.5f) / Size * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / Size * 2.0f - 1.0f;
                // Without the clamp the falloff would rise again beyond the edge: a corner has a
                // distance of about 1.39, which would give an alpha of 0.88 instead of 0. Halfway
                // out, 0.5 gives 0.5625.
                const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
                const float a = (1.0f - d * d) * (1.0f - d * d);
                t->SetPixel(x, y, Color{1, 1, 1, a});
            }
        t->Apply();
        return t;
    }();
    return texture;
}

std::shared_ptr<Texture2D> ClearTexture() {
    static const std::shared_ptr<Texture2D> texture = [] {
        auto t = std::make_shared<Texture2D>(4, 4, TextureFormat::RGBA32, false);
        t->SetName("clear");
        t->SetFilterMode(FilterMode::Point);
        t->Apply(false);
        return t;
    }();
    return texture;
}

std::shared_ptr<Texture> DefaultTexture(std::string_view name) {
    if (name == "black") return Texture2D::blackTexture();
    if (name == "gray" || name == "grey") return Texture2D::grayTexture();
    if (name == "bump") return Texture2D::normalTexture();
    if (name == "clear") return ClearTexture();
    if (name == "particle") return ParticleTexture();
    // "white" ends up here, and so does a name that is not known.
    return Texture2D::whiteTexture();
}

} // namespace

Shader::Shader(ShaderDescription description) : _description(std::move(description)) {
    for (const ShaderPropertyInfo& p : _description.properties) {
        const int id = PropertyToID(p.name);
        // One id is pushed per property in declaration order, so an index from FindPropertyIndex
        // also fits properties().
        _propertyIds.push_back(id);
        switch (p.type) {
        case ShaderPropertyType::Float:
        case ShaderPropertyType::Range:
            _defaults.SetFloat(id, p.defaultValue.x);
            break;
        case ShaderPropertyType::Color:
        case ShaderPropertyType::Vector:
            _defaults.SetVector(id, p.defaultValue);
            break;
        case ShaderPropertyType::Texture:
            _defaults.SetTexture(id, DefaultTexture(p.defaultTexture));
            // Scale 1 and offset 0 leave texture coordinates unchanged in EngineTransformTex. This
            // companion id is not added to _propertyIds, so HasProperty does not report it unless
            // the shader declares it itself.
            _defaults.SetVector(PropertyToID(p.name + "_ST"), {1, 1, 0, 0});
            break;
        }
    }
}

// Defined here because the header only forward-declares ShaderProgram, and destroying the
// unique_ptr in a variant needs the full type.
Shader::~Shader() = default;

std::shared_ptr<Shader> Shader::Create(ShaderDescription description) {
    auto shader = std::make_shared<Shader>(std::move(description));
    Register(shader);
    return shader;
}

void Shader::Register(std::shared_ptr<Shader> shader) {
    if (!shader) return;
    ShaderTable& table = Table();
    // The mutex is recursive so that built-in registration can call Register or Find again on this
    // thread while the lock is held.
    std::lock_guard lock(table.mutex);
    if (!table.builtinsRegistered) {
        // Built-ins go in first, so a game's shader of the same name replaces the built-in one.
        table.builtinsRegistered = true;
        BuiltinShaders::Register();
    }
    const std::string name = shader->name();
    table.byName[name] = std::move(shader);
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    ShaderTable& table = Table();
    std::lock_guard lock(table.mutex);
    if (!table.builtinsRegistered) {
        // Set before the call, not after: a nested Find or Register would otherwise start the
        // registration over again.
        table.builtinsRegistered = true;
        BuiltinShaders::Register();
    }
    auto it = table.byName.find(name);
    return it == table.byName.end() ? nullptr : it->second;
}

int Shader::PropertyToID(std::string_view name) {
    PropertyNames& names = Names();
    std::lock_guard lock(names.mutex);
    auto it = names.ids.find(name);
    if (it != names.ids.end()) return it->second;
    // The id is the name's index in the list, taken before the append: the first name gets 0, the
    // next 1. PropertyName relies on this, so entries must not be removed or reordered.
    const int id = static_cast<int>(names.names.size());
    names.names.emplace_back(name);
    names.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    PropertyNames& names = Names();
    std::lock_guard lock(names.mutex);
    static const std::string none;
    if (id < 0 || id >= static_cast<int>(names.names.size())) return none;
    return names.names[static_cast<size_t>(id)];
}

ShaderPropertySheet& Shader::globals() {
    static ShaderPropertySheet sheet;
    return sheet;
}

void Shader::SetGlobalFloat(int id, float value) {
    globals().SetFloat(id, value);
}

void Shader::SetGlobalVector(int id, const Vector4& value) {
    globals().SetVector(id, value);
}

void Shader::SetGlobalMatrix(int id, const Matrix4x4& value) {
    globals().SetMatrix(id, value);
}

void Shader::SetGlobalTexture(int id, std::shared_ptr<Texture> texture) {
    globals().SetTexture(id, std::move(texture));
}

float Shader::GetGlobalFloat(int id) {
    if (const float* f = globals().FindFloat(id)) return *f;
    // A value stored as a vector or colour can still be read as a float, through its x.
    if (const Vector4* v = globals().FindVector(id)) return v->x;
    return 0.0f;
}

Vector4 Shader::GetGlobalVector(int id) {
    if (const Vector4* v = globals().FindVector(id)) return *v;
    return {};
}

Color Shader::GetGlobalColor(int id) {
    // SetGlobalColor stores r, g, b, a as x, y, z, w, so colours and vectors share one entry per
    // id.
    const Vector4 v = GetGlobalVector(id);
    return {v.x, v.y, v.z, v.w};
}

Matrix4x4 Shader::GetGlobalMatrix(int id) {
    if (const Matrix4x4* m = globals().FindMatrix(id)) return *m;
    return {};
}

Texture* Shader::GetGlobalTexture(int id) {
    Texture* texture = nullptr;
    globals().FindTexture(id, texture);
    return texture;
}

int Shader::FindPass(std::string_view name) const {
    for (size_t i = 0; i < _description.passes.size(); ++i)
        if (_description.passes[i].name == name) return static_cast<int>(i);
    return -1;
}

int Shader::FindPropertyIndex(int propertyId) const {
    for (size_t i = 0; i < _propertyIds.size(); ++i)
        if (_propertyIds[i] == propertyId) return static_cast<int>(i);
    return -1;
}

std::uint32_t Shader::KeywordBit(std::string_view keyword) const {
    // The bit follows the declaration order, so the third keyword gives 4. VariantDefines reads
    // the mask by the same positions, and both stop at 32 keywords, the width of the mask; a later
    // keyword gets 0 and switches nothing on.
    for (size_t i = 0; i < _description.keywords.size() && i < 32; ++i)
        if (_description.keywords[i] == keyword) return 1u << i;
    return 0;
}

bool Shader::isSupported() {
    if (!RenderSurface::Current()) return true;
    // Tries the plain variant of each pass, without keywords or engine bits. The programs stay in
    // the cache for later draws.
    for (int i = 0; i < passCount(); ++i)
        if (!GetProgram(i, 0)) return false;
    return true;
}

namespace {
std::string VariantDefines(const std::vector<std::string>& keywords, std::uint32_t keywordMask,
                           std::uint32_t engine) {
    std::string defines;
    for (size_t k = 0; k < keywords.size() && k < 32; ++k)
        if (keywordMask & (1u << k)) defines += "#define " + keywords[k] + " 1\n";
    // Without the Static bit the other engine bits are ignored and the shader library's own
    // defaults apply. With it, the library skips its whole default block, so each macro of that
    // block has to be written here. For example 21 (Static 1, ShadowsSoft 4, fog 2 << 3 = 16)
    // gives ENGINE_SHADOWS 2, ENGINE_FOG 2 and 0 for the rest. Soft wins when both shadow bits are
    // set.
    if (engine & EngineVariant::Static) {
        const int shadows = (engine & EngineVariant::ShadowsSoft)   ? 2
                            : (engine & EngineVariant::ShadowsHard) ? 1
                                                                    : 0;
        defines += "#define ENGINE_STATIC 1\n#define ENGINE_SHADOWS " + std::to_string(shadows) +
                   "\n#define ENGINE_FOG " +
                   std::to_string((engine & EngineVariant::FogMask) >> EngineVariant::FogShift) +
                   "\n#define ENGINE_LIGHTS " + ((engine & EngineVariant::Lights) ? "1" : "0") +
                   "\n#define ENGINE_CULL_DISTANCE " + ((engine & EngineVariant::CullDistance) ? "1" : "0") +
                   "\n#define ENGINE_SHADOW_CASCADES " +
                   ((engine & EngineVariant::ShadowCascades) ? "1" : "0") + "\n#define ENGINE_MAIN_TEXTURE " +
                   ((engine & EngineVariant::MainTexture) ? "1" : "0") + "\n";
    }
    return defines;
}
} // namespace

ShaderProgram* Shader::GetProgram(int passIndex, std::uint32_t keywordMask, std::uint32_t engineVariant) {
    if (passIndex < 0 || passIndex >= passCount() || !RenderSurface::Current()) return nullptr;
    const std::uint32_t generation = RenderSurface::Generation();
    for (Variant& v : _variants)
        if (v.pass == passIndex && v.mask == keywordMask && v.engine == engineVariant) {
            // A matching generation returns the stored result even when it is null, so a pass that
            // failed is not compiled again for each draw.
            if (v.generation == generation) return v.program.get();
            v.program.reset();
            // A new generation makes the old program unusable for this lookup. The entry is
            // rebuilt in place and not appended, so each combination of pass, mask and engine bits
            // keeps a single entry.
            v.generation = generation;
            std::string error;
            v.program = ShaderProgram::Compile(
                pass(passIndex), VariantDefines(_description.keywords, keywordMask, engineVariant), error);
            return v.program.get();
        }
    std::string error;
    Variant variant{passIndex, keywordMask, engineVariant, generation,
                    ShaderProgram::Compile(pass(passIndex),
                                           VariantDefines(_description.keywords, keywordMask, engineVariant),
                                           error)};
    if (!variant.program)
        Debug::LogError("Shader '" + name() + "' pass " + std::to_string(passIndex) +
                        " does not compile: " + error);
    // Stored even when the program is null, to remember the failure. The vector may move its
    // entries as it grows, but a returned pointer stays good because the program itself lives
    // behind a unique_ptr, until its entry is rebuilt or the shader is destroyed.
    _variants.push_back(std::move(variant));
    return _variants.back().program.get();
}

ENGINE_REFLECT(Shader, "Engine.Shader");

} // namespace Engine
