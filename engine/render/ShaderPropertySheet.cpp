/*
 * Stores shader values in one small vector per kind, each entry pairing a property id with its
 * value. The setters overwrite an entry or append one, and the finders return pointers into the
 * same storage, so a pointer should not be kept across a later set, Merge or Clear. The kinds are
 * independent: one id may hold a float and a vector at once.
 */
#include "engine/render/ShaderPropertySheet.h"

#include "engine/render/Texture.h"

namespace Engine {
namespace {

// A linear scan. The typed null gives both returns the same type, which auto deduction requires,
// and it stays a pointer to const for a const list.
template <class List> auto* FindEntry(List& list, int id) {
    for (auto& e : list)
        if (e.id == id) return &e;
    return static_cast<decltype(&list[0])>(nullptr);
}

} // namespace

void ShaderPropertySheet::SetFloat(int id, float value) {
    if (auto* e = FindEntry(_floats, id))
        e->value = value;
    else
        _floats.push_back({id, value});
}

void ShaderPropertySheet::SetVector(int id, const Vector4& value) {
    if (auto* e = FindEntry(_vectors, id))
        e->value = value;
    else
        _vectors.push_back({id, value});
}

void ShaderPropertySheet::SetMatrix(int id, const Matrix4x4& value) {
    if (auto* e = FindEntry(_matrices, id))
        e->value = value;
    else
        _matrices.push_back({id, value});
}

void ShaderPropertySheet::SetVectorArray(int id, std::span<const Vector4> values) {
    auto* e = FindEntry(_arrays, id);
    if (!e) {
        _arrays.push_back({id, {}});
        e = &_arrays.back();
    }
    // Replaces the whole array, so a shorter one leaves no old tail. `values` must not view the
    // array already stored under this id.
    e->value.assign(values.begin(), values.end());
}

// A null texture still creates or keeps the slot, and FindTexture then reports it as present.
void ShaderPropertySheet::SetTexture(int id, std::shared_ptr<Texture> texture) {
    if (auto* e = FindEntry(_textures, id))
        e->value = std::move(texture);
    else
        _textures.push_back({id, std::move(texture)});
}

const float* ShaderPropertySheet::FindFloat(int id) const {
    auto* e = FindEntry(_floats, id);
    return e ? &e->value : nullptr;
}

const Vector4* ShaderPropertySheet::FindVector(int id) const {
    auto* e = FindEntry(_vectors, id);
    return e ? &e->value : nullptr;
}

const Matrix4x4* ShaderPropertySheet::FindMatrix(int id) const {
    auto* e = FindEntry(_matrices, id);
    return e ? &e->value : nullptr;
}

const std::vector<Vector4>* ShaderPropertySheet::FindVectorArray(int id) const {
    auto* e = FindEntry(_arrays, id);
    return e ? &e->value : nullptr;
}

bool ShaderPropertySheet::FindTexture(int id, Texture*& texture) const {
    auto* e = FindEntry(_textures, id);
    // `texture` is left untouched on a miss, so a caller can try several sheets with one variable.
    if (!e) return false;
    texture = e->value.get();
    return true;
}

const std::shared_ptr<Texture>* ShaderPropertySheet::FindTextureHandle(int id) const {
    auto* e = FindEntry(_textures, id);
    return e ? &e->value : nullptr;
}

bool ShaderPropertySheet::Has(int id) const {
    return FindEntry(_floats, id) || FindEntry(_vectors, id) || FindEntry(_matrices, id) ||
           FindEntry(_arrays, id) || FindEntry(_textures, id);
}

bool ShaderPropertySheet::empty() const {
    return _floats.empty() && _vectors.empty() && _matrices.empty() && _arrays.empty() && _textures.empty();
}

// Vectors keep their capacity when cleared, so refilling the sheet with as many entries need not
// grow them again.
void ShaderPropertySheet::Clear() {
    _floats.clear();
    _vectors.clear();
    _matrices.clear();
    _arrays.clear();
    _textures.clear();
}

// Texture handles are shared, not duplicated, and an empty slot in `other` also replaces a texture
// here.
void ShaderPropertySheet::Merge(const ShaderPropertySheet& other) {
    for (const auto& e : other._floats)
        SetFloat(e.id, e.value);
    for (const auto& e : other._vectors)
        SetVector(e.id, e.value);
    for (const auto& e : other._matrices)
        SetMatrix(e.id, e.value);
    for (const auto& e : other._arrays)
        SetVectorArray(e.id, e.value);
    for (const auto& e : other._textures)
        SetTexture(e.id, e.value);
}

} // namespace Engine
