#pragma once
// A set of shader property values by property id: floats, vectors (colours are vectors), matrices,
// vector arrays and textures. Materials, property blocks and the global properties each keep one.
// Setting a value that is already present overwrites it in place, so steady-state updates allocate
// nothing.
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

#include <memory>
#include <span>
#include <vector>

namespace Engine {

class Texture;

class ShaderPropertySheet {
public:
    void SetFloat(int id, float value);
    void SetVector(int id, const Vector4& value);
    void SetMatrix(int id, const Matrix4x4& value);
    void SetVectorArray(int id, std::span<const Vector4> values);
    void SetTexture(int id, std::shared_ptr<Texture> texture);

    // Null when the sheet has no value of that kind for the id.
    const float* FindFloat(int id) const;
    const Vector4* FindVector(int id) const;
    const Matrix4x4* FindMatrix(int id) const;
    const std::vector<Vector4>* FindVectorArray(int id) const;
    // Whether a texture slot exists for the id (it may hold no texture); `texture` is set to it.
    bool FindTexture(int id, Texture*& texture) const;
    const std::shared_ptr<Texture>* FindTextureHandle(int id) const;

    bool Has(int id) const;
    bool empty() const;
    void Clear();
    // Copies every value of `other` over this sheet, keeping the values `other` lacks.
    void Merge(const ShaderPropertySheet& other);

    template <class F> void ForEachFloat(F&& f) const {
        for (const auto& e : _floats)
            f(e.id, e.value);
    }
    template <class F> void ForEachVector(F&& f) const {
        for (const auto& e : _vectors)
            f(e.id, e.value);
    }
    template <class F> void ForEachTexture(F&& f) const {
        for (const auto& e : _textures)
            f(e.id, e.value);
    }

private:
    template <class T> struct Entry {
        int id;
        T value;
    };
    std::vector<Entry<float>> _floats;
    std::vector<Entry<Vector4>> _vectors;
    std::vector<Entry<Matrix4x4>> _matrices;
    std::vector<Entry<std::vector<Vector4>>> _arrays;
    std::vector<Entry<std::shared_ptr<Texture>>> _textures;
};

} // namespace Engine
