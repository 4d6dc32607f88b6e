#pragma once
// Per-renderer overrides of shader properties: renderers sharing a material each show their own
// colours, textures and values without copying the material. A renderer keeps a copy of the block
// given to SetPropertyBlock.
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/ShaderPropertySheet.h"

#include <memory>
#include <string_view>

namespace Engine {

class Texture;

class MaterialPropertyBlock {
public:
    void SetFloat(int id, float value) { _values.SetFloat(id, value); }
    void SetFloat(std::string_view name, float value);
    void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetColor(int id, const Color& value) { _values.SetVector(id, {value.r, value.g, value.b, value.a}); }
    void SetColor(std::string_view name, const Color& value);
    void SetVector(int id, const Vector4& value) { _values.SetVector(id, value); }
    void SetVector(std::string_view name, const Vector4& value);
    void SetMatrix(int id, const Matrix4x4& value) { _values.SetMatrix(id, value); }
    void SetTexture(int id, std::shared_ptr<Texture> texture) { _values.SetTexture(id, std::move(texture)); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);

    // Values the block does not hold read as 0, a clear colour, a zero vector or no texture.
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const;
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const;
    Vector4 GetVector(int id) const;
    Matrix4x4 GetMatrix(int id) const;
    std::shared_ptr<Texture> GetTexture(int id) const;
    bool HasProperty(int id) const { return _values.Has(id); }

    bool isEmpty() const { return _values.empty(); }
    void Clear() { _values.Clear(); }

    const ShaderPropertySheet& values() const { return _values; }
    ShaderPropertySheet& values() { return _values; }

private:
    ShaderPropertySheet _values;
};

} // namespace Engine
