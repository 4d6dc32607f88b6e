#pragma once
// A 2D texture with pixels kept on the CPU (while readable) and uploaded by Apply. Loads PNG and JPEG
// files, encodes PNG, and reads back the pixels of the active render texture or of the screen.
// Pixel (0, 0) is the bottom-left corner, rows run upwards.
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Engine {

enum class TextureFormat {
    Alpha8 = 1,
    ARGB4444 = 2,
    RGB24 = 3,
    RGBA32 = 4,
    ARGB32 = 5,
    RGB565 = 7,
    RGBAHalf = 17,
    RGBAFloat = 20,
    R8 = 63,
};

class Texture2D final : public Texture {
public:
    // A texture of the size (at least 1×1) with transparent black pixels.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);
    ~Texture2D() override;

    TextureFormat format() const { return _format; }
    bool isReadable() const { return _readable; }
    int mipmapCount() const override;

    // Pixels, clamped to the texture at the edges. Nothing happens on a texture that is no longer
    // readable (its pixels went to the GPU only).
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    // Bilinear sample at normalised coordinates (0..1 over the texture, clamped).
    Color GetPixelBilinear(float u, float v) const;
    std::vector<Color> GetPixels() const;
    std::vector<Color32> GetPixels32() const;
    // Replaces every pixel; the span must hold width × height entries, else nothing changes.
    bool SetPixels(std::span<const Color> colors);
    bool SetPixels32(std::span<const Color32> colors);

    // Sends the pixels to the GPU (rebuilding mipmaps when asked). With makeNoLongerReadable the CPU
    // copy is dropped: the texture can be drawn but no longer read or changed.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    // New size and format; the pixels become transparent black.
    bool Reinitialize(int width, int height, TextureFormat format, bool mipChain);
    bool Reinitialize(int width, int height) { return Reinitialize(width, height, _format, _mipChain); }

    // Decodes a PNG or JPEG image into this texture (RGBA32, or RGB24 for images without alpha) and
    // applies it. False, with the texture unchanged, when the bytes are not a readable image.
    bool LoadImage(std::span<const std::uint8_t> data, bool markNonReadable = false);
    // The pixels as a PNG file; empty when the texture is not readable.
    std::vector<std::uint8_t> EncodeToPNG() const;

    // Copies a rectangle of the active render texture (or of the screen when none is active) into
    // this texture at (destX, destY). Call Apply to send the result to the GPU.
    void ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps = true);

    // Shared 4×4 textures used where a texture is missing.
    static const std::shared_ptr<Texture2D>& whiteTexture();
    static const std::shared_ptr<Texture2D>& blackTexture();
    static const std::shared_ptr<Texture2D>& grayTexture();
    static const std::shared_ptr<Texture2D>& normalTexture();

    unsigned int GetNativeTexture() override;

private:
    bool IsFloatFormat() const;
    int Index(int x, int y) const;
    void Upload();

    TextureFormat _format;
    bool _mipChain;
    bool _readable = true;
    bool _dirty = true;
    bool _buildMipmaps = true;
    std::vector<Color32> _pixels32;  // 8-bit formats
    std::vector<Color> _pixelsFloat; // half and float formats
    unsigned int _texture = 0;
    std::uint32_t _generation = 0;
};

} // namespace Engine
