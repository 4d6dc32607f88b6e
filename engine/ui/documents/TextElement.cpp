/*
 * Measures a text element for layout and draws its glyphs as textured quads. Both paths build
 * their settings in Settings and share one generator, so measuring invalidates it when done. The
 * generator works in pixels while layout works in units, and the pixels-per-unit factor converts
 * between them.
 */
#include "engine/ui/documents/TextElement.h"

#include "engine/math/Color32.h"
#include "engine/ui/Font.h"
#include "engine/ui/documents/Panel.h"

#include <algorithm>
#include <cmath>

namespace Engine::UIElements {

void TextElement::SetText(std::string_view text) {
    // Setting the same text again costs no new layout.
    if (_text == text) return;
    _text = std::string(text);
    MarkDirtyLayout();
}

TextGenerationSettings TextElement::Settings(float pixelsPerUnit, float width) const {
    TextGenerationSettings s;
    s.font = Font::GetDefault();
    // Rounds to whole pixels and never below 1: size 14 at 1.5 pixels per unit gives 21.
    s.fontSize = std::max(1, static_cast<int>(std::lround(resolvedStyle().fontSize * pixelsPerUnit)));
    s.richText = false;
    s.textAnchor = TextAnchor::UpperLeft;
    s.horizontalOverflow = HorizontalWrapMode::Wrap;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.generationExtents = {std::max(1.0f, width * pixelsPerUnit), 0.0f};
    s.pivot = {0.0f, 1.0f};
    s.updateBounds = false;
    return s;
}

Vector2 TextElement::MeasureContent(float availableWidth) {
    // Empty text still takes up the height of one line: at size 14, 14 * 1.2 = 16.8 rounds up to
    // 17.
    if (_text.empty()) return {0.0f, std::ceil(resolvedStyle().fontSize * 1.2f)};
    const float ppu = panel() ? panel()->scale() : 1.0f;
    // Unwrapped width first; the height is measured wrapped at the width the element gets.
    TextGenerationSettings s = Settings(ppu, 100000.0f);
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    const float width = std::ceil(_generator.GetPreferredWidth(_text, s) / ppu);
    // An available width of zero or less means no limit, and the text is measured at its full
    // width.
    TextGenerationSettings wrapped = Settings(ppu, availableWidth > 0.0f ? std::min(availableWidth, width) : width);
    const float height = std::ceil(_generator.GetPreferredHeight(_text, wrapped) / ppu);
    _generator.Invalidate();
    return {width, height};
}

void TextElement::GenerateVisualContent(DrawBuilder& builder) {
    if (_text.empty()) return;
    const ResolvedStyle& st = resolvedStyle();
    // Includes the element's world scale, so glyphs are generated at their final size on screen.
    const float ppu = builder.pixelsPerUnit() * worldScale();
    const Rect& w = worldBound();
    const float k = worldScale();
    const float left = w.x + (st.paddingLeft.Resolve(layout().width, 0) + st.borderLeftWidth) * k;
    const float top = w.y + (st.paddingTop.Resolve(layout().width, 0) + st.borderTopWidth) * k;
    const float right = w.xMax() - (st.paddingRight.Resolve(layout().width, 0) + st.borderRightWidth) * k;
    // Settings multiplies by ppu, which already contains k, so k is divided out first: 200 wide at
    // scale 2 passes 100, which becomes 200 pixels again at one pixel per unit. The lower bound on
    // k avoids dividing by zero.
    TextGenerationSettings s = Settings(ppu, std::max(1.0f, (right - left) / std::max(k, 0.0001f)));
    Color c = st.color;
    // Style colours may hold channels above 1, so they are limited before reaching the vertices;
    // the builder's opacity then scales alpha.
    c.r = std::clamp(c.r, 0.0f, 1.0f);
    c.g = std::clamp(c.g, 0.0f, 1.0f);
    c.b = std::clamp(c.b, 0.0f, 1.0f);
    c.a = std::clamp(c.a, 0.0f, 1.0f) * builder.opacity();
    s.color = c;
    if (builder.refreshText()) _generator.Invalidate();
    if (!_generator.Populate(_text, s)) return;
    const std::shared_ptr<Texture> texture = s.font->texture();
    const Vector2 origin = builder.ToScreen({left, top});
    const std::vector<UIVertex>& v = _generator.verts();
    // Each glyph is four vertices in a row; an incomplete group at the end is not drawn.
    for (size_t i = 0; i + 3 < v.size(); i += 4) {
        // Skips quads with neither width nor height, which would draw nothing.
        if (v[i].position.x == v[i + 1].position.x && v[i].position.y == v[i + 2].position.y) continue;
        // Vertex positions are already in pixels, so they are added to the screen origin without
        // scaling.
        const Vector2 corners[4] = {{origin.x + v[i].position.x, origin.y + v[i].position.y},
                                    {origin.x + v[i + 1].position.x, origin.y + v[i + 1].position.y},
                                    {origin.x + v[i + 2].position.x, origin.y + v[i + 2].position.y},
                                    {origin.x + v[i + 3].position.x, origin.y + v[i + 3].position.y}};
        const Vector2 uvs[4] = {{v[i].uv0.x, v[i].uv0.y}, {v[i + 1].uv0.x, v[i + 1].uv0.y},
                                {v[i + 2].uv0.x, v[i + 2].uv0.y}, {v[i + 3].uv0.x, v[i + 3].uv0.y}};
        builder.AddScreenQuad(corners, uvs, v[i].color, texture);
    }
}

bool Button::HandleClick(const PointerEvent&) {
    clicked.Invoke();
    return true;
}

} // namespace Engine::UIElements
