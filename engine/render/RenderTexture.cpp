/*
 * Creates the GL objects behind a render texture on demand, hands out the framebuffer to draw into
 * or read from, and runs the pool of temporary textures. Drawing goes through DrawFramebuffer,
 * which marks the contents as changed; reading goes through ResolveForReading, which copies
 * multisampled colour into the sampled texture, and GetNativeTexture then refreshes the mipmaps.
 * GL names count only while their generation matches that of RenderSurface, so a lost context
 * leads to a new Create on next use. The pool shares ownership of its textures and ages them by a
 * frame count that AdvanceTemporaryPool raises.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/TemporaryPoolCounts.h"

#include "engine/core/Reflect.h"

#include "engine/core/Debug.h"
#include "engine/render/GraphicsCaps.h"
#include "engine/render/RenderSurface.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

// The first three values go together into glTexImage2D and must form a combination GLES 3 accepts;
// internalFormat is also used for the multisampled colour buffer.
struct GlFormat {
    GLenum internalFormat;
    GLenum format;
    GLenum type;
    bool isFloat;
};

// Picks the format from what the device can draw into, so the result can be less than was asked:
// ARGBFloat tries 32-bit, then 16-bit floats, then RGBA8. isFloat describes the format chosen, not
// the one requested.
GlFormat ToGl(RenderTextureFormat format) {
    const GraphicsCaps& caps = GraphicsCaps::Current();
    switch (format) {
    case RenderTextureFormat::RGB565:
        return {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, false};
    case RenderTextureFormat::ARGB4444:
        return {GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, false};
    case RenderTextureFormat::ARGB1555:
        return {GL_RGB5_A1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, false};
    case RenderTextureFormat::R8:
        return {GL_R8, GL_RED, GL_UNSIGNED_BYTE, false};
    case RenderTextureFormat::ARGBHalf:
    case RenderTextureFormat::DefaultHDR:
        if (caps.halfRenderTargets) return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, true};
        break;
    case RenderTextureFormat::ARGBFloat:
        if (caps.floatRenderTargets) return {GL_RGBA32F, GL_RGBA, GL_FLOAT, true};
        if (caps.halfRenderTargets) return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, true};
        break;
    case RenderTextureFormat::RFloat:
        if (caps.floatRenderTargets) return {GL_R32F, GL_RED, GL_FLOAT, true};
        break;
    case RenderTextureFormat::RHalf:
        if (caps.halfRenderTargets) return {GL_R16F, GL_RED, GL_HALF_FLOAT, true};
        break;
    case RenderTextureFormat::Depth:
        return {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, false};
    default:
        break;
    }
    // Formats the device cannot draw into fall back to 8 bits per channel.
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, false};
}

// Not an owning pointer: the destructor and ReleaseTemporary clear it so that it does not outlast
// the texture's use.
RenderTexture* s_active = nullptr;

// The pool's own pointer counts as one reference, so a use_count of 1 means no borrower holds the
// texture, whatever inUse says.
struct PoolEntry {
    std::shared_ptr<RenderTexture> texture;
    bool inUse = false;
    long long lastUsed = 0;
};

struct Pool {
    std::vector<PoolEntry> entries;
    long long frame = 0;
    TemporaryPoolCounts counts;
};

Pool& TemporaryPool() {
    static Pool pool;
    return pool;
}

// Frames a returned temporary texture stays pooled before it is destroyed.
constexpr long long PoolKeepFrames = 15;

// Rounds down to a power of two, at most 8: 6 gives 4, 16 gives 8, and 0 or less gives 1.
int ClampSamples(int samples) {
    if (samples <= 1) return 1;
    int allowed = 1;
    while (allowed * 2 <= samples && allowed < 8)
        allowed *= 2;
    return allowed;
}

} // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format,
                             RenderTextureReadWrite)
    : RenderTexture(RenderTextureDescriptor{width, height, format, depth, 1, false}) {}

// Stores the clamped values in the descriptor as well as in _width and _height. GetTemporary
// applies the same clamps to a request before comparing descriptors, so the two must stay in step.
RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor) : _descriptor(descriptor) {
    _descriptor.width = std::max(1, descriptor.width);
    _descriptor.height = std::max(1, descriptor.height);
    _descriptor.msaaSamples = ClampSamples(descriptor.msaaSamples);
    _width = _descriptor.width;
    _height = _descriptor.height;
    SetWrapMode(TextureWrapMode::Clamp);
}

RenderTexture::~RenderTexture() {
    if (s_active == this) s_active = nullptr;
    Destroy();
}

// Ignored without an error while the GPU buffers exist, since they were allocated at the old size;
// call Release first.
void RenderTexture::SetWidth(int value) {
    if (IsCreated()) return;
    _descriptor.width = _width = std::max(1, value);
}

void RenderTexture::SetHeight(int value) {
    if (IsCreated()) return;
    _descriptor.height = _height = std::max(1, value);
}

void RenderTexture::SetDepth(int value) {
    if (!IsCreated()) _descriptor.depthBufferBits = value;
}

void RenderTexture::SetFormat(RenderTextureFormat value) {
    if (!IsCreated()) _descriptor.colorFormat = value;
}

void RenderTexture::SetAntiAliasing(int value) {
    if (!IsCreated()) _descriptor.msaaSamples = ClampSamples(value);
}

void RenderTexture::SetUseMipMap(bool value) {
    if (!IsCreated()) _descriptor.useMipMap = value;
}

// Counts halvings of the longer side down to 1: 640x480 goes 640, 320, 160, 80, 40, 20, 10, 5, 2,
// 1 and gives 10 levels.
int RenderTexture::mipmapCount() const {
    if (!_descriptor.useMipMap) return 1;
    int side = std::max(_width, _height), count = 1;
    while (side > 1)
        side >>= 1, ++count;
    return count;
}

// _generation starts at 0 and the surface's counter at 1, so a new texture does not match; nor
// does one whose context has since been replaced.
bool RenderTexture::IsCreated() const {
    return _framebuffer != 0 && _generation == RenderSurface::Generation();
}

// Set by Create from the format the device really got, so it is false before the first Create.
bool RenderTexture::IsFloatFormat() const {
    return _floatColor;
}

bool RenderTexture::Create() {
    if (IsCreated()) return true;
    if (!RenderSurface::Current()) return false;
    // Names left here belong to an earlier context. They are dropped, not deleted, because the
    // same numbers may name other objects in the current one.
    _framebuffer = _colorTexture = _depthBuffer = _msaaFramebuffer = _msaaColor = _msaaDepth = 0;
    // Stamped before any GL object is made: if creation fails below, Destroy deletes the partial
    // objects only when the generation matches.
    _generation = RenderSurface::Generation();
    const GlFormat gl = ToGl(_descriptor.colorFormat);
    const bool depthOnly = _descriptor.colorFormat == RenderTextureFormat::Depth;
    _floatColor = gl.isFloat;
    // The device limit lowers only this local count; the descriptor keeps the requested one. A
    // request for 8 on a device with at most 4 uses 4.
    const int samples = std::min(_descriptor.msaaSamples, std::max(1, GraphicsCaps::Current().maxSamples));
    // 24 bits or more also brings a stencil buffer, and the attachment point has to match; fewer
    // bits give 16-bit depth without stencil.
    const GLenum depthFormat = _descriptor.depthBufferBits >= 24 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16;
    const GLenum depthAttachment =
        _descriptor.depthBufferBits >= 24 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;

    GLint previousFramebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    GLuint name = 0;
    glGenTextures(1, &name);
    _colorTexture = name;
    glBindTexture(GL_TEXTURE_2D, _colorTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(gl.internalFormat), _width, _height, 0, gl.format,
                 gl.type, nullptr);
    // Without mipmaps the range is cut to level 0; otherwise GL would expect further levels under
    // a mipmapped filter and treat the texture as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, _descriptor.useMipMap ? 1000 : 0);
    if (_descriptor.useMipMap) glGenerateMipmap(GL_TEXTURE_2D);
    MarkSamplerDirty();
    ApplySamplerState(_descriptor.useMipMap, !(gl.isFloat && gl.internalFormat == GL_RGBA32F) && !depthOnly);

    glGenFramebuffers(1, &name);
    _framebuffer = name;
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    // For the Depth format _colorTexture holds the depth image itself. With no colour attachment,
    // drawing to and reading from colour are switched off.
    if (depthOnly) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _colorTexture, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colorTexture, 0);
        // With multisampling, depth testing happens in the multisampled framebuffer, so this one
        // needs no depth buffer of its own.
        if (_descriptor.depthBufferBits > 0 && samples == 1) {
            glGenRenderbuffers(1, &name);
            _depthBuffer = name;
            glBindRenderbuffer(GL_RENDERBUFFER, _depthBuffer);
            glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, _width, _height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttachment, GL_RENDERBUFFER, _depthBuffer);
        }
    }
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    // Depth textures skip this step, so their sample count has no effect.
    if (complete && samples > 1 && !depthOnly) {
        glGenFramebuffers(1, &name);
        _msaaFramebuffer = name;
        glBindFramebuffer(GL_FRAMEBUFFER, _msaaFramebuffer);
        glGenRenderbuffers(1, &name);
        _msaaColor = name;
        glBindRenderbuffer(GL_RENDERBUFFER, _msaaColor);
        // Uses the texture's own internal format because a multisample resolve blit requires
        // matching colour formats.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, gl.internalFormat, _width, _height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _msaaColor);
        if (_descriptor.depthBufferBits > 0) {
            glGenRenderbuffers(1, &name);
            _msaaDepth = name;
            glBindRenderbuffer(GL_RENDERBUFFER, _msaaDepth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, depthFormat, _width, _height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttachment, GL_RENDERBUFFER, _msaaDepth);
        }
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    // Runs after the caller's framebuffer is bound again, so a failure leaves that binding intact.
    // The texture stays uncreated, and the next use tries again.
    if (!complete) {
        Debug::LogError("RenderTexture.Create: the device cannot draw into this texture format");
        Destroy();
        return false;
    }
    return true;
}

void RenderTexture::Destroy() {
    // Deleting needs the context that made the names. Otherwise they are only forgotten, as they
    // went with their context.
    const bool live = _generation == RenderSurface::Generation() && RenderSurface::Current();
    if (live) {
        GLuint name;
        if (_framebuffer) name = _framebuffer, glDeleteFramebuffers(1, &name);
        if (_msaaFramebuffer) name = _msaaFramebuffer, glDeleteFramebuffers(1, &name);
        if (_colorTexture) name = _colorTexture, glDeleteTextures(1, &name);
        if (_depthBuffer) name = _depthBuffer, glDeleteRenderbuffers(1, &name);
        if (_msaaColor) name = _msaaColor, glDeleteRenderbuffers(1, &name);
        if (_msaaDepth) name = _msaaDepth, glDeleteRenderbuffers(1, &name);
    }
    _framebuffer = _colorTexture = _depthBuffer = _msaaFramebuffer = _msaaColor = _msaaDepth = 0;
    _needsResolve = false;
}

void RenderTexture::Release() {
    Destroy();
}

// Asking for the framebuffer already counts as drawing: it marks the resolve and the mipmaps as
// out of date. Ask again before drawing after a read, or the next read returns the earlier
// resolve.
unsigned int RenderTexture::DrawFramebuffer() {
    if (!IsCreated() && !Create()) return 0;
    MarkDrawn();
    return _msaaFramebuffer ? _msaaFramebuffer : _framebuffer;
}

unsigned int RenderTexture::ResolveForReading() {
    if (!IsCreated() && !Create()) return 0;
    if (_needsResolve) {
        GLint previousRead = 0, previousDraw = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousDraw);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _msaaFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _framebuffer);
        // Only colour is resolved, not depth. The rectangles are identical because a multisampled
        // source cannot be scaled or shifted in the blit.
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousRead));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previousDraw));
        _needsResolve = false;
    }
    return _framebuffer;
}

// The resolve has to come before the mipmaps, which are built from level 0 of the resolved
// texture. Leaves the texture bound to GL_TEXTURE_2D; returns 0 without a current surface or when
// creation fails.
unsigned int RenderTexture::GetNativeTexture() {
    if (!RenderSurface::Current()) return 0;
    if (!ResolveForReading()) return 0;
    glBindTexture(GL_TEXTURE_2D, _colorTexture);
    if (_mipsDirty && _descriptor.useMipMap) glGenerateMipmap(GL_TEXTURE_2D);
    _mipsDirty = false;
    ApplySamplerState(_descriptor.useMipMap, !(_floatColor && format() == RenderTextureFormat::ARGBFloat) &&
                                                 format() != RenderTextureFormat::Depth);
    return _colorTexture;
}

RenderTexture* RenderTexture::active() {
    return s_active;
}

// Only records the choice; no framebuffer is bound here.
void RenderTexture::SetActive(RenderTexture* texture) {
    s_active = texture;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBuffer,
                                                           RenderTextureFormat format, RenderTextureReadWrite,
                                                           int antiAliasing) {
    return GetTemporary(RenderTextureDescriptor{width, height, format, depthBuffer, antiAliasing, false});
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(const RenderTextureDescriptor& requested) {
    RenderTextureDescriptor descriptor = requested;
    descriptor.width = std::max(1, descriptor.width);
    descriptor.height = std::max(1, descriptor.height);
    descriptor.msaaSamples = ClampSamples(descriptor.msaaSamples);
    Pool& pool = TemporaryPool();
    for (PoolEntry& entry : pool.entries) {
        // A texture whose borrower dropped it without giving it back is free again.
        if (entry.inUse && entry.texture.use_count() == 1) entry.inUse = false;
        // Reuse needs every descriptor field to be equal; a larger texture is not lent for a
        // smaller request. The contents are whatever the last borrower left, while filter and wrap
        // modes are reset.
        if (!entry.inUse && entry.texture->descriptor() == descriptor) {
            entry.inUse = true;
            ++pool.counts.lent;
            entry.lastUsed = pool.frame;
            entry.texture->SetFilterMode(FilterMode::Bilinear);
            entry.texture->SetWrapMode(TextureWrapMode::Clamp);
            return entry.texture;
        }
    }
    PoolEntry entry;
    entry.texture = std::make_shared<RenderTexture>(descriptor);
    entry.texture->SetName("TempBuffer");
    entry.inUse = true;
    entry.lastUsed = pool.frame;
    pool.entries.push_back(entry);
    ++pool.counts.lent;
    return entry.texture;
}

// Returning does not destroy the texture: the pool can lend it again at once, so the borrower must
// stop using it even if it still holds the pointer. A second return is counted under
// returnedUnlent.
void RenderTexture::ReleaseTemporary(const RenderTexture* texture) {
    if (!texture) return;
    Pool& pool = TemporaryPool();
    for (PoolEntry& entry : pool.entries)
        if (entry.texture.get() == texture) {
            if (entry.inUse)
                ++pool.counts.returned;
            else
                ++pool.counts.returnedUnlent;
            entry.inUse = false;
            entry.lastUsed = pool.frame;
            if (s_active == texture) s_active = nullptr;
            return;
        }
}

void RenderTexture::AdvanceTemporaryPool() {
    Pool& pool = TemporaryPool();
    ++pool.frame;
    std::erase_if(pool.entries, [&](const PoolEntry& entry) {
        // A texture a borrower still holds stays, however old. A dropped one ages from the frame
        // it was lent, a returned one from its return: returned in frame 10, it goes when the
        // count reaches 26.
        if (entry.inUse && entry.texture.use_count() > 1) return false;
        return pool.frame - entry.lastUsed > PoolKeepFrames;
    });
}

int RenderTexture::temporaryPoolSize() {
    return static_cast<int>(TemporaryPool().entries.size());
}

TemporaryPoolCounts TemporaryPoolCounts::Now() {
    const Pool& pool = TemporaryPool();
    TemporaryPoolCounts counts = pool.counts;
    // Counted afresh from the entries, unlike the running totals. A texture dropped without a
    // return still counts until GetTemporary comes across it.
    counts.inUse = 0;
    for (const PoolEntry& entry : pool.entries)
        if (entry.inUse) ++counts.inUse;
    return counts;
}

ENGINE_REFLECT_BASES(RenderTexture, "Engine.RenderTexture", BASES(Texture));

} // namespace Engine
