/*
 * Holds an image as CPU pixels, in a byte or a float array depending on the format, and as a GL
 * texture made from them when it is first needed. Pixel setters change just the CPU side and need
 * Apply after them; GetNativeTexture then uploads on its next call. Loading, reading back and PNG
 * encoding work on the CPU pixels, whose row 0 is the bottom. Once Apply has given up readability
 * the GL texture is the sole copy, so pixel access ends and a lost context can't be made good.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/Reflect.h"

#include "engine/core/Debug.h"
#include "engine/io/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/RenderTexture.h"

#include <GLES3/gl3.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace Engine {
namespace {

// Images larger than this on a side are refused rather than decoded (outside files are untrusted).
constexpr int MaxImageSide = 8192;

bool HasAlpha(TextureFormat format) {
    return format != TextureFormat::RGB24 && format != TextureFormat::RGB565 && format != TextureFormat::R8;
}

// Pixels are stored as four bytes whatever the format, so this removes the channels the format
// lacks and CPU reads agree with what a shader samples. For R8, {10, 20, 30, 40} becomes {10, 0,
// 0, 255}. RGB565 keeps eight bits a channel.
Color32 Normalise(TextureFormat format, Color32 c) {
    switch (format) {
    case TextureFormat::RGB24:
    case TextureFormat::RGB565:
        c.a = 255;
        break;
    case TextureFormat::Alpha8:
        c.r = c.g = c.b = 0;
        break;
    case TextureFormat::R8:
        c.g = c.b = 0;
        c.a = 255;
        break;
    default:
        break;
    }
    return c;
}

// Used for the float formats, which carry alpha, so their colours pass through unchanged.
Color Normalise(TextureFormat format, Color c) {
    if (!HasAlpha(format)) c.a = 1.0f;
    return c;
}

std::shared_ptr<Texture2D> SolidTexture(const char* name, Color32 color) {
    auto texture = std::make_shared<Texture2D>(4, 4, TextureFormat::RGBA32, false);
    texture->SetName(name);
    // One colour reads the same whichever texels are taken: one texel is the cheapest read.
    texture->SetFilterMode(FilterMode::Point);
    // One entry for each of the 4 by 4 texels; SetPixels32 refuses a different count.
    std::vector<Color32> pixels(16, color);
    texture->SetPixels32(pixels);
    texture->Apply(false);
    return texture;
}

// The context is the vector given by EncodeToPNG. Appending keeps the bytes whole even if the
// writer delivers them in several calls.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// Packaged PNG and JPEG files load as textures; decoding runs on whichever thread loads, the upload
// happens later on the main thread.
[[maybe_unused]] const bool s_loaderRegistered = [] {
    auto load = [](const ResourceFile& file) -> std::shared_ptr<Texture2D> {
        // The 1 by 1 size is a placeholder that LoadImage replaces with the file's own.
        auto texture = std::make_shared<Texture2D>(1, 1);
        if (!texture->LoadImage(file.bytes)) return nullptr;
        texture->SetName(file.file.stem().string());
        return texture;
    };
    Resources::RegisterLoader<Texture2D>(ResourceKind::Texture, load);
    // Registered a second time under the base type, so that a request for a plain Texture finds
    // the same files.
    Resources::RegisterLoader<Texture>(ResourceKind::Texture, [load](const ResourceFile& file) {
        return std::shared_ptr<Texture>(load(file));
    });
    // The value has no use of its own: initialising the constant is what runs the registration.
    return true;
}();

} // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : _format(format), _mipChain(mipChain) {
    Reinitialize(width, height, format, mipChain);
}

Texture2D::~Texture2D() {
    DeleteNativeTexture(_texture, _generation);
}

bool Texture2D::IsFloatFormat() const {
    return _format == TextureFormat::RGBAHalf || _format == TextureFormat::RGBAFloat;
}

// Counts halvings of the longer side down to 1, rounding down: 256 by 64 has 9 levels, and 5 by 3
// has 3 (5, 2, 1).
int Texture2D::mipmapCount() const {
    if (!_mipChain) return 1;
    int side = std::max(_width, _height), count = 1;
    while (side > 1) {
        side >>= 1;
        ++count;
    }
    return count;
}

bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
    if (!_readable) return false;
    // Sides below 1 are raised to 1, so the pixel array has at least one entry and Index has a
    // valid range to clamp to.
    _width = std::max(1, width);
    _height = std::max(1, height);
    _format = format;
    _mipChain = mipChain;
    const size_t count = static_cast<size_t>(_width) * static_cast<size_t>(_height);
    // Both arrays are emptied and one is filled again, so the array that doesn't belong to the
    // format stays empty. The choice reads _format, which must be set by now. An existing GL
    // texture is kept and gets its new size at the next upload.
    _pixels32.clear();
    _pixelsFloat.clear();
    if (IsFloatFormat())
        _pixelsFloat.assign(count, Normalise(format, Color{0, 0, 0, 0}));
    else
        _pixels32.assign(count, Normalise(format, Color32{0, 0, 0, 0}));
    _dirty = true;
    MarkSamplerDirty();
    return true;
}

// Reads outside the image take the nearest edge texel. GetPixelBilinear depends on this for the
// neighbours it asks for beyond the border.
int Texture2D::Index(int x, int y) const {
    x = Mathf::Clamp(x, 0, _width - 1);
    y = Mathf::Clamp(y, 0, _height - 1);
    return y * _width + x;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (!_readable) return Color::clear();
    const int i = Index(x, y);
    return IsFloatFormat() ? _pixelsFloat[i] : _pixels32[i].ToColor();
}

// Writes outside the image are dropped and not clamped, which would smear them along the edge.
void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (!_readable || x < 0 || y < 0 || x >= _width || y >= _height) return;
    const int i = y * _width + x;
    if (IsFloatFormat())
        _pixelsFloat[i] = Normalise(_format, color);
    else
        _pixels32[i] = Normalise(_format, Color32::FromColor(color));
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (!_readable) return Color::clear();
    // Texel centres lie at half positions, hence the 0.5. With width 4, u = 0.5 gives x = 1.5, an
    // even mix of texels 1 and 2. At u = 0, x is -0.5 and floor gives -1; both neighbours then
    // clamp to texel 0, so the edge colour comes out pure.
    const float x = Mathf::Clamp01(u) * static_cast<float>(_width) - 0.5f;
    const float y = Mathf::Clamp01(v) * static_cast<float>(_height) - 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const Color bottom = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), fx);
    const Color top = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), fx);
    return Color::LerpUnclamped(bottom, top, fy);
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    if (!_readable) return out;
    if (IsFloatFormat()) return _pixelsFloat;
    out.reserve(_pixels32.size());
    for (const Color32& c : _pixels32)
        out.push_back(c.ToColor());
    return out;
}

// For the float formats this is a conversion down to eight bits a channel, so finer steps are
// lost.
std::vector<Color32> Texture2D::GetPixels32() const {
    std::vector<Color32> out;
    if (!_readable) return out;
    if (!IsFloatFormat()) return _pixels32;
    out.reserve(_pixelsFloat.size());
    for (const Color& c : _pixelsFloat)
        out.push_back(Color32::FromColor(c));
    return out;
}

// Takes the whole image, row by row from the bottom. A wrong count is refused before anything is
// written, so the image is never left half changed.
bool Texture2D::SetPixels(std::span<const Color> colors) {
    const size_t count = static_cast<size_t>(_width) * static_cast<size_t>(_height);
    if (!_readable || colors.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (IsFloatFormat())
            _pixelsFloat[i] = Normalise(_format, colors[i]);
        else
            _pixels32[i] = Normalise(_format, Color32::FromColor(colors[i]));
    }
    return true;
}

bool Texture2D::SetPixels32(std::span<const Color32> colors) {
    const size_t count = static_cast<size_t>(_width) * static_cast<size_t>(_height);
    if (!_readable || colors.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (IsFloatFormat())
            _pixelsFloat[i] = Normalise(_format, colors[i].ToColor());
        else
            _pixels32[i] = Normalise(_format, colors[i]);
    }
    return true;
}

// Without makeNoLongerReadable this just records what the next upload has to do, so it needs no
// graphics context. On a texture that is already unreadable it does nothing, which keeps the
// emptied arrays from being uploaded.
void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    if (!_readable) return;
    _dirty = true;
    _buildMipmaps = updateMipmaps;
    if (makeNoLongerReadable) {
        // The pixels must reach the GPU before they are dropped.
        if (RenderSurface::Current()) {
            // Upload reads the arrays and clears _dirty, so it has to come before they are
            // emptied.
            Upload();
            _readable = false;
            _pixels32 = {};
            _pixelsFloat = {};
        } else {
            Debug::LogWarning("Texture2D.Apply: no graphics context; the texture stays readable");
        }
    }
}

unsigned int Texture2D::GetNativeTexture() {
    if (!RenderSurface::Current()) return 0;
    if (_generation != RenderSurface::Generation()) {
        // A texture of a lost context is gone; only a readable texture can be made again.
        _texture = 0;
        if (!_readable) return 0;
        _dirty = true;
    }
    // The places that raise _dirty check _readable first, so an unreadable texture doesn't reach
    // Upload from here.
    if (_dirty) {
        Upload();
    } else if (_texture && SamplerQualityChanged()) {
        // Just the filtering changed, so the pixels aren't sent again; the texture still has to be
        // bound, because the sampling state goes to whichever texture is bound.
        glBindTexture(GL_TEXTURE_2D, _texture);
        ReapplySamplerState();
    }
    return _texture;
}

void Texture2D::Upload() {
    // Apply calls Upload directly, past the check in GetNativeTexture, so a name from a lost
    // context has to be dropped here too.
    if (_generation != RenderSurface::Generation()) _texture = 0;
    if (_texture == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        _texture = name;
        _generation = RenderSurface::Generation();
        MarkSamplerDirty();
    }
    glBindTexture(GL_TEXTURE_2D, _texture);
    // Rows are packed without padding, while GL by default expects each to start on a multiple of
    // 4 bytes. A one-channel image 5 wide would be read as 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    bool filterable = true;
    // One-channel formats are sent as one byte a texel in GL's red channel. The swizzle then shows
    // a shader the same channels Normalise keeps: (0, 0, 0, a) for Alpha8 and (r, 0, 0, 1) for R8.
    if (_format == TextureFormat::Alpha8 || _format == TextureFormat::R8) {
        std::vector<std::uint8_t> channel(_pixels32.size());
        const bool alpha = _format == TextureFormat::Alpha8;
        for (size_t i = 0; i < _pixels32.size(); ++i)
            channel[i] = alpha ? _pixels32[i].a : _pixels32[i].r;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _width, _height, 0, GL_RED, GL_UNSIGNED_BYTE, channel.data());
        if (alpha)
            swizzle[0] = swizzle[1] = swizzle[2] = GL_ZERO, swizzle[3] = GL_RED;
        else
            swizzle[1] = swizzle[2] = GL_ZERO, swizzle[3] = GL_ONE;
    } else if (IsFloatFormat()) {
        const bool half = _format == TextureFormat::RGBAHalf;
        // OpenGL ES 3.0 can filter half floats but not full 32-bit floats in its core, so
        // RGBAFloat goes without linear filtering and mipmaps.
        filterable = half;
        glTexImage2D(GL_TEXTURE_2D, 0, half ? GL_RGBA16F : GL_RGBA32F, _width, _height, 0, GL_RGBA, GL_FLOAT,
                     _pixelsFloat.data());
    } else {
        // RGB24 and RGB565 come this way too; their alpha is already 255 from Normalise.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     _pixels32.data());
    }
    // Set on each upload because Reinitialize may have changed the format while keeping the same
    // GL texture, and an old swizzle would show the wrong channels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
    const bool mipmaps = _mipChain && filterable;
    if (mipmaps && _buildMipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // Without mipmaps the top level has to be declared the last one, or a mipmapped filter would
    // find the texture incomplete. 1000 is GL's own default and sets no practical limit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mipmaps ? 1000 : 0);
    // The mipmap and filtering arguments may differ from the last upload, and ApplySamplerState
    // would skip them if the flag were down.
    MarkSamplerDirty();
    ApplySamplerState(mipmaps, filterable);
    _dirty = false;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> data, bool markNonReadable) {
    // stb_image takes the length as an int, so larger data is refused before the cast.
    if (!_readable || data.empty() || data.size() > static_cast<size_t>(INT_MAX)) return false;
    const auto* bytes = reinterpret_cast<const stbi_uc*>(data.data());
    const int length = static_cast<int>(data.size());
    int w = 0, h = 0, channels = 0;
    // Reads just the header, so the size limit applies before memory is taken for the pixels. At
    // 8192 by 8192 the decoded image needs 256 MiB.
    if (!stbi_info_from_memory(bytes, length, &w, &h, &channels)) return false;
    if (w <= 0 || h <= 0 || w > MaxImageSide || h > MaxImageSide) return false;
    // The 4 makes the output RGBA whatever the file holds, while channels still reports the file's
    // own count. The format is chosen from that: 2 (grey and alpha) and 4 carry alpha, 1 and 3
    // don't.
    stbi_uc* decoded = stbi_load_from_memory(bytes, length, &w, &h, &channels, 4);
    if (!decoded) return false;
    const TextureFormat format =
        (channels == 2 || channels == 4) ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    // The failing checks all come before this, so a bad file leaves the old image in place. Both
    // formats chosen above are byte formats, which is why the loop below can write straight into
    // _pixels32.
    Reinitialize(w, h, format, _mipChain);
    // Files store the top row first; the texture's row 0 is the bottom.
    for (int y = 0; y < h; ++y) {
        // With h = 3, texture row 0 comes from file row 2.
        const stbi_uc* row = decoded + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) * 4;
        for (int x = 0; x < w; ++x) {
            const stbi_uc* p = row + static_cast<size_t>(x) * 4;
            _pixels32[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                Normalise(format, Color32{p[0], p[1], p[2], p[3]});
        }
    }
    stbi_image_free(decoded);
    // If no context exists, markNonReadable can't take effect yet: the texture stays readable and
    // the load still counts as a success.
    Apply(true, markNonReadable);
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<std::uint8_t> png;
    if (!_readable) return png;
    // PNG stores the top row first, so rows are turned over on the way out, the reverse of
    // LoadImage. Float pixels are cut down to bytes here.
    std::vector<Color32> flipped(static_cast<size_t>(_width) * static_cast<size_t>(_height));
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            const size_t target = static_cast<size_t>(_height - 1 - y) * static_cast<size_t>(_width) + x;
            flipped[target] =
                IsFloatFormat() ? Color32::FromColor(_pixelsFloat[Index(x, y)]) : _pixels32[Index(x, y)];
        }
    const int components = HasAlpha(_format) ? 4 : 3;
    std::vector<std::uint8_t> packed;
    const std::uint8_t* source = reinterpret_cast<const std::uint8_t*>(flipped.data());
    // Formats without alpha are written as three bytes a pixel, so the file has no alpha channel
    // and loads again as RGB24.
    if (components == 3) {
        packed.reserve(flipped.size() * 3);
        for (const Color32& c : flipped)
            packed.insert(packed.end(), {c.r, c.g, c.b});
        source = packed.data();
    }
    stbi_write_png_to_func(&AppendBytes, &png, _width, _height, components, source, _width * components);
    return png;
}

// Copies from the active render texture, or from the surface's framebuffer if none is active, into
// the CPU pixels. The rectangle is in pixels, and fractions are cut off.
void Texture2D::ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps) {
    RenderSurface* surface = RenderSurface::Current();
    if (!_readable || !surface) return;
    RenderTexture* active = RenderTexture::active();
    unsigned int framebuffer = active ? active->ResolveForReading() : surface->framebuffer();
    const int sourceWidth = active ? active->width() : surface->width();
    const int sourceHeight = active ? active->height() : surface->height();
    int x0 = static_cast<int>(source.x), y0 = static_cast<int>(source.y);
    int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
    // Keep the rectangle inside both the source and this texture.
    if (x0 < 0) w += x0, destX -= x0, x0 = 0;
    // With y0 = -5 and h = 20, h becomes 15, destY moves up by 5 and y0 becomes 0, so the
    // remaining rows land where they would have. y0 must be zeroed last, as the two steps before
    // it use its old value.
    if (y0 < 0) h += y0, destY -= y0, y0 = 0;
    // The same cut from the other side: destX = -3 with w = 10 leaves w = 7, read from 3 pixels
    // further into the source.
    if (destX < 0) w += destX, x0 -= destX, destX = 0;
    if (destY < 0) h += destY, y0 -= destY, destY = 0;
    w = std::min({w, sourceWidth - x0, _width - destX});
    h = std::min({h, sourceHeight - y0, _height - destY});
    // Also covers rectangles that miss the source or the texture altogether, whose size comes out
    // zero or negative.
    if (w <= 0 || h <= 0) return;
    // The caller's read framebuffer is remembered and bound again at the end, so reading doesn't
    // disturb a pass in progress.
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL ties the readable type to the framebuffer: float targets are read as GL_FLOAT, and the
    // others as bytes.
    if (active && active->IsFloatFormat()) {
        std::vector<float> buffer(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        glReadPixels(x0, y0, w, h, GL_RGBA, GL_FLOAT, buffer.data());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float* p = &buffer[(static_cast<size_t>(y) * w + x) * 4];
                SetPixel(destX + x, destY + y, Color{p[0], p[1], p[2], p[3]});
            }
    } else {
        std::vector<Color32> buffer(static_cast<size_t>(w) * static_cast<size_t>(h));
        glReadPixels(x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, buffer.data());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Color32 c = buffer[static_cast<size_t>(y) * w + x];
                // Needs no bounds check, since the clipping above keeps the whole rectangle inside
                // this texture.
                const int i = (destY + y) * _width + destX + x;
                if (IsFloatFormat())
                    _pixelsFloat[i] = Normalise(_format, c.ToColor());
                else
                    _pixels32[i] = Normalise(_format, c);
            }
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    // Marks the pixels for upload by itself, so the copied image reaches the GPU at the next
    // GetNativeTexture without a call to Apply.
    _dirty = true;
    _buildMipmaps = recalculateMipMaps;
}

// Built at the first call and kept for the rest of the run. Making it needs no graphics context,
// and as it stays readable it can be uploaded again after one is lost.
const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    static const std::shared_ptr<Texture2D> texture = SolidTexture("white", {255, 255, 255, 255});
    return texture;
}

const std::shared_ptr<Texture2D>& Texture2D::blackTexture() {
    static const std::shared_ptr<Texture2D> texture = SolidTexture("black", {0, 0, 0, 255});
    return texture;
}

const std::shared_ptr<Texture2D>& Texture2D::grayTexture() {
    static const std::shared_ptr<Texture2D> texture = SolidTexture("gray", {128, 128, 128, 255});
    return texture;
}

// A normal map stores -1 to 1 as 0 to 255, so (128, 128, 255) reads as very nearly (0, 0, 1): a
// flat surface that leaves the lighting unchanged.
const std::shared_ptr<Texture2D>& Texture2D::normalTexture() {
    static const std::shared_ptr<Texture2D> texture = SolidTexture("bump", {128, 128, 255, 255});
    return texture;
}

ENGINE_REFLECT_BASES(Texture2D, "Engine.Texture2D", BASES(Texture));

} // namespace Engine
