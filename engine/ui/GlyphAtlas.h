#pragma once
// The texture dynamic fonts rasterise glyphs into: one 8-bit coverage channel, sampled as white with
// that coverage as alpha, packed in rows (shelves). Only the rows changed since the last draw are sent
// to the GPU. When full it grows taller (its contents keep their pixel places, so their texture
// coordinates change), and past its largest size it starts again empty.
#include "engine/render/Texture.h"

#include <cstdint>
#include <vector>

namespace Engine {

class GlyphAtlas final : public Texture {
public:
    static constexpr int Width = 1024;
    static constexpr int MaxHeight = 4096;

    explicit GlyphAtlas(int height = 512);
    ~GlyphAtlas() override;

    struct Slot {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // Space for a bitmap of that size (with a pixel of padding around it); false when the atlas is full
    // even at its largest, or the bitmap is larger than the atlas.
    bool Allocate(int width, int height, Slot& slot);
    // Copies a coverage bitmap (rows top first, `pitch` bytes apart) into a slot, upside down, since
    // texture rows run upwards.
    void Write(const Slot& slot, const std::uint8_t* bitmap, int pitch);
    // Forgets every glyph: the atlas is empty again at its first size.
    void Clear();

    std::uint8_t Coverage(int x, int y) const;
    // Counts growths and clears: texture coordinates made under another version are stale.
    std::uint32_t version() const { return _version; }

    unsigned int GetNativeTexture() override;

private:
    bool Grow();

    std::vector<std::uint8_t> _pixels;
    int _initialHeight;
    int _shelfY = 1;     // top of the open shelf
    int _shelfHeight = 0;
    int _cursorX = 1;
    int _dirtyMin = 0, _dirtyMax = 0; // rows to upload, [min, max)
    bool _resized = true;
    std::uint32_t _version = 1;
    unsigned int _texture = 0;
    std::uint32_t _generation = 0;
};

} // namespace Engine
