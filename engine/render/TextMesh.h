#pragma once
// Text in the 3D scene (a car's floating name and position) in the object's XY plane, facing -Z,
// drawn with the canvas text's fonts and shaping (the default font unless another is set), so any
// script the font covers shows. Text is given in the order it is written: right-to-left runs
// (Arabic, Hebrew) are put in display order here. One line is `characterSize` world units high at
// the default font size (fontSize 0 or 13); lines are aligned by `alignment` and the block is placed
// by its `anchor`. Without any font the engine's built-in bitmap font draws ASCII.
#include "engine/core/ReflectAccess.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextAnchor.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

class Font;
class Material;
enum class FontStyle;

class TextMesh final : public Renderer {
public:
    TextMesh();
    ~TextMesh() override;

    const std::string& text() const { return _text; }
    void SetText(std::string value);
    Color color() const { return _color; }
    void SetColor(const Color& value);
    float characterSize() const { return _characterSize; }
    void SetCharacterSize(float value);
    int fontSize() const { return _fontSize; }
    void SetFontSize(int value);
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float value);
    TextAnchor anchor() const { return _anchor; }
    void SetAnchor(TextAnchor value);
    TextAlignment alignment() const { return _alignment; }
    void SetAlignment(TextAlignment value);
    // Null means the default font.
    const std::shared_ptr<Font>& font() const { return _font; }
    void SetFont(std::shared_ptr<Font> value);
    FontStyle fontStyle() const;
    void SetFontStyle(FontStyle value);

    Mesh* GetRenderMesh(Matrix4x4& localToWorld) override;

private:
    ENGINE_REFLECT_ACCESS(TextMesh);
    void Rebuild();
    bool RebuildWithFont(const std::shared_ptr<Font>& font);
    // Paints the built glyphs in the current colour, leaving their shapes as they are.
    void Recolor();
    void FontTextureChanged(Font* font);

    std::string _text;
    Color _color = Color::white();
    float _characterSize = 1.0f;
    int _fontSize = 0;
    float _lineSpacing = 1.0f;
    TextAnchor _anchor = TextAnchor::UpperLeft;
    TextAlignment _alignment = TextAlignment::Left;
    std::shared_ptr<Font> _font;
    int _fontStyle = 0;
    bool _dirty = true;
    bool _colorDirty = false;    // only the colour changed since the last build
    bool _builtWithFont = false; // the glyphs came from a font (their colours went through Color32)
    std::shared_ptr<Mesh> _mesh;
    std::shared_ptr<Material> _fontMaterial; // the font's atlas under the default material's shader
    const Font* _drawnFont = nullptr;
};

} // namespace Engine
