/*
 * Packs glyph bitmaps into a pixel buffer in main memory and mirrors that buffer to a GL texture
 * when it is needed for drawing. A caller first gets a Slot from Allocate, then fills it with
 * Write; nothing reaches the GPU until GetNativeTexture, which sends the whole buffer or just the
 * dirty rows. Since the buffer holds every pixel, the texture can be rebuilt after the render
 * surface is replaced. A Slot from before a Clear must not be written to, as its rows may no
 * longer exist.
 */
#include "engine/ui/GlyphAtlas.h"

#include "engine/render/RenderSurface.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

namespace Engine {

GlyphAtlas::GlyphAtlas(int height) : _initialHeight(std::clamp(height, 64, MaxHeight)) {
    _name = "Font Texture";
    _width = Width;
    _height = _initialHeight;
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), 0);
    SetWrapMode(TextureWrapMode::Clamp);
    SetFilterMode(FilterMode::Bilinear);
}

GlyphAtlas::~GlyphAtlas() {
    DeleteNativeTexture(_texture, _generation);
}

void GlyphAtlas::Clear() {
    _height = _initialHeight;
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), 0);
    _shelfY = 1;
    _shelfHeight = 0;
    _cursorX = 1;
    _resized = true;
    ++_version;
}

bool GlyphAtlas::Grow() {
    if (_height >= MaxHeight) return false;
    const int height = std::min(MaxHeight, _height * 2);
    // The width never changes, so adding rows at the end leaves every existing pixel at its x and
    // y.
    _pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(height), 0);
    _height = height;
    _resized = true;
    ++_version;
    return true;
}

bool GlyphAtlas::Allocate(int width, int height, Slot& slot) {
    const int w = width + 1, h = height + 1; // one pixel apart so filtering never bleeds
    // Shelves start at x = 1 and y = 1, so the widest bitmap that fits is 1022 pixels and the
    // tallest 4094.
    if (width < 0 || height < 0 || w + 1 > _width || h + 1 > MaxHeight) return false;
    // In an empty atlas a 20x30 bitmap gets the slot {1, 1, 20, 30}, moves the cursor to 22 and
    // makes the shelf 31 high; the next shelf then opens at y = 32.
    if (_cursorX + w > _width) {
        _shelfY += _shelfHeight;
        _shelfHeight = 0;
        _cursorX = 1;
    }
    while (_shelfY + h > _height)
        if (!Grow()) return false;
    slot = {_cursorX, _shelfY, width, height};
    _cursorX += w;
    _shelfHeight = std::max(_shelfHeight, h);
    return true;
}

void GlyphAtlas::Write(const Slot& slot, const std::uint8_t* bitmap, int pitch) {
    if (slot.width <= 0 || slot.height <= 0) return;
    for (int row = 0; row < slot.height; ++row) {
        // Bitmap rows run downwards from the glyph's top; the slot's last row is the glyph's top.
        const std::uint8_t* source = bitmap + static_cast<std::ptrdiff_t>(row) * pitch;
        const int y = slot.y + slot.height - 1 - row;
        std::memcpy(&_pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(slot.x)], source,
                    static_cast<size_t>(slot.width));
    }
    // An empty range is replaced, not merged, or its minimum of 0 would drag every upload down to
    // row 0.
    if (_dirtyMax <= _dirtyMin) {
        _dirtyMin = slot.y;
        _dirtyMax = slot.y + slot.height;
    } else {
        _dirtyMin = std::min(_dirtyMin, slot.y);
        _dirtyMax = std::max(_dirtyMax, slot.y + slot.height);
    }
}

std::uint8_t GlyphAtlas::Coverage(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    return _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)];
}

unsigned int GlyphAtlas::GetNativeTexture() {
    if (!RenderSurface::Current()) return 0;
    // A texture name from an earlier generation means nothing now, so it is dropped without a
    // delete call.
    if (_generation != RenderSurface::Generation()) {
        _texture = 0;
        _resized = true;
    }
    if (_texture == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        _texture = name;
        _generation = RenderSurface::Generation();
        _resized = true;
        MarkSamplerDirty();
    }
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // New storage is needed whenever the height changed, and this full upload also covers any
    // pending dirty rows, including ones past the height after a Clear.
    if (_resized) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _width, _height, 0, GL_RED, GL_UNSIGNED_BYTE, _pixels.data());
        // Coverage becomes alpha over white, so vertex colours tint the text directly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        // There is only level 0, and the texture would be incomplete for mipmapped filters without
        // this limit.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        _resized = false;
        _dirtyMin = _dirtyMax = 0;
        MarkSamplerDirty();
    } else if (_dirtyMax > _dirtyMin) {
        // Whole rows are sent so that the source is one contiguous block.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, _dirtyMin, _width, _dirtyMax - _dirtyMin, GL_RED, GL_UNSIGNED_BYTE,
                        &_pixels[static_cast<size_t>(_dirtyMin) * static_cast<size_t>(_width)]);
        _dirtyMin = _dirtyMax = 0;
    }
    ApplySamplerState(false, true);
    return _texture;
}

} // namespace Engine
