/*
 * Builds materials from a shader or from packaged JSON and resolves their property values.
 * Overloads that take a name convert it with Shader::PropertyToID and pass on to the id versions.
 * Reads try the material's own sheet first, and for floats and vectors then the shader's defaults.
 * Keywords are kept as names and turned into a bit mask on demand; the mask is cached for one
 * shader, so whatever changes the shader or the keywords must reset _maskShader. The shader
 * pointer is never null, because the error shader stands in for a missing one.
 */
#include "engine/render/Material.h"

#include "engine/core/Reflect.h"

#include "engine/core/Debug.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Engine {
namespace {
// The function-local static looks the id up once, on first use, rather than during static
// initialisation.
int MainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}
int ColorId() {
    static const int id = Shader::PropertyToID("_Color");
    return id;
}
// The shader a packaged material falls back to when its own is unknown: its colours and textures still
// show, lit like most of the scene, instead of the error shader's magenta.
constexpr std::string_view FallbackShaderName = "Engine/Lit";

// Packaged materials are JSON files: {"shader": "Engine/Lit", "renderQueue": 3000, "keywords": [...],
// "properties": {"_Color": [r, g, b, a], "_Metallic": 0.8, "_MainTex": "textures/paint"}}: numbers
// are floats, arrays of 2 to 4 numbers vectors or colours, strings paths of textures. A texture that
// cannot be loaded leaves the property at the shader's default (white), so the colour still shows.
std::shared_ptr<Material> LoadMaterial(const ResourceFile& file) {
    // With exceptions turned off, malformed text gives a discarded value that is not an object, so
    // bad JSON ends in the null return below instead of a throw.
    const nlohmann::json json = nlohmann::json::parse(file.bytes.begin(), file.bytes.end(), nullptr, false);
    if (!json.is_object() || !json.contains("shader") || !json["shader"].is_string()) return nullptr;
    const std::string shaderName = json["shader"].get<std::string>();
    auto shader = Shader::Find(shaderName);
    if (!shader) {
        Debug::LogWarning("Material " + file.path + ": no shader '" + shaderName + "', drawn with " +
                          std::string(FallbackShaderName));
        // If the fallback is not found either, the Material constructor receives null and takes
        // the error shader.
        shader = Shader::Find(FallbackShaderName);
    }
    auto material = std::make_shared<Material>(std::move(shader));
    // Replaces the shader's name, which the constructor has just set, with the file name without
    // its extension.
    material->SetName(file.file.stem().string());
    if (json.contains("renderQueue") && json["renderQueue"].is_number_integer())
        material->SetRenderQueue(json["renderQueue"].get<int>());
    if (json.contains("keywords") && json["keywords"].is_array())
        for (const auto& keyword : json["keywords"])
            if (keyword.is_string()) material->EnableKeyword(keyword.get<std::string>());
    if (!json.contains("properties") || !json["properties"].is_object()) return material;
    for (const auto& [name, value] : json["properties"].items()) {
        if (value.is_number()) {
            material->SetFloat(name, value.get<float>());
        } else if (value.is_array() && value.size() >= 2 && value.size() <= 4 &&
                   std::all_of(value.begin(), value.end(), [](const auto& v) { return v.is_number(); })) {
            // Three numbers are taken as an opaque colour, so w becomes 1: [1, 0.5, 0] gives (1,
            // 0.5, 0, 1). Two numbers leave the rest at zero: [2, 3] gives (2, 3, 0, 0).
            float v[4] = {0, 0, 0, value.size() == 3 ? 1.0f : 0.0f};
            for (size_t i = 0; i < value.size(); ++i)
                v[i] = value[i].get<float>();
            material->SetVector(name, {v[0], v[1], v[2], v[3]});
        } else if (value.is_string()) {
            auto texture = Resources::Load<Texture>(value.get<std::string>());
            if (!texture) {
                Debug::LogWarning("Material " + file.path + ": no texture '" + value.get<std::string>() +
                                  "'");
                continue;
            }
            material->SetTexture(name, std::move(texture));
        } else {
            Debug::LogWarning("Material " + file.path + ": the value of " + name +
                              " is not a number, vector or path");
        }
    }
    return material;
}

// The comma expression registers the loader while this file's statics are initialised and then
// yields true; the constant exists only to make that call happen.
[[maybe_unused]] const bool s_loaderRegistered =
    (Resources::RegisterLoader<Material>(ResourceKind::Text, &LoadMaterial), true);

} // namespace

Material::Material(std::shared_ptr<Shader> shader)
    : _shader(shader ? std::move(shader) : BuiltinShaders::Error()) {
    // The name is read from _shader because the parameter may have been moved from, and _shader
    // may be the error shader.
    _name = _shader->name();
}

// The values are copied but the shader and the textures' handles are shared. The cached mask is
// left out, so the copy computes its own on the first keywordMask call.
Material::Material(const Material& source)
    : std::enable_shared_from_this<Material>(), _name(source._name), _shader(source._shader),
      _values(source._values), _keywords(source._keywords), _renderQueue(source._renderQueue) {}

Material::~Material() = default;

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    return std::make_shared<Material>(Shader::Find(shaderName));
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    _shader = shader ? std::move(shader) : BuiltinShaders::Error();
    // Comparing addresses in keywordMask is not enough on its own: a new shader could be allocated
    // where a freed one stood and match the stale mask.
    _maskShader = nullptr;
}

int Material::passCount() const {
    return _shader->passCount();
}

int Material::FindPass(std::string_view passName) const {
    return _shader->FindPass(passName);
}

int Material::renderQueue() const {
    // Zero is a valid explicit queue; any negative value, not just -1, defers to the shader.
    return _renderQueue >= 0 ? _renderQueue : _shader->renderQueue();
}

void Material::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyToID(name), value);
}
void Material::SetColor(std::string_view name, const Color& value) {
    SetColor(Shader::PropertyToID(name), value);
}
void Material::SetVector(std::string_view name, const Vector4& value) {
    SetVector(Shader::PropertyToID(name), value);
}
void Material::SetMatrix(std::string_view name, const Matrix4x4& value) {
    SetMatrix(Shader::PropertyToID(name), value);
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    SetTexture(Shader::PropertyToID(name), std::move(texture));
}

// The result points into the material's or the shader's sheet, so use it before either changes.
// Null means that neither holds a vector for the id.
const Vector4* Material::FindVectorOrDefault(int id) const {
    if (const Vector4* v = _values.FindVector(id)) return v;
    return _shader->defaults().FindVector(id);
}

// Tries the material's float, then the shader's default float, and only then the x of a vector. A
// default float therefore wins over a vector set on the material.
float Material::GetFloat(int id) const {
    if (const float* f = _values.FindFloat(id)) return *f;
    if (const float* f = _shader->defaults().FindFloat(id)) return *f;
    if (const Vector4* v = FindVectorOrDefault(id)) return v->x;
    return 0.0f;
}
float Material::GetFloat(std::string_view name) const {
    return GetFloat(Shader::PropertyToID(name));
}

// Vectors come first, including the shader's default; only then is the material's own float spread
// over all four components, so 2 reads as (2, 2, 2, 2). A default float is not consulted.
Vector4 Material::GetVector(int id) const {
    if (const Vector4* v = FindVectorOrDefault(id)) return *v;
    if (const float* f = _values.FindFloat(id)) return {*f, *f, *f, *f};
    return {};
}
Vector4 Material::GetVector(std::string_view name) const {
    return GetVector(Shader::PropertyToID(name));
}

Color Material::GetColor(int id) const {
    const Vector4* v = FindVectorOrDefault(id);
    return v ? Color{v->x, v->y, v->z, v->w} : Color{0, 0, 0, 0};
}
Color Material::GetColor(std::string_view name) const {
    return GetColor(Shader::PropertyToID(name));
}

// Matrices and textures are looked up in the material's own sheet only: an id that was never set
// gives a default-constructed matrix or a null texture, whatever the shader declares.
Matrix4x4 Material::GetMatrix(int id) const {
    if (const Matrix4x4* m = _values.FindMatrix(id)) return *m;
    return {};
}

std::shared_ptr<Texture> Material::GetTexture(int id) const {
    if (const auto* t = _values.FindTextureHandle(id)) return *t;
    return nullptr;
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    return GetTexture(Shader::PropertyToID(name));
}

bool Material::HasProperty(int id) const {
    return _shader->HasProperty(id) || _values.Has(id);
}
bool Material::HasProperty(std::string_view name) const {
    return HasProperty(Shader::PropertyToID(name));
}

void Material::SetTextureScale(std::string_view name, const Vector2& scale) {
    const int id = Shader::PropertyToID(std::string(name) + "_ST");
    Vector4 st = GetVector(id);
    // With no vector stored, GetVector would give zeros or a spread float, so start from tiling 1
    // and offset 0. Setting a scale of (2, 3) then stores (2, 3, 0, 0).
    if (!FindVectorOrDefault(id)) st = {1, 1, 0, 0};
    st.x = scale.x;
    st.y = scale.y;
    _values.SetVector(id, st);
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    const Vector4* st = FindVectorOrDefault(Shader::PropertyToID(std::string(name) + "_ST"));
    return st ? Vector2{st->x, st->y} : Vector2{1, 1};
}

void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
    const int id = Shader::PropertyToID(std::string(name) + "_ST");
    Vector4 st = FindVectorOrDefault(id) ? GetVector(id) : Vector4{1, 1, 0, 0};
    st.z = offset.x;
    st.w = offset.y;
    // The whole vector is stored, so a tiling that came from the shader's default becomes the
    // material's own value from here on.
    _values.SetVector(id, st);
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    const Vector4* st = FindVectorOrDefault(Shader::PropertyToID(std::string(name) + "_ST"));
    return st ? Vector2{st->z, st->w} : Vector2{0, 0};
}

Color Material::color() const {
    return GetColor(ColorId());
}
void Material::SetColor(const Color& value) {
    SetColor(ColorId(), value);
}
std::shared_ptr<Texture> Material::mainTexture() const {
    return GetTexture(MainTexId());
}
void Material::SetMainTexture(std::shared_ptr<Texture> texture) {
    SetTexture(MainTexId(), std::move(texture));
}

void Material::EnableKeyword(std::string_view keyword) {
    // Keeps the list free of duplicates, and leaves the cached mask valid when nothing changes.
    if (!IsKeywordEnabled(keyword)) {
        _keywords.emplace_back(keyword);
        _maskShader = nullptr;
    }
}

void Material::DisableKeyword(std::string_view keyword) {
    std::erase(_keywords, keyword);
    _maskShader = nullptr;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(_keywords.begin(), _keywords.end(), keyword) != _keywords.end();
}

std::uint32_t Material::keywordMask() const {
    // Recomputes only after a reset or for another shader. Bits are combined with OR, so keywords
    // with bits 1 and 4 give 5. The cache is written from a const method without a lock, so calls
    // on one material must not overlap between threads.
    if (_maskShader != _shader.get()) {
        _keywordMask = 0;
        for (const std::string& k : _keywords)
            _keywordMask |= _shader->KeywordBit(k);
        _maskShader = _shader.get();
    }
    return _keywordMask;
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    _values.Merge(other._values);
    // The other material's keywords replace this one's list entirely, while the name, shader and
    // render queue stay. The mask must be reset because the list has changed.
    _keywords = other._keywords;
    _maskShader = nullptr;
}

ENGINE_REFLECT(Material, "Engine.Material");

} // namespace Engine
