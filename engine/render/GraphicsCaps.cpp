/*
 * Asks the GL context for its limits and extensions and keeps the answers until RenderSurface
 * reports another generation. Without a surface it makes no GL calls and returns a separate set of
 * defaults.
 */
#include "engine/render/GraphicsCaps.h"

#include "engine/render/RenderSurface.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <cstring>

// From GL_EXT_texture_filter_anisotropic.
#ifndef GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT 0x84FF
#endif

namespace Engine {
namespace {

// Compares whole names, one indexed entry at a time, so a longer name with the same beginning does
// not match.
bool HasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (ext && std::strcmp(ext, name) == 0) return true;
    }
    return false;
}

} // namespace

const GraphicsCaps& GraphicsCaps::Current() {
    static GraphicsCaps caps;
    static std::uint32_t generation = 0;
    if (!RenderSurface::Current()) {
        static const GraphicsCaps none;
        return none;
    }
    if (generation != RenderSurface::Generation()) {
        generation = RenderSurface::Generation();
        // Resetting first keeps values of the former context, such as its anisotropy, from
        // surviving where the new one lacks the extension.
        caps = GraphicsCaps{};
        glGetIntegerv(GL_MAX_SAMPLES, &caps.maxSamples);
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &caps.maxTextureSize);
        caps.floatRenderTargets = HasExtension("GL_EXT_color_buffer_float");
        // The full float extension also makes 16-bit float formats renderable.
        caps.halfRenderTargets = caps.floatRenderTargets || HasExtension("GL_EXT_color_buffer_half_float");
        if (HasExtension("GL_EXT_texture_filter_anisotropic"))
            glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &caps.maxAnisotropy);
        if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) caps.renderer = name;
    }
    return caps;
}

} // namespace Engine
