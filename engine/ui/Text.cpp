/*
 * Holds what a text shows and how, and turns it into glyph quads for the canvas. The setters store
 * a value and mark geometry and layout dirty; the work happens later, when OnPopulateMesh gathers
 * the fields into TextGenerationSettings, has _generator lay the text out and copies its quads
 * into the mesh. The preferred sizes go through the same settings but run on _layoutGenerator,
 * because measuring discards a generator's drawn layout. While enabled, the text listens for font
 * atlas rebuilds, which make its stored texture coordinates stale.
 */
#include "engine/ui/Text.h"

#include "engine/core/Reflect.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VertexHelper.h"

#include <algorithm>
#include <array>

namespace Engine {

Text::Text() = default;
Text::~Text() = default;

// Marks the layout as well as the vertices, since a change that redraws the text can also change
// its preferred width or height.
void Text::Changed() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::AssignText(std::string value) {
    // Compares with the stored literal, not with the virtual text(), which a derived class may
    // compose from other things.
    if (_text == value) return;
    _text = std::move(value);
    Changed();
}

void Text::SetFont(std::shared_ptr<Font> value) {
    if (_font == value) return;
    _font = std::move(value);
    // The texture comes from the font too (see mainTexture), so everything is marked dirty and not
    // just vertices and layout.
    _generator.Invalidate();
    SetAllDirty();
}

void Text::SetFontSize(int value) {
    if (_fontSize == value) return;
    // A size out of range is stored at the nearest limit: 900 becomes 500.
    _fontSize = std::clamp(value, 0, 500);
    Changed();
}

void Text::SetFontStyle(FontStyle value) {
    if (_fontStyle == value) return;
    _fontStyle = value;
    Changed();
}

void Text::SetLineSpacing(float value) {
    if (_lineSpacing == value) return;
    _lineSpacing = value;
    Changed();
}

void Text::SetAlignment(TextAnchor value) {
    if (_alignment == value) return;
    _alignment = value;
    Changed();
}

void Text::SetAlignByGeometry(bool value) {
    if (_alignByGeometry == value) return;
    _alignByGeometry = value;
    SetVerticesDirty();
}

void Text::SetSupportRichText(bool value) {
    if (_richText == value) return;
    _richText = value;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode value) {
    if (_horizontalOverflow == value) return;
    _horizontalOverflow = value;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode value) {
    if (_verticalOverflow == value) return;
    _verticalOverflow = value;
    Changed();
}

void Text::SetResizeTextForBestFit(bool value) {
    if (_bestFit == value) return;
    _bestFit = value;
    Changed();
}

void Text::SetResizeTextMinSize(int value) {
    if (_minSize == value) return;
    // Nothing here keeps the minimum below the maximum; TextGenerator::Populate puts the two in
    // order before it searches.
    _minSize = std::clamp(value, 0, 300);
    Changed();
}

void Text::SetResizeTextMaxSize(int value) {
    if (_maxSize == value) return;
    _maxSize = std::clamp(value, 1, 300);
    Changed();
}

// A dynamic font, or no font yet, follows the canvas scale; a font that is not dynamic stays at 1,
// as does a text outside a canvas.
float Text::pixelsPerUnit() const {
    const Canvas* c = canvas();
    if (!c) return 1.0f;
    if (!_font || _font->dynamic()) return c->scaleFactor();
    return 1.0f;
}

std::shared_ptr<Texture> Text::mainTexture() const {
    if (_font) return _font->texture();
    return Texture2D::whiteTexture();
}

Vector2 Text::GetTextAnchorPivot(TextAnchor anchor) {
    const int a = static_cast<int>(anchor);
    // Anchors count row by row from the top, three to a row. Value 5 gives x = (5 % 3) * 0.5 = 1
    // and y = 1 - (5 / 3) * 0.5 = 0.5, the middle of the right edge.
    return {static_cast<float>(a % 3) * 0.5f, 1.0f - static_cast<float>(a / 3) * 0.5f};
}

// Extents are in canvas units; the generator multiplies them by scaleFactor to work in pixels and
// divides its results again.
TextGenerationSettings Text::GetGenerationSettings(const Vector2& extents) const {
    TextGenerationSettings s;
    s.generationExtents = extents;
    s.font = _font;
    s.fontSize = _fontSize;
    s.fontStyle = _fontStyle;
    s.color = _color;
    s.lineSpacing = _lineSpacing;
    s.richText = _richText;
    s.scaleFactor = pixelsPerUnit();
    s.textAnchor = _alignment;
    s.alignByGeometry = _alignByGeometry;
    s.resizeTextForBestFit = _bestFit;
    s.resizeTextMinSize = _minSize;
    s.resizeTextMaxSize = _maxSize;
    s.verticalOverflow = _verticalOverflow;
    s.horizontalOverflow = _horizontalOverflow;
    s.pivot = rectTransform() ? rectTransform()->pivot() : Vector2{0.5f, 0.5f};
    s.generateOutOfBounds = false;
    return s;
}

void Text::OnEnable() {
    MaskableGraphic::OnEnable();
    // Atlas rebuilds are not heard while disabled, so a layout kept from before may hold old
    // texture coordinates.
    _generator.Invalidate();
    Font::textureRebuilt.Add(Delegate<void(Font*)>(this, &Text::FontTextureChanged));
}

void Text::OnDisable() {
    Font::textureRebuilt.Remove(Delegate<void(Font*)>(this, &Text::FontTextureChanged));
    MaskableGraphic::OnDisable();
}

void Text::FontTextureChanged(Font* font) {
    // The event is shared by all fonts, so rebuilds of other fonts are filtered out here.
    if (IsDestroyed() || font != _font.get()) return;
    // Comes before the active check so that an inactive text also lays out afresh when it is next
    // drawn.
    _generator.Invalidate();
    if (!IsActive()) return;
    // The atlas can grow while texts rebuild; those rebuilt before it get another turn this frame.
    if (CanvasUpdateRegistry::IsRebuildingGraphics() || CanvasUpdateRegistry::IsRebuildingLayout()) {
        if (UISystem* ui = UISystem::Find()) ui->RebuildAfterUpdate(this);
        return;
    }
    SetVerticesDirty();
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    // Cleared before the font check, so a text that has lost its font draws nothing instead of its
    // old mesh.
    vh.Clear();
    if (!_font) return;
    const Vector2 extents = rectTransform()->rect().size();
    const TextGenerationSettings settings = GetGenerationSettings(extents);
    // Reads the virtual text(), so a derived label draws its composed string. The vertices come
    // back in canvas units relative to the pivot and go into the mesh unchanged.
    _generator.PopulateWithErrors(text(), settings, this);
    const auto& verts = _generator.verts();
    const int count = static_cast<int>(verts.size());
    std::array<UIVertex, 4> quad;
    // The generator gives four vertices per unit of text, so 3 units make 12 vertices and i takes
    // 0, 4 and 8.
    for (int i = 0; i + 3 < count; i += 4) {
        // Empty quads (spaces, tags) are left out of the mesh; the generator keeps them for caret maths.
        if (verts[static_cast<size_t>(i)].position == verts[static_cast<size_t>(i + 2)].position) continue;
        for (int k = 0; k < 4; ++k) quad[static_cast<size_t>(k)] = verts[static_cast<size_t>(i + k)];
        vh.AddUIVertexQuad(quad);
    }
}

float Text::preferredWidth() const {
    if (!_font) return 0.0f;
    // Zero extents do no harm: GetPreferredWidth switches wrapping off, so the width is never used
    // to break lines.
    const TextGenerationSettings s = GetGenerationSettings(Vector2::zero());
    return _layoutGenerator.GetPreferredWidth(text(), s);
}

float Text::preferredHeight() const {
    if (!_font) return 0.0f;
    // Wraps at the rectangle's current width, so the width has to be settled before the height is
    // asked for. The zero height is not used in measuring.
    const TextGenerationSettings s = GetGenerationSettings({rectTransform()->rect().width, 0.0f});
    return _layoutGenerator.GetPreferredHeight(text(), s);
}

ENGINE_REFLECT_ENUM(FontStyle, "Engine.FontStyle", VALUE(Normal), VALUE(Bold), VALUE(Italic), VALUE(BoldAndItalic));
ENGINE_REFLECT_ENUM(HorizontalWrapMode, "Engine.HorizontalWrapMode", VALUE(Wrap), VALUE(Overflow));
ENGINE_REFLECT_ENUM(VerticalWrapMode, "Engine.VerticalWrapMode", VALUE(Truncate), VALUE(Overflow));
// The two generators are left out because their contents are recomputed from the text and these
// fields.
ENGINE_REFLECT_BASES(Text, "Engine.Text", BASES(MaskableGraphic), SERIALIZED_FIELD(_text), SERIALIZED_FIELD(_font),
                     SERIALIZED_FIELD(_fontSize), SERIALIZED_FIELD(_fontStyle), SERIALIZED_FIELD(_lineSpacing),
                     SERIALIZED_FIELD(_alignment), SERIALIZED_FIELD(_alignByGeometry), SERIALIZED_FIELD(_richText),
                     SERIALIZED_FIELD(_horizontalOverflow), SERIALIZED_FIELD(_verticalOverflow), SERIALIZED_FIELD(_bestFit),
                     SERIALIZED_FIELD(_minSize), SERIALIZED_FIELD(_maxSize));

} // namespace Engine
