/*
 * Stores property overrides in one ShaderPropertySheet; names are turned into ids with
 * Shader::PropertyToID and passed on to the id versions. Reads look only in that sheet and never
 * at a shader's defaults, so use HasProperty to tell an unset value from a stored zero.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/Shader.h"

namespace Engine {

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetColor(std::string_view name, const Color& value) {
    SetColor(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetVector(std::string_view name, const Vector4& value) {
    SetVector(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    SetTexture(Shader::PropertyToID(name), std::move(texture));
}

float MaterialPropertyBlock::GetFloat(int id) const {
    if (const float* f = _values.FindFloat(id)) return *f;
    // A property stored only as a vector reads as its x: (0.5, 1, 1, 1) gives 0.5.
    if (const Vector4* v = _values.FindVector(id)) return v->x;
    return 0.0f;
}
float MaterialPropertyBlock::GetFloat(std::string_view name) const {
    return GetFloat(Shader::PropertyToID(name));
}

Color MaterialPropertyBlock::GetColor(int id) const {
    const Vector4 v = GetVector(id);
    return {v.x, v.y, v.z, v.w};
}
Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    return GetColor(Shader::PropertyToID(name));
}

// Unlike in Material, a stored float is not spread over the components, so after only SetFloat(id,
// 2) this still returns the default vector, and GetColor follows it.
Vector4 MaterialPropertyBlock::GetVector(int id) const {
    if (const Vector4* v = _values.FindVector(id)) return *v;
    return {};
}

Matrix4x4 MaterialPropertyBlock::GetMatrix(int id) const {
    if (const Matrix4x4* m = _values.FindMatrix(id)) return *m;
    return {};
}

std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(int id) const {
    if (const auto* t = _values.FindTextureHandle(id)) return *t;
    return nullptr;
}

} // namespace Engine
