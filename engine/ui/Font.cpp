/*
 * Turns font bytes into shaped glyph runs and into glyph images in a texture atlas. Create opens
 * the same bytes twice, in FreeType for outlines and metrics and in HarfBuzz for shaping, and
 * keeps them alive in _data. Shape gives glyph numbers and positions, GetGlyph draws a glyph into
 * the atlas on first use and caches it by glyph, size and style, and GlyphUV finds it in the
 * texture. The face and the HarfBuzz font each hold one current size, shared by all callers, so
 * each method sets the size it needs before reading. When the atlas changes its version,
 * textureRebuilt tells users that their coordinates are stale.
 */
#include "engine/ui/Font.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "engine/core/Utf16.h"
#include "engine/io/Resources.h"
#include "engine/render/Material.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UIShaders.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include <hb.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace Engine {

namespace {

// The FreeType library, shared by every face: each font keeps a hold on it, so a font released late
// at exit (a cached resource, a static default) never outlives the library its face belongs to.
struct FreeTypeLibrary {
    FT_Library library = nullptr;
    FreeTypeLibrary() {
        // A failed start leaves null, which Create checks before it opens a face.
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
    }
    ~FreeTypeLibrary() {
        if (library) FT_Done_FreeType(library);
    }
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
};

const std::shared_ptr<FreeTypeLibrary>& Library() {
    static const std::shared_ptr<FreeTypeLibrary> library = std::make_shared<FreeTypeLibrary>();
    return library;
}

// Packs the style into bits 0 to 7, the size into bits 8 to 23 and the glyph above them. Glyph 3
// at size 16 with style value 0 gives 0x03001000. Sizes are clamped to 512 before they get here,
// so they fit their 16 bits.
std::uint64_t GlyphKey(unsigned glyph, int size, FontStyle style) {
    return (static_cast<std::uint64_t>(glyph) << 24) | (static_cast<std::uint64_t>(size & 0xFFFF) << 8) |
           static_cast<std::uint64_t>(static_cast<int>(style) & 0xFF);
}

bool IsBold(FontStyle s) { return s == FontStyle::Bold || s == FontStyle::BoldAndItalic; }
bool IsItalic(FontStyle s) { return s == FontStyle::Italic || s == FontStyle::BoldAndItalic; }

// Sizes beyond these are mistakes in the data; glyphs that large would not fit the atlas anyway.
constexpr int MinPixelSize = 1;
constexpr int MaxPixelSize = 512;

} // namespace

struct Font::Native {
    FT_Face face = nullptr;
    hb_blob_t* blob = nullptr;
    hb_face_t* hbFace = nullptr;
    hb_font_t* hbFont = nullptr;
    hb_buffer_t* buffer = nullptr;
    // The size last set on the face. 0 means none yet, and as sizes are at least 1, the first
    // SetPixelSize goes through.
    mutable int currentSize = 0;
    // Released after the destructor's body has let go of the face.
    std::shared_ptr<FreeTypeLibrary> library;

    // Lets go of what was built last first: the HarfBuzz font before its face, the face before its
    // blob. Each handle is tested because Create may give up halfway and leave the rest null.
    ~Native() {
        if (buffer) hb_buffer_destroy(buffer);
        if (hbFont) hb_font_destroy(hbFont);
        if (hbFace) hb_face_destroy(hbFace);
        if (blob) hb_blob_destroy(blob);
        if (face) FT_Done_Face(face);
    }
};

Font::~Font() = default;

std::shared_ptr<Font> Font::CreateFromMemory(std::vector<std::uint8_t> data, std::string name, int nativeSize) {
    const std::size_t size = data.size();
    auto held = std::make_shared<const std::vector<std::uint8_t>>(std::move(data));
    const std::uint8_t* bytes = held->data();
    // Shares ownership of the whole vector while pointing at its first byte, so the bytes live as
    // long as any copy of this pointer. The size and the pointer are read before the moves that
    // would empty their sources.
    return Create(std::shared_ptr<const std::uint8_t>(std::move(held), bytes), size, std::move(name), nativeSize);
}

std::shared_ptr<Font> Font::Create(std::shared_ptr<const std::uint8_t> data, std::size_t size, std::string name,
                                   int nativeSize) {
    const std::shared_ptr<FreeTypeLibrary>& library = Library();
    if (!library->library || !data || size == 0) {
        Debug::LogError("Font " + name + " could not be read");
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->_name = std::move(name);
    font->_nativeSize = std::clamp(nativeSize, MinPixelSize, MaxPixelSize);
    // FreeType reads from this memory for as long as the face is open and makes no copy, so the
    // font must hold on to it.
    font->_data = std::move(data);
    font->_dataSize = size;
    font->_native = std::make_unique<Native>();
    Native& n = *font->_native;
    n.library = library;
    // Bitmap-only fonts are turned away as well, since glyphs are drawn at any requested size.
    // Returning null destroys the half-built font and whatever it had opened.
    if (FT_New_Memory_Face(library->library, font->_data.get(), static_cast<FT_Long>(font->_dataSize), 0, &n.face) != 0 ||
        !n.face || !FT_IS_SCALABLE(n.face)) {
        Debug::LogError("Font " + font->_name + " is not an outline font that can be read");
        return nullptr;
    }
    // The blob refers to the same bytes without copying them, and has no release callback because
    // _data owns them.
    n.blob = hb_blob_create(reinterpret_cast<const char*>(font->_data.get()), static_cast<unsigned>(font->_dataSize),
                            HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    n.hbFace = hb_face_create(n.blob, 0);
    n.hbFont = hb_font_create(n.hbFace);
    n.buffer = hb_buffer_create();
    font->_atlas = std::make_shared<GlyphAtlas>(1024);
    font->_atlas->SetName(font->_name + " Texture");
    UIShaders::Register();
    font->_material = std::make_shared<Material>(UIShaders::Default());
    font->_material->SetName(font->_name + " Material");
    font->_material->SetMainTexture(font->_atlas);
    return font;
}

std::shared_ptr<Font> Font::CreateFromFile(const std::filesystem::path& file, int nativeSize) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        Debug::LogError("Font file " + file.string() + " could not be opened");
        return nullptr;
    }
    struct stat status {};
    void* mapped = MAP_FAILED;
    std::size_t size = 0;
    if (::fstat(descriptor, &status) == 0 && status.st_size > 0) {
        size = static_cast<std::size_t>(status.st_size);
        // The file is mapped instead of read, so its pages are loaded as they are touched. The
        // mapping stays valid after the descriptor is closed.
        mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    }
    ::close(descriptor);
    // An empty file goes to Create, which logs the error and returns null. mmap cannot map zero
    // bytes, so it was not tried above.
    if (size == 0 && status.st_size == 0) return Create(nullptr, 0, file.stem().string(), nativeSize);
    if (mapped == MAP_FAILED) {
        Debug::LogError("Font file " + file.string() + " could not be read");
        return nullptr;
    }
    // The deleter unmaps the file when the last holder lets go, normally the font's _data. It
    // captures the size because munmap needs it.
    std::shared_ptr<const std::uint8_t> data(static_cast<const std::uint8_t*>(mapped),
                                             [size](const std::uint8_t* bytes) {
                                                 ::munmap(const_cast<std::uint8_t*>(bytes), size);
                                             });
    return Create(std::move(data), size, file.stem().string(), nativeSize);
}

namespace {
// Packaged font files load as fonts (scenes name them by path).
[[maybe_unused]] const bool s_loaderRegistered = [] {
    Resources::RegisterLoader<Font>(ResourceKind::Font, [](const ResourceFile& file) {
        // A packaged font comes unread (see Resources): it is mapped from its file.
        if (file.bytes.empty()) return Font::CreateFromFile(file.file);
        // The bytes are copied into the font here, so it does not depend on the resource file's
        // buffer.
        return Font::CreateFromMemory(file.bytes, file.file.stem().string());
    });
    return true;
}();
} // namespace

std::shared_ptr<Font> Font::Load(std::string_view path) {
    return Resources::Load<Font>(path);
}

const std::shared_ptr<Font>& Font::GetDefault() {
    // The search runs once, on the first call. Its result is kept for the rest of the run, a null
    // one too, so callers must be ready for null.
    static const std::shared_ptr<Font> font = [] {
        if (Resources::Exists("fonts/DejaVuSans", ResourceKind::Font))
            if (auto packaged = Load("fonts/DejaVuSans")) return packaged;
        for (const char* file : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                 "/usr/share/fonts/dejavu/DejaVuSans.ttf",
                                 "/usr/share/fonts/TTF/DejaVuSans.ttf"}) {
            std::error_code error;
            // The first file that exists is the answer even if it fails to load; the later paths
            // are then not tried. The error code keeps exists from throwing.
            if (std::filesystem::exists(file, error)) return CreateFromFile(file);
        }
        Debug::LogError("The default font DejaVu Sans was found neither in the content nor among the system's fonts");
        return std::shared_ptr<Font>();
    }();
    return font;
}

std::shared_ptr<Texture> Font::texture() const {
    return _atlas;
}

std::uint32_t Font::atlasVersion() const {
    return _atlas->version();
}

void Font::SetPixelSize(int size) const {
    if (_native->currentSize == size) return;
    // A width of 0 tells FreeType to use the height for both.
    FT_Set_Pixel_Sizes(_native->face, 0, static_cast<FT_UInt>(size));
    _native->currentSize = size;
}

const Font::SizeMetrics& Font::Metrics(int size) const {
    size = std::clamp(size, MinPixelSize, MaxPixelSize);
    // Each size is measured once and then found by this search.
    for (const SizeMetrics& m : _metrics)
        if (m.size == size) return m;
    SetPixelSize(size);
    // These are the metrics of the size now set on the face, so SetPixelSize has to come first.
    // They are in 64ths of a pixel: an ascender of 950 gives 15, a descender of -250 gives -4, and
    // a height of 1180 rounds to 18 but is raised to 15 + 4 = 19.
    const FT_Size_Metrics& fm = _native->face->size->metrics;
    // Rounded outwards, and a line at least as tall as ascent and descent together, so that no
    // glyph of a line reaches into the next one.
    const int ascender = static_cast<int>(std::ceil(fm.ascender / 64.0));
    const int descender = static_cast<int>(std::floor(fm.descender / 64.0));
    const int height = std::max(static_cast<int>(std::lround(fm.height / 64.0)), ascender - descender);
    _metrics.push_back({size, ascender, descender, height});
    return _metrics.back();
}

int Font::LineHeightAt(int size) const { return Metrics(size).height; }
int Font::AscentAt(int size) const { return Metrics(size).ascender; }
int Font::DescentAt(int size) const { return Metrics(size).descender; }
int Font::lineHeight() const { return LineHeightAt(_nativeSize); }
int Font::ascent() const { return AscentAt(_nativeSize); }

// Extra advance for bold text: 1 pixel at size 24, 2 at size 48, and never less than 1, so at size
// 10 it is still 1.
int Font::BoldExtra(int size, FontStyle style) const {
    return IsBold(style) ? std::max(1, static_cast<int>(std::lround(size / 24.0))) : 0;
}

bool Font::HasCharacter(char32_t character) const {
    // Index 0 is the font's missing-glyph box, so it counts as not having the character.
    return FT_Get_Char_Index(_native->face, character) != 0;
}

// Use the returned reference before asking for another glyph: a later call may find the atlas full
// and clear _glyphs.
const Font::Glyph& Font::GetGlyph(unsigned glyph, int size, FontStyle style) {
    size = std::clamp(size, MinPixelSize, MaxPixelSize);
    const std::uint64_t key = GlyphKey(glyph, size, style);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    SetPixelSize(size);
    FT_Face face = _native->face;
    // A glyph that cannot be loaded, drawn or placed is cached too, with ok left false, so it is
    // not tried again until the cache is cleared.
    Glyph result;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) == 0) {
        // Bold and slant are made up only when the face does not already have them; otherwise they
        // would be applied twice.
        if (IsBold(style) && !(face->style_flags & FT_STYLE_FLAG_BOLD)) FT_GlyphSlot_Embolden(face->glyph);
        if (IsItalic(style) && !(face->style_flags & FT_STYLE_FLAG_ITALIC)) FT_GlyphSlot_Oblique(face->glyph);
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            // This bitmap belongs to the face and is overwritten by the next glyph loaded, so it
            // is copied into the atlas below.
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            result.left = face->glyph->bitmap_left;
            result.top = face->glyph->bitmap_top;
            result.width = static_cast<int>(bitmap.width);
            result.height = static_cast<int>(bitmap.rows);
            GlyphAtlas::Slot slot;
            // Taken before Allocate, so that a version change made there counts as well as one
            // made by Clear.
            const std::uint32_t before = _atlas->version();
            bool placed = _atlas->Allocate(result.width, result.height, slot);
            if (!placed) {
                // Full at its largest: start over; texts rebuild and ask for their glyphs again.
                _atlas->Clear();
                // Cached glyphs point at slots of the atlas just cleared, so both must be emptied
                // together.
                _glyphs.clear();
                placed = _atlas->Allocate(result.width, result.height, slot);
            }
            if (placed) {
                _atlas->Write(slot, bitmap.buffer, bitmap.pitch);
                result.atlasX = slot.x;
                result.atlasY = slot.y;
                result.ok = true;
            }
            if (_atlas->version() != before) textureRebuilt.Invoke(this);
        }
    }
    return _glyphs.emplace(key, result).first->second;
}

// Left, lower y, right and upper y as fractions of the atlas's present size. In a 1024 by 1024
// atlas, a 32 by 64 glyph at (256, 512) gives 0.25, 0.5, 0.28125, 0.5625. The values must be
// worked out again once the atlas size changes.
Vector4 Font::GlyphUV(const Glyph& glyph) const {
    const float w = static_cast<float>(_atlas->width()), h = static_cast<float>(_atlas->height());
    return {static_cast<float>(glyph.atlasX) / w, static_cast<float>(glyph.atlasY) / h,
            static_cast<float>(glyph.atlasX + glyph.width) / w, static_cast<float>(glyph.atlasY + glyph.height) / h};
}

void Font::Shape(std::span<const char32_t> codePoints, int size, FontStyle style, std::vector<ShapedGlyph>& out) {
    out.clear();
    if (codePoints.empty()) return;
    size = std::clamp(size, MinPixelSize, MaxPixelSize);
    // Scaled so that HarfBuzz answers in 64ths of a pixel, which the divisions below undo.
    hb_font_set_scale(_native->hbFont, size * 64, size * 64);
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    const float extra = static_cast<float>(BoldExtra(size, style));
    // Each run of one script is shaped on its own; common characters (spaces, digits, punctuation)
    // join the run they stand in.
    const size_t n = codePoints.size();
    size_t start = 0;
    while (start < n) {
        hb_script_t script = HB_SCRIPT_COMMON;
        size_t end = start;
        // For "ab 12 γ" the space and digits join the Latin run, giving [0, 6), and the Greek
        // letter starts the next run at 6. The first code point never breaks the loop, as no
        // script is set yet, so each run has at least one and the outer loop moves on.
        for (; end < n; ++end) {
            const hb_script_t s = hb_unicode_script(unicode, codePoints[end]);
            if (s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN) continue;
            if (script == HB_SCRIPT_COMMON) script = s;
            else if (s != script) break;
        }
        hb_buffer_t* buffer = _native->buffer;
        hb_buffer_reset(buffer);
        hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_CHARACTERS);
        // The whole text is passed with the run marked inside it, so HarfBuzz sees the
        // neighbouring characters, and clusters count from the start of the text, not of the run.
        hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(codePoints.data()), static_cast<int>(n),
                            static_cast<unsigned>(start), static_cast<int>(end - start));
        // Texts arrive in display order (right-to-left text is reordered before it gets here).
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, script == HB_SCRIPT_COMMON ? HB_SCRIPT_LATIN : script);
        // Fills in only what is still unset, such as the language; direction and script stay as
        // given.
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(_native->hbFont, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
        for (unsigned i = 0; i < count; ++i) {
            ShapedGlyph g;
            g.glyph = info[i].codepoint;
            g.cluster = info[i].cluster;
            // A zero advance stays zero, so combining marks do not push the text apart. In bold at
            // size 24, an advance of 832 becomes 13 + 1 = 14 pixels.
            g.advance = static_cast<float>(pos[i].x_advance) / 64.0f + (pos[i].x_advance != 0 ? extra : 0.0f);
            g.offsetX = static_cast<float>(pos[i].x_offset) / 64.0f;
            g.offsetY = static_cast<float>(pos[i].y_offset) / 64.0f;
            out.push_back(g);
        }
        start = end;
    }
}

bool Font::GetCharacterInfo(char32_t character, CharacterInfo& info, int size, FontStyle style) {
    if (size <= 0) size = _nativeSize;
    size = std::clamp(size, MinPixelSize, MaxPixelSize);
    const unsigned glyph = FT_Get_Char_Index(_native->face, character);
    // A character the font lacks leaves info untouched.
    if (glyph == 0) return false;
    const Glyph& g = GetGlyph(glyph, size, style);
    // Shape may have left another size on the shared HarfBuzz font, so the scale is set again
    // before the advance is read.
    hb_font_set_scale(_native->hbFont, size * 64, size * 64);
    const hb_position_t advance = hb_font_get_glyph_h_advance(_native->hbFont, glyph);
    info = CharacterInfo{};
    info.index = static_cast<int>(character);
    info.size = size;
    info.style = style;
    info.advance = static_cast<int>(std::lround(advance / 64.0)) + BoldExtra(size, style);
    info.glyphWidth = g.width;
    info.glyphHeight = g.height;
    info.bearing = g.left;
    info.minX = g.left;
    info.maxX = g.left + g.width;
    // Measured upwards from the baseline: a glyph 15 high whose top is at 12 reaches from -3 to
    // 12.
    info.minY = g.top - g.height;
    info.maxY = g.top;
    const Vector4 uv = GlyphUV(g);
    info.uvBottomLeft = {uv.x, uv.y};
    info.uvBottomRight = {uv.z, uv.y};
    info.uvTopRight = {uv.z, uv.w};
    info.uvTopLeft = {uv.x, uv.w};
    // A glyph without ink, such as a space, has no width and needs no place in the atlas, so it
    // still succeeds.
    return g.ok || g.width == 0;
}

bool Font::RequestCharactersInTexture(std::string_view text, int size, FontStyle style) {
    if (size <= 0) size = _nativeSize;
    bool ok = true;
    for (char32_t c : CodePoints(text)) {
        const unsigned glyph = FT_Get_Char_Index(_native->face, c);
        // Characters the font lacks are passed over and do not make the result false.
        if (glyph == 0) continue;
        // Called before ok is tested, so one failed glyph does not keep the later ones from being
        // drawn.
        const Glyph& g = GetGlyph(glyph, size, style);
        ok = ok && (g.ok || g.width == 0 || g.height == 0);
    }
    return ok;
}

ENGINE_REFLECT(Font, "Engine.Font");

} // namespace Engine
