#pragma once
// One compiled variant of a shader pass: the GL program and its uniforms, each tied to a shader
// property id. Values come, in order, from the renderer's property block, the material, the
// shader's declared defaults and the global properties; per-object engine values (matrices, probe
// lighting, nearby lights) come from the object sheet the renderer fills for each draw.
#include "engine/render/Shader.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class ShaderPropertySheet;

class ShaderProgram {
public:
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Null with the compiler's log in `error` when the pass does not compile or link.
    static std::unique_ptr<ShaderProgram> Compile(const ShaderPass& pass, std::string_view defines,
                                                  std::string& error);

    unsigned int program() const { return _program; }
    void Use() const;
    // Material-level uniforms and textures.
    void ApplyProperties(const ShaderPropertySheet* block, const ShaderPropertySheet* material,
                         const ShaderPropertySheet& defaults, const ShaderPropertySheet& globals,
                         const ShaderPropertySheet* overrides = nullptr) const;
    // Per-object uniforms.
    void ApplyObject(const ShaderPropertySheet& object) const;
    bool HasUniform(int propertyId) const;

    // Property ids the renderer sets per object rather than per material.
    static bool IsPerObjectProperty(int propertyId);

private:
    ShaderProgram() = default;
    enum class Suffix { None, ScaleTranslate, TexelSize };
    struct Uniform {
        int location;
        unsigned int type;
        int size;
        int id;
        int unit;   // texture unit of samplers
        int baseId; // the texture of a _ST or _TexelSize vector
        Suffix suffix;
        bool perObject;
        int cache = 0; // offset of the last uploaded value in _cache
    };
    void Upload(const Uniform& u, const ShaderPropertySheet* const* sheets, int count) const;
    // Whether `values` differ from what the uniform holds (remembering them when they do): a
    // program keeps its uniforms, so an unchanged value needs no upload.
    bool Changed(const Uniform& u, const float* values, int n) const;

    unsigned int _program = 0;
    std::uint32_t _generation = 0;
    std::vector<Uniform> _uniforms;
    mutable std::vector<float> _cache;
    mutable std::vector<unsigned char> _cached; // by uniform: _cache holds its value
};

} // namespace Engine
