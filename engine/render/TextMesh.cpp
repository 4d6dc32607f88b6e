/*
 * Lays a string out as glyph quads, from a font when one can be used and from stb_easy_font
 * otherwise. The colour setter asks for a repaint and the other setters for a new layout;
 * GetRenderMesh settles whichever is due before it hands out the mesh. Both layouts scale a line
 * to the same height, so character size keeps its meaning in either. A rebuilt font atlas arrives
 * through Font::textureRebuilt and also forces a new layout, since glyphs may have moved within
 * it.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/Reflect.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Bidi.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextGenerator.h"

#include <stb_easy_font.h>

#include <algorithm>
#include <cstring>

namespace Engine {
namespace {

// The built-in font's line height in its own pixels.
constexpr float FontLineHeight = 12.0f;
// A set font size is measured against this one: 26 gives lines twice as high as 13.
constexpr float DefaultFontSize = 13.0f;

// RebuildWithFont compares the renderer's material with this shared one to tell whether it may
// replace it, so the same pointer must come back from each call.
const std::shared_ptr<Material>& DefaultMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = Material::Create("Engine/Sprite");
        m->SetName("Font Material");
        return m;
    }();
    return material;
}

// Has the layout stb_easy_font_print writes, three floats and four colour bytes in 16 bytes. The
// buffer is passed to it raw, so members can't be added or reordered.
struct FontVertex {
    float x, y, z;
    unsigned char rgba[4];
};

} // namespace

TextMesh::TextMesh() : _mesh(std::make_shared<Mesh>()) {
    SetName("TextMesh");
    SetSharedMaterial(DefaultMaterial());
    SetShadowCastingMode(ShadowCastingMode::Off);
    SetReceiveShadows(false);
    _mesh->SetName("Text");
    // The delegate carries this object's address. The destructor removes an equal one, without
    // which a later atlas rebuild would call into a destroyed object.
    Font::textureRebuilt.Add(Delegate<void(Font*)>(this, &TextMesh::FontTextureChanged));
}

TextMesh::~TextMesh() {
    Font::textureRebuilt.Remove(Delegate<void(Font*)>(this, &TextMesh::FontTextureChanged));
}

void TextMesh::SetFont(std::shared_ptr<Font> value) {
    if (value == _font) return;
    _font = std::move(value);
    _dirty = true;
}

FontStyle TextMesh::fontStyle() const {
    return static_cast<FontStyle>(_fontStyle);
}

void TextMesh::SetFontStyle(FontStyle value) {
    if (_fontStyle == static_cast<int>(value)) return;
    _fontStyle = static_cast<int>(value);
    _dirty = true;
}

// _drawnFont serves as an identity to compare with and is not dereferenced, so it holds no share
// in the font's lifetime.
void TextMesh::FontTextureChanged(Font* font) {
    if (font == _drawnFont) _dirty = true;
}

void TextMesh::SetText(std::string value) {
    if (value == _text) return;
    _text = std::move(value);
    _dirty = true;
}

void TextMesh::SetColor(const Color& value) {
    if (_color == value) return;
    _color = value;
    // A fading label changes colour every frame: its glyphs are painted again, not laid out again.
    _colorDirty = true;
}

void TextMesh::Recolor() {
    _colorDirty = false;
    // Font glyphs were stored as Color32, so the colour takes the same trip through bytes here.
    // Otherwise a repaint and a full rebuild could give slightly different shades.
    const Color color = _builtWithFont ? Color32::FromColor(_color).ToColor() : _color;
    _mesh->FillColors(color);
}

void TextMesh::SetCharacterSize(float value) {
    if (_characterSize == value) return;
    _characterSize = value;
    _dirty = true;
}

void TextMesh::SetFontSize(int value) {
    if (_fontSize == value) return;
    _fontSize = value;
    _dirty = true;
}

void TextMesh::SetLineSpacing(float value) {
    if (_lineSpacing == value) return;
    _lineSpacing = value;
    _dirty = true;
}

void TextMesh::SetAnchor(TextAnchor value) {
    if (_anchor == value) return;
    _anchor = value;
    _dirty = true;
}

void TextMesh::SetAlignment(TextAlignment value) {
    if (_alignment == value) return;
    _alignment = value;
    _dirty = true;
}

bool TextMesh::RebuildWithFont(const std::shared_ptr<Font>& font) {
    const int size = _fontSize > 0 ? _fontSize : font->fontSize();
    const float lineHeight = static_cast<float>(std::max(1, font->LineHeightAt(size)));
    // Turns font pixels into world units. With _characterSize 1, _fontSize 26 and a line height of
    // 30 pixels the scale is 2 / 30, so a line is 2 units high. With _fontSize 0 the middle factor
    // is 1, whatever size the font itself names.
    const float scale = _characterSize *
                        (_fontSize > 0 ? static_cast<float>(_fontSize) / DefaultFontSize : 1.0f) / lineHeight;
    // The anchor's number holds both parts: MiddleRight is 5, which gives column 2 and row 1.
    const int column = static_cast<int>(_anchor) % 3, row = static_cast<int>(_anchor) / 3;
    const int aligned = static_cast<int>(_alignment);
    TextGenerationSettings settings;
    settings.font = font;
    settings.color = _color;
    settings.fontSize = size;
    settings.fontStyle = static_cast<FontStyle>(_fontStyle);
    settings.lineSpacing = _lineSpacing;
    settings.richText = false; // names typed by players are shown as typed
    // The generator gets the anchor's row but the alignment as its column, so lines align among
    // themselves first and the anchor's column is applied afterwards by the shift. UpperRight with
    // Center alignment is passed as 0 * 3 + 1, UpperCenter. This relies on TextAlignment numbering
    // its values in column order.
    settings.textAnchor = static_cast<TextAnchor>(row * 3 + aligned);
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    settings.generationExtents = Vector2::zero();
    settings.pivot = {0.5f, 0.5f};
    TextGenerator generator;
    const std::string shown = Bidi::HasRightToLeft(_text) ? Bidi::LogicalToVisual(_text) : _text;
    // Failing here leaves the mesh as it was, and Rebuild goes on to the built-in font.
    if (!generator.Populate(shown, settings)) return false;

    const std::vector<UIVertex>& verts = generator.verts();
    // The first visible vertex seeds both bounds; starting from 0 would stretch the block to the
    // origin. For bounds -4 and 6 the shift becomes 4 for a left anchor, -1 for a centred one and
    // -6 for a right one.
    float minX = 0.0f, maxX = 0.0f;
    bool any = false;
    for (size_t i = 0; i + 3 < verts.size(); i += 4) {
        if (verts[i].position == verts[i + 2].position) continue; // spaces and missing glyphs
        for (size_t k = 0; k < 4; ++k) {
            minX = any ? std::min(minX, verts[i + k].position.x) : verts[i + k].position.x;
            maxX = any ? std::max(maxX, verts[i + k].position.x) : verts[i + k].position.x;
            any = true;
        }
    }
    // The generator aligns lines about the pivot; move the block so its anchor sits there instead.
    const float shift = column == 0 ? -minX : column == 1 ? -(minX + maxX) * 0.5f : -maxX;
    std::vector<Vector3> vertices;
    std::vector<Color32> colors;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    for (size_t i = 0; i + 3 < verts.size(); i += 4) {
        if (verts[i].position == verts[i + 2].position) continue;
        // Indices count the vertices written so far and not i, because skipped quads leave no
        // vertices behind.
        const int base = static_cast<int>(vertices.size());
        for (size_t k = 0; k < 4; ++k) {
            const UIVertex& v = verts[i + k];
            vertices.push_back({(v.position.x + shift) * scale, v.position.y * scale, 0.0f});
            colors.push_back(v.color);
            uvs.push_back(v.uv0);
        }
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    _mesh->Clear();
    _mesh->SetVertices(vertices);
    _mesh->SetColors32(colors);
    _mesh->SetUV(uvs);
    if (_mesh->subMeshCount() != 1) _mesh->SetSubMeshCount(1);
    _mesh->SetTriangles(triangles, 0, true);

    // A new font gets a new material. For the same font just the texture is set again, as the
    // atlas may have been replaced since the last build.
    if (_drawnFont != font.get() || !_fontMaterial) {
        // Has to be worked out before _fontMaterial is replaced below. A material that is neither
        // the default nor the previous font material was set from outside and is left in place.
        const bool ownMaterial =
            sharedMaterial() == DefaultMaterial() || (_fontMaterial && sharedMaterial() == _fontMaterial);
        _fontMaterial = Material::Create("Engine/Sprite");
        _fontMaterial->SetName("Font Material");
        _fontMaterial->SetMainTexture(font->texture());
        if (ownMaterial) SetSharedMaterial(_fontMaterial);
        _drawnFont = font.get();
    } else {
        _fontMaterial->SetMainTexture(font->texture());
    }
    return true;
}

void TextMesh::Rebuild() {
    // Cleared before the layout starts, so a rebuild of the drawn font's atlas reported during the
    // layout raises _dirty again and is picked up by the next call.
    _dirty = false;
    _colorDirty = false;
    _builtWithFont = true;
    if (const std::shared_ptr<Font>& font = _font ? _font : Font::GetDefault())
        if (RebuildWithFont(font)) return;
    _builtWithFont = false;
    // Starts with one line, so empty text still has a line. Dropping '\r' makes "a\r\nb" two
    // lines, and a closing '\n' adds an empty line that counts towards the block's height.
    std::vector<std::string> lines(1);
    for (char c : _text) {
        if (c == '\n')
            lines.emplace_back();
        else if (c != '\r')
            lines.back().push_back(c);
    }
    const float scale = _characterSize *
                        (_fontSize > 0 ? static_cast<float>(_fontSize) / DefaultFontSize : 1.0f) /
                        FontLineHeight;
    const float lineStep = FontLineHeight * _lineSpacing;
    float blockWidth = 0.0f;
    std::vector<float> widths;
    for (std::string& line : lines) {
        widths.push_back(static_cast<float>(stb_easy_font_width(line.data())));
        blockWidth = std::max(blockWidth, widths.back());
    }
    const float blockHeight = lineStep * static_cast<float>(lines.size());
    const int column = static_cast<int>(_anchor) % 3, row = static_cast<int>(_anchor) / 3;
    // Columns 0, 1 and 2 move the block left by none, half or all of its width, and rows move it
    // up in the same way. Two lines at spacing 1 are 24 pixels high, so a middle row starts at 12
    // and ends at -12.
    const float originX = -blockWidth * 0.5f * static_cast<float>(column);
    const float originY = blockHeight * 0.5f * static_cast<float>(row); // font y runs downwards

    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<int> triangles;
    std::vector<FontVertex> buffer;
    for (size_t l = 0; l < lines.size(); ++l) {
        std::string& line = lines[l];
        if (line.empty()) continue;
        // A 30-pixel line in a 40-pixel block is moved by 0, 5 or 10 for left, centre or right.
        const float x = (blockWidth - widths[l]) * 0.5f * static_cast<float>(_alignment);
        // Leaves room for 80 vertices, or 20 quads, for each character; stb_easy_font_print stops
        // at the byte size it is given.
        buffer.resize(line.size() * 80 + 16);
        // The printer copies this into its vertices, but the mesh takes its colours from _color.
        unsigned char rgba[4] = {255, 255, 255, 255};
        const int quads = stb_easy_font_print(0.0f, 0.0f, line.data(), rgba, buffer.data(),
                                              static_cast<int>(buffer.size() * sizeof(FontVertex)));
        for (int q = 0; q < quads; ++q) {
            const int base = static_cast<int>(vertices.size());
            for (int k = 0; k < 4; ++k) {
                const FontVertex& fv = buffer[static_cast<size_t>(q * 4 + k)];
                const float fx = originX + x + fv.x;
                const float fy = originY - (static_cast<float>(l) * lineStep + fv.y);
                vertices.push_back({fx * scale, fy * scale, 0.0f});
                colors.push_back(_color);
            }
            triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    _mesh->Clear();
    _mesh->SetVertices(vertices);
    // These are full Color values with no trip through bytes, which is why _builtWithFont is false
    // on this path.
    _mesh->SetColors(colors);
    if (_mesh->subMeshCount() != 1) _mesh->SetSubMeshCount(1);
    _mesh->SetTriangles(triangles, 0, true);
}

// A rebuild already paints with the current colour, so a repaint is needed only when no rebuild is
// due. Text that leaves no quads, such as an empty string, gives null, and localToWorld is then
// not written.
Mesh* TextMesh::GetRenderMesh(Matrix4x4& localToWorld) {
    if (_dirty)
        Rebuild();
    else if (_colorDirty)
        Recolor();
    if (_mesh->vertexCount() == 0) return nullptr;
    localToWorld = transform()->localToWorldMatrix();
    return _mesh.get();
}

ENGINE_REFLECT_ENUM(TextAnchor, "Engine.TextAnchor", VALUE(UpperLeft), VALUE(UpperCenter), VALUE(UpperRight),
                    VALUE(MiddleLeft), VALUE(MiddleCenter), VALUE(MiddleRight), VALUE(LowerLeft),
                    VALUE(LowerCenter), VALUE(LowerRight));
ENGINE_REFLECT_ENUM(TextAlignment, "Engine.TextAlignment", VALUE(Left), VALUE(Center), VALUE(Right));
ENGINE_REFLECT_BASES(TextMesh, "Engine.TextMesh", BASES(Renderer), SERIALIZED_FIELD(_text),
                     SERIALIZED_FIELD(_color), SERIALIZED_FIELD(_characterSize), SERIALIZED_FIELD(_fontSize),
                     SERIALIZED_FIELD(_lineSpacing), SERIALIZED_FIELD(_anchor), SERIALIZED_FIELD(_alignment),
                     SERIALIZED_FIELD(_font), SERIALIZED_FIELD(_fontStyle));

} // namespace Engine
