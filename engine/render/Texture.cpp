/*
 * Translates filter and wrap settings into GL sampling parameters, and counts live textures and
 * deletes GL names for the derived kinds. The setters make no GL calls; they raise _samplerDirty,
 * which ApplySamplerState acts on once a derived class has bound its texture. The quality
 * settings' change count is remembered as well, so a new quality level gets through even when no
 * setter was called.
 */
#include "engine/render/Texture.h"

#include "engine/core/Reflect.h"

#include "engine/render/GraphicsCaps.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSurface.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <atomic>

// From GL_EXT_texture_filter_anisotropic.
#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#endif

namespace Engine {
namespace {

GLint WrapToGl(TextureWrapMode mode) {
    switch (mode) {
    case TextureWrapMode::Repeat:
        return GL_REPEAT;
    case TextureWrapMode::Clamp:
        return GL_CLAMP_TO_EDGE;
    case TextureWrapMode::Mirror:
        return GL_MIRRORED_REPEAT;
    // OpenGL ES 3.0 has no mirror-once mode in its core, so this goes on mirroring past the first
    // reflection.
    case TextureWrapMode::MirrorOnce:
        return GL_MIRRORED_REPEAT;
    }
    return GL_REPEAT;
}

} // namespace

namespace {
// Atomic because textures may be created and released on loading threads as well as on the main
// one.
std::atomic<int> liveTextures{0};
} // namespace

Texture::Texture() { ++liveTextures; }

Texture::~Texture() { --liveTextures; }

int Texture::liveCount() { return liveTextures.load(); }

Vector2 Texture::texelSize() const {
    return {_width > 0 ? 1.0f / static_cast<float>(_width) : 0.0f,
            _height > 0 ? 1.0f / static_cast<float>(_height) : 0.0f};
}

void Texture::SetFilterMode(FilterMode value) {
    _filterMode = value;
    _samplerDirty = true;
}

void Texture::SetWrapMode(TextureWrapMode value) {
    _wrapModeU = _wrapModeV = value;
    _samplerDirty = true;
}

void Texture::SetWrapModeU(TextureWrapMode value) {
    _wrapModeU = value;
    _samplerDirty = true;
}

void Texture::SetWrapModeV(TextureWrapMode value) {
    _wrapModeV = value;
    _samplerDirty = true;
}

bool Texture::SamplerQualityChanged() const {
    return _samplerQuality != QualitySettings::changeCount();
}

// Raising the flag gets past the early return below, and the remembered arguments spare the caller
// from working them out again.
void Texture::ReapplySamplerState() {
    _samplerDirty = true;
    ApplySamplerState(_samplerMipmaps, _samplerFilterable);
}

void Texture::ApplySamplerState(bool hasMipmaps, bool filterable) {
    if (!_samplerDirty && !SamplerQualityChanged()) return;
    _samplerDirty = false;
    _samplerMipmaps = hasMipmaps;
    _samplerFilterable = filterable;
    _samplerQuality = QualitySettings::changeCount();
    const QualityLevel& quality = QualitySettings::current();
    // Nearest is the base case because a format that can't be filtered would be incomplete under a
    // linear filter and sample as black. Bilinear with mipmaps blends within one level, and
    // Trilinear blends between levels if the quality level allows it.
    GLint minFilter = GL_NEAREST;
    GLint magFilter = GL_NEAREST;
    const bool filtered = filterable && _filterMode != FilterMode::Point;
    if (filtered) {
        magFilter = GL_LINEAR;
        minFilter = !hasMipmaps ? GL_LINEAR
                    : _filterMode == FilterMode::Trilinear && quality.trilinearFiltering
                        ? GL_LINEAR_MIPMAP_LINEAR
                        : GL_LINEAR_MIPMAP_NEAREST;
    } else if (hasMipmaps) {
        minFilter = GL_NEAREST_MIPMAP_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    const float maxAnisotropy = GraphicsCaps::Current().maxAnisotropy;
    if (maxAnisotropy > 1.0f) {
        // The value 1 is written too, to undo a higher one set earlier. A quality of 16 on a
        // device that allows 8 ends as 8.
        const float anisotropy =
            filtered && hasMipmaps ? static_cast<float>(std::max(1, quality.anisotropicFiltering)) : 1.0f;
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(anisotropy, maxAnisotropy));
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapToGl(_wrapModeU));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapToGl(_wrapModeV));
}

// GL names are reused between contexts, so after a context loss the same number may belong to
// another texture; the generation check keeps that one from being deleted. The name is zeroed
// either way, which makes a second call harmless.
void Texture::DeleteNativeTexture(unsigned int& texture, std::uint32_t generation) {
    if (texture != 0 && generation == RenderSurface::Generation() && RenderSurface::Current()) {
        GLuint name = texture;
        glDeleteTextures(1, &name);
    }
    texture = 0;
}

ENGINE_REFLECT(Texture, "Engine.Texture");

} // namespace Engine
