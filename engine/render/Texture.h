#pragma once
// Base of every texture: size, sampling (filter and wrap modes) and the GPU texture. The GPU side
// is made lazily on the main thread the first time the texture is drawn with, and again after the
// graphics context was lost, so textures may be created (and decoded) with no context at all.
#include "engine/math/Vector2.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture();

    const std::string& name() const { return _name; }
    void SetName(std::string value) { _name = std::move(value); }

    int width() const { return _width; }
    int height() const { return _height; }
    Vector2 texelSize() const;

    FilterMode filterMode() const { return _filterMode; }
    void SetFilterMode(FilterMode value);
    TextureWrapMode wrapMode() const { return _wrapModeU; }
    void SetWrapMode(TextureWrapMode value);
    TextureWrapMode wrapModeU() const { return _wrapModeU; }
    void SetWrapModeU(TextureWrapMode value);
    TextureWrapMode wrapModeV() const { return _wrapModeV; }
    void SetWrapModeV(TextureWrapMode value);
    virtual int mipmapCount() const { return 1; }

    // Textures of every kind alive in the process, for tests that check what a feature releases.
    static int liveCount();

    // The GL texture to sample in the current context, made or refreshed as needed; 0 when nothing
    // can be drawn or the texture has no pixels to upload. Main thread only.
    virtual unsigned int GetNativeTexture() = 0;

protected:
    Texture();
    // Sets the GL sampling state of the bound texture when it changed, the texture is new or the
    // quality level's filtering changed.
    void ApplySamplerState(bool hasMipmaps, bool filterable);
    // Whether the quality level changed since the sampling state was set; ReapplySamplerState sets
    // it again (on the bound texture) as it was last applied.
    bool SamplerQualityChanged() const;
    void ReapplySamplerState();
    void MarkSamplerDirty() { _samplerDirty = true; }
    // Deletes a GL texture made in `generation` when that context still exists.
    static void DeleteNativeTexture(unsigned int& texture, std::uint32_t generation);

    std::string _name;
    int _width = 0;
    int _height = 0;

private:
    FilterMode _filterMode = FilterMode::Bilinear;
    TextureWrapMode _wrapModeU = TextureWrapMode::Repeat;
    TextureWrapMode _wrapModeV = TextureWrapMode::Repeat;
    bool _samplerDirty = true;
    bool _samplerMipmaps = false;
    bool _samplerFilterable = true;
    unsigned int _samplerQuality = 0;
};

} // namespace Engine
