#pragma once
// A shader with values for its properties. Renderers share materials; Renderer::material() makes a
// renderer its own copy on first use. Values are set by name or by property id (Shader::PropertyToID);
// a value the material does not hold reads as the shader's default. Changing the shader keeps the
// values (shader replacement on material instances).
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/ShaderPropertySheet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Shader;
class Texture;

class Material : public std::enable_shared_from_this<Material> {
public:
    // A material of the shader; a missing shader is replaced by the built-in error shader.
    explicit Material(std::shared_ptr<Shader> shader);
    // A copy of another material: same shader, values, keywords and queue.
    Material(const Material& source);
    Material& operator=(const Material&) = delete;
    ~Material();

    // The material made for a built-in shader by name ("Engine/Lit"...), or of the error shader.
    static std::shared_ptr<Material> Create(std::string_view shaderName);

    const std::string& name() const { return _name; }
    void SetName(std::string value) { _name = std::move(value); }

    const std::shared_ptr<Shader>& shader() const { return _shader; }
    void SetShader(std::shared_ptr<Shader> shader);
    int passCount() const;
    int FindPass(std::string_view passName) const;

    // The shader's queue unless set; -1 returns to the shader's.
    int renderQueue() const;
    void SetRenderQueue(int queue) { _renderQueue = queue; }

    void SetFloat(int id, float value) { _values.SetFloat(id, value); }
    void SetFloat(std::string_view name, float value);
    void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetColor(int id, const Color& value) { _values.SetVector(id, {value.r, value.g, value.b, value.a}); }
    void SetColor(std::string_view name, const Color& value);
    void SetVector(int id, const Vector4& value) { _values.SetVector(id, value); }
    void SetVector(std::string_view name, const Vector4& value);
    void SetMatrix(int id, const Matrix4x4& value) { _values.SetMatrix(id, value); }
    void SetMatrix(std::string_view name, const Matrix4x4& value);
    void SetTexture(int id, std::shared_ptr<Texture> texture) { _values.SetTexture(id, std::move(texture)); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);

    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const;
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const;
    Vector4 GetVector(int id) const;
    Vector4 GetVector(std::string_view name) const;
    Matrix4x4 GetMatrix(int id) const;
    std::shared_ptr<Texture> GetTexture(int id) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    // Whether the shader declares the property or the material holds a value for it.
    bool HasProperty(int id) const;
    bool HasProperty(std::string_view name) const;

    // Tiling and offset of a texture property (its "<name>_ST" vector).
    void SetTextureScale(std::string_view name, const Vector2& scale);
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const Vector2& offset);
    Vector2 GetTextureOffset(std::string_view name) const;

    // "_Color" and "_MainTex" with its tiling and offset.
    Color color() const;
    void SetColor(const Color& value);
    std::shared_ptr<Texture> mainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> texture);
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(const Vector2& value) { SetTextureScale("_MainTex", value); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const Vector2& value) { SetTextureOffset("_MainTex", value); }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return _keywords; }
    // The variant mask of the enabled keywords the shader knows.
    std::uint32_t keywordMask() const;

    // Copies every value of another material (not its shader).
    void CopyPropertiesFromMaterial(const Material& other);

    const ShaderPropertySheet& values() const { return _values; }

private:
    const Vector4* FindVectorOrDefault(int id) const;

    std::string _name;
    std::shared_ptr<Shader> _shader;
    ShaderPropertySheet _values;
    std::vector<std::string> _keywords;
    int _renderQueue = -1;
    mutable std::uint32_t _keywordMask = 0;
    mutable const Shader* _maskShader = nullptr;
};

} // namespace Engine
