#pragma once
// A texture cameras and blits draw into: a colour buffer of the given format, an optional depth
// buffer and optional multisampling (resolved when the texture is read or sampled). The GPU side is
// made on Create or on first use. GetTemporary/ReleaseTemporary lend textures from a pool, so
// effects that need work textures every frame allocate nothing once the pool holds what they use.
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>

namespace Engine {

enum class RenderTextureFormat {
    ARGB32 = 0,
    Depth = 1,
    ARGBHalf = 2,
    RGB565 = 4,
    ARGB4444 = 5,
    ARGB1555 = 6,
    Default = 7,
    DefaultHDR = 9,
    ARGBFloat = 11,
    RFloat = 14,
    RHalf = 15,
    R8 = 16,
};

// Colour space of the texture's values. The renderer works in gamma space throughout, so every
// choice stores the values as written.
enum class RenderTextureReadWrite { Default = 0, Linear = 1, sRGB = 2 };

struct RenderTextureDescriptor {
    int width = 0;
    int height = 0;
    RenderTextureFormat colorFormat = RenderTextureFormat::Default;
    int depthBufferBits = 0; // 0, 16, 24 or 32
    int msaaSamples = 1;     // 1, 2, 4 or 8
    bool useMipMap = false;

    friend bool operator==(const RenderTextureDescriptor&, const RenderTextureDescriptor&) = default;
};

class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::Default,
                  RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default);
    explicit RenderTexture(const RenderTextureDescriptor& descriptor);
    ~RenderTexture() override;

    const RenderTextureDescriptor& descriptor() const { return _descriptor; }
    RenderTextureFormat format() const { return _descriptor.colorFormat; }
    int depth() const { return _descriptor.depthBufferBits; }
    int antiAliasing() const { return _descriptor.msaaSamples; }
    bool useMipMap() const { return _descriptor.useMipMap; }
    // Size, depth, format, samples and mipmaps can change only while the texture is not created.
    void SetWidth(int value);
    void SetHeight(int value);
    void SetDepth(int value);
    void SetFormat(RenderTextureFormat value);
    void SetAntiAliasing(int value);
    void SetUseMipMap(bool value);
    int mipmapCount() const override;

    // Makes the GPU buffers; false when nothing can be drawn or the format cannot be drawn into.
    bool Create();
    bool IsCreated() const;
    // Frees the GPU buffers; the texture is made again on its next use.
    void Release();
    // The contents may be thrown away (a hint: the next draw starts from undefined contents).
    void DiscardContents() {}

    // The render texture drawn into and read from by default (by ReadPixels); null for the screen.
    static RenderTexture* active();
    static void SetActive(RenderTexture* texture);

    static std::shared_ptr<RenderTexture>
    GetTemporary(int width, int height, int depthBuffer = 0,
                 RenderTextureFormat format = RenderTextureFormat::Default,
                 RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default, int antiAliasing = 1);
    static std::shared_ptr<RenderTexture> GetTemporary(const RenderTextureDescriptor& descriptor);
    // Gives a temporary texture back to the pool; textures not from the pool are ignored.
    static void ReleaseTemporary(const RenderTexture* texture);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
        ReleaseTemporary(texture.get());
    }
    // Counts a frame for the pool: textures unused for a while are destroyed. Called by the renderer.
    static void AdvanceTemporaryPool();
    static int temporaryPoolSize();

    // Internals of the renderer: the framebuffer to draw into (multisampled when asked) and the
    // single-sampled framebuffer holding the resolved colour.
    unsigned int DrawFramebuffer();
    unsigned int ResolveForReading();
    bool IsFloatFormat() const;
    unsigned int GetNativeTexture() override;

private:
    void Destroy();
    void MarkDrawn() {
        _needsResolve = _msaaFramebuffer != 0;
        _mipsDirty = true;
    }

    RenderTextureDescriptor _descriptor;
    unsigned int _framebuffer = 0; // holds _colorTexture (and the depth buffer without multisampling)
    unsigned int _colorTexture = 0;
    unsigned int _depthBuffer = 0;
    unsigned int _msaaFramebuffer = 0; // multisampled colour and depth, resolved into _framebuffer
    unsigned int _msaaColor = 0;
    unsigned int _msaaDepth = 0;
    bool _floatColor = false;
    bool _needsResolve = false;
    bool _mipsDirty = false;
    std::uint32_t _generation = 0;
};

} // namespace Engine
