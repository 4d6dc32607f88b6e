#pragma once
// A graphic showing text in a font, laid out by a TextGenerator in the rectangle: size, style, line
// spacing, alignment, rich-text tags, wrapping or overflowing horizontally, truncating or overflowing
// vertically, and best fit between a minimum and maximum size. Glyphs are rasterised at the canvas's
// resolution so text stays sharp when the canvas scales. As a layout element it asks for the width of
// its text unwrapped and the height of its text wrapped at its width. Derived texts (labels) may
// replace `text`.
#include "engine/core/ReflectAccess.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/TextGenerator.h"

#include <memory>
#include <string>

namespace Engine {

class Font;

class Text : public MaskableGraphic, public ILayoutElement {
    ENGINE_REFLECT_ACCESS(Text);

public:
    Text();
    ~Text() override;

    virtual const std::string& text() const { return _text; }
    // Shows the text as given. A derived text that composes what it shows (a label) takes the value as
    // its literal text through AssignText.
    void SetText(std::string value) { AssignText(std::move(value)); }

    const std::shared_ptr<Font>& font() const { return _font; }
    virtual void SetFont(std::shared_ptr<Font> value);
    int fontSize() const { return _fontSize; }
    void SetFontSize(int value);
    FontStyle fontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyle value);
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float value);
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor value);
    bool alignByGeometry() const { return _alignByGeometry; }
    void SetAlignByGeometry(bool value);
    bool supportRichText() const { return _richText; }
    void SetSupportRichText(bool value);
    HorizontalWrapMode horizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode value);
    VerticalWrapMode verticalOverflow() const { return _verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode value);
    bool resizeTextForBestFit() const { return _bestFit; }
    void SetResizeTextForBestFit(bool value);
    int resizeTextMinSize() const { return _minSize; }
    void SetResizeTextMinSize(int value);
    int resizeTextMaxSize() const { return _maxSize; }
    void SetResizeTextMaxSize(int value);

    // Canvas pixels per unit of this text (the canvas's scale factor).
    float pixelsPerUnit() const;
    // The settings the text is laid out with in a rectangle of the given size.
    TextGenerationSettings GetGenerationSettings(const Vector2& extents) const;
    // The pivot of a rectangle that puts its anchor point at the origin.
    static Vector2 GetTextAnchorPivot(TextAnchor anchor);
    // The generator of the last drawn layout (lines, characters and glyph quads), and one for layout
    // questions so they leave the drawn layout alone.
    TextGenerator& cachedTextGenerator() { return _generator; }
    TextGenerator& cachedTextGeneratorForLayout() { return _layoutGenerator; }

    std::shared_ptr<Texture> mainTexture() const override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

    // The font's atlas changed: the geometry is rebuilt.
    void FontTextureChanged(Font* font);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnPopulateMesh(VertexHelper& vertexHelper) override;
    // What SetText does: stores the text and redraws it.
    virtual void AssignText(std::string value);

    std::string _text;

private:
    void Changed();

    std::shared_ptr<Font> _font;
    int _fontSize = 14;
    FontStyle _fontStyle = FontStyle::Normal;
    float _lineSpacing = 1.0f;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _alignByGeometry = false;
    bool _richText = true;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode _verticalOverflow = VerticalWrapMode::Truncate;
    bool _bestFit = false;
    int _minSize = 10;
    int _maxSize = 40;
    mutable TextGenerator _generator;
    mutable TextGenerator _layoutGenerator;
};

} // namespace Engine
