/*
 * Draws a texture over a whole render target or the screen, one full-screen triangle per shader
 * pass. Blit binds the target, puts the source into a shared override sheet as "_MainTex", draws
 * the passes and empties the sheet again. It leaves the target's framebuffer and viewport bound,
 * and needs a current RenderSurface, without which it does nothing.
 */
#include "engine/render/Graphics.h"

#include "engine/core/World.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/GraphicsState.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldRenderer.h"

#include <GLES3/gl3.h>

namespace Engine {
namespace {

int MainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

// One sheet serves every blit, so its texture entry is valid only while a call runs.
ShaderPropertySheet& BlitOverrides() {
    static ShaderPropertySheet sheet;
    return sheet;
}

// A non-owning handle for the blit source: the caller keeps the texture alive for the call.
std::shared_ptr<Texture> Borrow(Texture* texture) {
    // The aliasing constructor with an empty owner makes a pointer that counts no references, so
    // dropping it never deletes the texture.
    return std::shared_ptr<Texture>(std::shared_ptr<Texture>(), texture);
}

} // namespace

void Graphics::Blit(Texture* source, RenderTexture* destination) {
    Blit(source, destination, nullptr, -1);
}

void Graphics::Blit(Texture* source, RenderTexture* destination, Material* material, int pass) {
    RenderSurface* surface = RenderSurface::Current();
    if (!surface) return;
    Shader* shader = material ? material->shader().get() : BuiltinShaders::Blit().get();
    const ShaderPropertySheet* values = material ? &material->values() : nullptr;
    const std::uint32_t keywords = material ? material->keywordMask() : 0;

    if (destination) {
        const unsigned int framebuffer = destination->DrawFramebuffer();
        // Leaves before any binding or the active texture has changed.
        if (!framebuffer) return;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, destination->width(), destination->height());
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, surface->framebuffer());
        const Rect r = World::HasCurrent() ? WorldRenderer::Current().screenBlitRect()
                                           : Rect{0, 0, static_cast<float>(Screen::width()),
                                                  static_cast<float>(Screen::height())};
        glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width),
                   static_cast<GLsizei>(r.height));
    }
    RenderTexture::SetActive(destination);
    // Sampling the destination while drawing into it has no defined result: the pass reads nothing.
    ShaderPropertySheet& overrides = BlitOverrides();
    overrides.SetTexture(MainTexId(), source != destination ? Borrow(source) : nullptr);

    Mesh& triangle = GraphicsState::FullScreenTriangle();
    // For a shader with three passes, -1 draws 0, 1 and 2, while 1 draws just pass 1.
    const int first = pass < 0 ? 0 : pass;
    const int last = pass < 0 ? shader->passCount() - 1 : pass;
    for (int p = first; p <= last; ++p) {
        ShaderProgram* program = shader->GetProgram(p, keywords);
        // A pass without a program is skipped and the later ones still draw.
        if (!program) continue;
        program->Use();
        program->ApplyProperties(nullptr, values, shader->defaults(), Shader::globals(), &overrides);
        GraphicsState::ApplyFullScreenPass(shader->pass(p));
        if (!triangle.Bind()) break;
        triangle.DrawSubMesh(0);
    }
    // The sheet outlives the call and does not own the texture, so leaving the entry would keep a
    // pointer that may dangle.
    overrides.SetTexture(MainTexId(), nullptr);
    glBindVertexArray(0);
}

} // namespace Engine
