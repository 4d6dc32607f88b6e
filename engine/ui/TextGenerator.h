#pragma once
// Lays text out for drawing: rich-text tags (<b>, <i>, <size=N>, <color=#rrggbb[aa] or a name>, with
// their closing tags), shaping with the font, line breaks at spaces and between ideographs (words
// longer than a line break where they must), alignment in the extents around the pivot, truncation of
// lines below the extents, and best fit (the largest size from min to max at which the text fits).
// Text is taken in display order, left to right.
//
// Every UTF-16 unit of the text (tags and line breaks included) gets four vertices, top left, top
// right, bottom right, bottom left, and one character entry, so vertex 4i belongs to character i;
// units that show nothing (spaces, tags, truncated lines, missing glyphs) get an empty quad at their
// cursor. One more character entry marks the cursor after the last unit. Positions are in the units
// of the extents, with the pivot at the origin and y up; `scaleFactor` only sets the resolution
// glyphs are rasterised at (canvas pixels per unit).
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Font.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/UIVertex.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextGenerationSettings {
    std::shared_ptr<Font> font;
    Color color = Color::white();
    int fontSize = 14;
    float lineSpacing = 1.0f;
    bool richText = true;
    float scaleFactor = 1.0f;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    bool alignByGeometry = false;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool updateBounds = true;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    Vector2 generationExtents;
    Vector2 pivot;
    bool generateOutOfBounds = false;

    friend bool operator==(const TextGenerationSettings&, const TextGenerationSettings&) = default;
};

struct UICharInfo {
    Vector2 cursorPos; // left edge of the character, at the top of its line
    float charWidth = 0.0f;
};

struct UILineInfo {
    int startCharIdx = 0;
    int height = 0;
    float topY = 0.0f;
    float leading = 0.0f;
};

class TextGenerator {
public:
    TextGenerator() = default;

    // Lays the text out; an unchanged text with unchanged settings is not laid out again. False when
    // there is no font.
    bool Populate(std::string_view text, const TextGenerationSettings& settings);
    // The same, logging why a text could not be laid out.
    bool PopulateWithErrors(std::string_view text, const TextGenerationSettings& settings, const void* context);
    // The next Populate lays out again (after the font's glyphs moved).
    void Invalidate() { _valid = false; }

    // The width of the text's widest line unwrapped, and the height of the text wrapped at the
    // extents' width, in the extents' units.
    float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

    const std::vector<UIVertex>& verts() const { return _verts; }
    const std::vector<UICharInfo>& characters() const { return _characters; }
    const std::vector<UILineInfo>& lines() const { return _lines; }
    int vertexCount() const { return static_cast<int>(_verts.size()); }
    int characterCount() const { return static_cast<int>(_characters.size()); }
    // Characters on the lines that are shown (not truncated).
    int characterCountVisible() const { return _visibleCharacters; }
    int lineCount() const { return static_cast<int>(_lines.size()); }
    int fontSizeUsedForBestFit() const { return _fontSizeUsed; }
    // The extents the text was laid out in, around the pivot.
    const Rect& rectExtents() const { return _rectExtents; }

private:
    struct Unit {
        char32_t cp = 0;       // 0 for the second unit of a surrogate pair
        bool tag = false;      // part of a rich-text tag
        bool sizeFromTag = false;
        int size = 0;          // font size before scaling
        FontStyle style = FontStyle::Normal;
        Color32 color;
        // Shaping at the size laid out last:
        int pixelSize = 0;
        unsigned glyph = 0;
        bool draws = false;
        float advance = 0.0f;
        float offsetX = 0.0f;
        float offsetY = 0.0f;
        Font::Glyph raster;
    };
    struct Line {
        int start = 0, end = 0; // units [start, end)
        float width = 0.0f;     // pixels, without trailing spaces
        float ascent = 0.0f, height = 0.0f;
    };

    void Parse(std::string_view text, const TextGenerationSettings& settings);
    void Shape(Font& font, const TextGenerationSettings& settings, int baseSize);
    void BreakLines(float widthPixels, bool wrap);
    void MeasureLines(Font& font, int baseSize, float lineSpacing);
    float TotalHeight() const;
    float WidestLine() const;
    bool Fits(const TextGenerationSettings& settings) const;
    void LayoutAt(Font& font, const TextGenerationSettings& settings, int baseSize);
    void Emit(Font& font, const TextGenerationSettings& settings);

    std::vector<Unit> _units;
    std::vector<Line> _lineData;
    std::vector<char32_t> _runText;
    std::vector<int> _runUnits;
    std::vector<Font::ShapedGlyph> _shaped;
    struct TagEntry {
        char type; // 'b', 'i', 's' (size), 'c' (colour), 'm' (material)
        int size;
        Color32 color;
    };
    std::vector<TagEntry> _tagStack;

    std::vector<UIVertex> _verts;
    std::vector<UICharInfo> _characters;
    std::vector<UILineInfo> _lines;
    Rect _rectExtents;
    int _visibleCharacters = 0;
    int _fontSizeUsed = 0;

    std::string _lastText;
    TextGenerationSettings _lastSettings;
    std::uint32_t _lastAtlasVersion = 0;
    float _lastSpacing = 1.0f;
    bool _valid = false;
};

} // namespace Engine
