#pragma once
// A dynamic font: an outline font file (TrueType or OpenType) read with FreeType and shaped with
// HarfBuzz, whose glyphs are rasterised on demand, at each pixel size and style asked for, into the
// font's glyph atlas. Bold and italic come from the outlines (emboldened, slanted) when the file has
// no such style. Sizes are in pixels; `fontSize` is the size the font's own measures (lineHeight,
// ascent) are given at. Main thread only.
//
// The built-in default font is DejaVu Sans (it covers Latin, Greek, Cyrillic, Arabic with its
// presentation forms, and Hebrew): the packaged "fonts/DejaVuSans" when the content has it, else the
// copy installed with the system's fonts.
#include "engine/core/Event.h"
#include "engine/core/ReferenceTraits.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class GlyphAtlas;
class Material;
class Texture;

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// One character's glyph at a size and style: pixels, relative to the pen on the baseline (y up).
struct CharacterInfo {
    int index = 0; // the character (code point)
    int size = 0;
    FontStyle style = FontStyle::Normal;
    int advance = 0; // pen movement to the next character
    int glyphWidth = 0;
    int glyphHeight = 0;
    int bearing = 0; // from the pen to the glyph's left edge
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    Vector2 uvBottomLeft, uvBottomRight, uvTopRight, uvTopLeft;
};

class Font : public std::enable_shared_from_this<Font> {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null, with an error logged, when the data is not a font FreeType can read.
    static std::shared_ptr<Font> CreateFromMemory(std::vector<std::uint8_t> data, std::string name, int nativeSize = 16);
    // Maps the file instead of reading it: only the parts the glyphs and metrics use become resident.
    static std::shared_ptr<Font> CreateFromFile(const std::filesystem::path& file, int nativeSize = 16);
    // A packaged font by resource path ("fonts/DejaVuSans" finds content/fonts/DejaVuSans.ttf).
    static std::shared_ptr<Font> Load(std::string_view path);
    // The built-in default font (made on first use); null only when no copy of it can be found.
    static const std::shared_ptr<Font>& GetDefault();

    // Raised when a font's atlas grew or was cleared: texts drawn with it must rebuild their geometry.
    static inline Event<Font*> textureRebuilt;

    const std::string& name() const { return _name; }
    bool dynamic() const { return true; }
    int fontSize() const { return _nativeSize; }
    // Distance between baselines and above the baseline, at fontSize.
    int lineHeight() const;
    int ascent() const;
    // The same at any pixel size.
    int LineHeightAt(int size) const;
    int AscentAt(int size) const;
    int DescentAt(int size) const; // below the baseline, negative

    bool HasCharacter(char32_t character) const;
    // Rasterises the characters of a text at a size (0: fontSize) and style; false when one did not fit.
    bool RequestCharactersInTexture(std::string_view text, int size = 0, FontStyle style = FontStyle::Normal);
    // The glyph of a character at a size and style (rasterised when needed); false when the font lacks it.
    bool GetCharacterInfo(char32_t character, CharacterInfo& info, int size = 0, FontStyle style = FontStyle::Normal);

    // The material texts draw with by default ("UI/Default" over the atlas) and the atlas.
    const std::shared_ptr<Material>& material() const { return _material; }
    std::shared_ptr<Texture> texture() const;
    GlyphAtlas& atlas() const { return *_atlas; }
    std::uint32_t atlasVersion() const;

    // Shaping for the text generator: glyphs of `codePoints`, in order, each with the index of the
    // code point it came from (`cluster`), advance and offsets in pixels.
    struct ShapedGlyph {
        unsigned glyph = 0;
        unsigned cluster = 0;
        float advance = 0.0f;
        float offsetX = 0.0f;
        float offsetY = 0.0f;
    };
    void Shape(std::span<const char32_t> codePoints, int size, FontStyle style, std::vector<ShapedGlyph>& out);

    // A rasterised glyph: its place in the atlas and its box relative to the pen (pixels, y up).
    struct Glyph {
        bool ok = false;
        int left = 0, top = 0, width = 0, height = 0;
        int atlasX = 0, atlasY = 0;
    };
    const Glyph& GetGlyph(unsigned glyph, int size, FontStyle style);
    // Texture coordinates (u min, v min, u max, v max) of a glyph in the atlas as it is now.
    Vector4 GlyphUV(const Glyph& glyph) const;

private:
    Font() = default;
    struct Native;
    static std::shared_ptr<Font> Create(std::shared_ptr<const std::uint8_t> data, std::size_t size, std::string name,
                                        int nativeSize);
    struct SizeMetrics {
        int size, ascender, descender, height;
    };
    const SizeMetrics& Metrics(int size) const;
    void SetPixelSize(int size) const;
    int BoldExtra(int size, FontStyle style) const;

    std::string _name;
    int _nativeSize = 16;
    // The font file's bytes, held in memory or mapped from the file; they outlive _native, which reads them.
    std::shared_ptr<const std::uint8_t> _data;
    std::size_t _dataSize = 0;
    std::unique_ptr<Native> _native;
    std::shared_ptr<GlyphAtlas> _atlas;
    std::shared_ptr<Material> _material;
    mutable std::vector<SizeMetrics> _metrics;
    std::unordered_map<std::uint64_t, Glyph> _glyphs;
    Glyph _missing;
};

// Fonts held by shared pointer are resource references in scene and prefab files:
// {"resource": "fonts/DejaVuSans"}.
template <> struct ResourceReferenceTraits<std::shared_ptr<Font>> {
    using Target = Font;
    static Font* Pointer(const std::shared_ptr<Font>& handle) { return handle.get(); }
    static std::shared_ptr<Font> FromPointer(Font* font) { return font ? font->shared_from_this() : nullptr; }
};

} // namespace Engine
