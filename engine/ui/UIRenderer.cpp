/*
 * Draws a canvas's batch list with OpenGL ES. Draw makes the list's buffers if the context has
 * none, uploads vertices and indices only when the list's version changed, then walks the batches
 * in order, setting material, clipping, depth and stencil state for each. Batch order matters:
 * nested masks count up and down in the stencil buffer, and later batches test against the count.
 * The GPU objects live with the list, tied to the context generation that made them.
 */
#include "engine/ui/UIRenderer.h"

#include "engine/render/GraphicsState.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/Graphic.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

namespace Engine {
namespace {
struct Ids {
    int matrix = Shader::PropertyToID("_UIMatrix");
    int clipRect = Shader::PropertyToID("_ClipRect");
    int useClipRect = Shader::PropertyToID("_UseClipRect");
    int mainTex = Shader::PropertyToID("_MainTex");
};
const Ids& Id() {
    static const Ids ids;
    return ids;
}
} // namespace

// Names are deleted only in the context generation that made them. In a later one the same numbers
// may belong to other objects, and without a current context no GL call may be made.
UIDrawBuffers::~UIDrawBuffers() {
    if (generation == RenderSurface::Generation() && RenderSurface::Current()) {
        if (vao) glDeleteVertexArrays(1, &vao);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (ibo) glDeleteBuffers(1, &ibo);
    }
}

UIRenderer::UIRenderer() = default;

UIRenderer::~UIRenderer() = default;

namespace {

// The list's vertex array, made on first use and after a context change.
bool EnsureBuffers(UIDrawBuffers& b) {
    if (!RenderSurface::Current()) return false;
    if (b.vao && b.generation == RenderSurface::Generation()) return true;
    // A new context: objects of the old one went with it.
    b.generation = RenderSurface::Generation();
    b.vertexCapacity = b.indexCapacity = 0;
    // Zero rules out a tail-only upload in Draw, since the new buffers hold no gathered part yet.
    b.uploaded = 0;
    b.uploadedGather = 0;
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glGenBuffers(1, &b.ibo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    // The vertex array remembers this index buffer binding, so Draw only has to bind the vertex
    // array before it uploads indices or draws.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    const GLsizei stride = sizeof(UIDrawVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UIDrawVertex, position)));
    glEnableVertexAttribArray(3);
    // Normalised: a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UIDrawVertex, color)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UIDrawVertex, uv0)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UIDrawVertex, uv1)));
    // With its array disabled, an attribute takes the constant value that Draw sets with
    // glVertexAttrib4f.
    for (GLuint unused : {1u, 2u, 6u})
        glDisableVertexAttribArray(unused);
    return true;
}

} // namespace

void UIRenderer::Draw(const CanvasDrawList& list, const Matrix4x4& viewProjection, bool depthTest) {
    UIDrawBuffers& gpu = list.gpu;
    if (list.batches.empty() || list.indices.empty() || !EnsureBuffers(gpu)) return;
    glBindVertexArray(gpu.vao);
    if (gpu.uploaded != list.version) {
        // Only a changed list goes to the GPU again; an unchanged canvas draws what it holds. When the
        // buffers hold the same gather, only the refreshed tail after the gathered part is sent.
        const bool sameGather = gpu.uploaded != 0 && gpu.uploadedGather == list.gathers;
        gpu.uploaded = list.version;
        gpu.uploadedGather = list.gathers;
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        std::size_t firstVertex = sameGather ? std::min(list.gatheredVertices, list.vertices.size()) : 0;
        const std::size_t vertexBytes = list.vertices.size() * sizeof(UIDrawVertex);
        // Growing by half leaves room for later changes: 1000 bytes reserve 1500, so the buffer is
        // not reallocated until the list passes 1500. Reallocating discards the old contents, so
        // the upload then starts at vertex 0 even when the gather is the same.
        if (vertexBytes > gpu.vertexCapacity) {
            gpu.vertexCapacity = vertexBytes * 3 / 2;
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu.vertexCapacity), nullptr,
                         GL_DYNAMIC_DRAW);
            firstVertex = 0;
        }
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(firstVertex * sizeof(UIDrawVertex)),
                        static_cast<GLsizeiptr>(vertexBytes - firstVertex * sizeof(UIDrawVertex)),
                        list.vertices.data() + firstVertex);
        // Indices follow the same rule with their own capacity, so one buffer may be sent whole
        // while the other gets only its tail.
        std::size_t firstIndex = sameGather ? std::min(list.gatheredIndices, list.indices.size()) : 0;
        const std::size_t indexBytes = list.indices.size() * sizeof(std::uint32_t);
        if (indexBytes > gpu.indexCapacity) {
            gpu.indexCapacity = indexBytes * 3 / 2;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu.indexCapacity), nullptr,
                         GL_DYNAMIC_DRAW);
            firstIndex = 0;
        }
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(firstIndex * sizeof(std::uint32_t)),
                        static_cast<GLsizeiptr>(indexBytes - firstIndex * sizeof(std::uint32_t)),
                        list.indices.data() + firstIndex);
    }
    // The fixed channels the UI shaders read but the buffer does not hold.
    glVertexAttrib4f(1, 0, 0, -1, 0);
    // These constants are context state, not part of the vertex array, so they are set on every
    // Draw.
    glVertexAttrib4f(2, 1, 0, 0, -1);
    glVertexAttrib4f(6, 0, 0, 0, 0);

    const Ids& id = Id();
    // One matrix serves the whole list; the clip, texture and flag values below are overwritten
    // for each batch.
    _batchValues.SetMatrix(id.matrix, viewProjection * list.canvasToWorld);
    bool stencilCleared = false;
    for (const UIDrawBatch& batch : list.batches) {
        if (batch.indexCount <= 0) continue;
        Material* material = batch.material ? batch.material.get() : Graphic::defaultGraphicMaterial().get();
        Shader* shader = material->shader().get();
        if (!shader || shader->passCount() == 0) continue;
        ShaderProgram* program = shader->GetProgram(0, material->keywordMask());
        if (!program) continue;
        program->Use();
        _batchValues.SetVector(id.clipRect, {batch.clipRect.xMin(), batch.clipRect.yMin(), batch.clipRect.xMax(),
                                             batch.clipRect.yMax()});
        _batchValues.SetFloat(id.useClipRect, batch.clipping ? 1.0f : 0.0f);
        _batchValues.SetTexture(id.mainTex, batch.texture);
        program->ApplyProperties(&_batchValues, &material->values(), shader->defaults(), Shader::globals());
        GraphicsState::ApplyPass(shader->pass(0), false);
        // Depth and colour state come after ApplyPass, so the values here hold for the draw
        // whatever the pass set. UI tests depth at most and does not write it.
        glDepthMask(GL_FALSE);
        if (depthTest) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        const GLboolean color = batch.colorWrite ? GL_TRUE : GL_FALSE;
        // A mask with colour writing off still marks the stencil buffer.
        glColorMask(color, color, color, color);
        switch (batch.stencil) {
        case UIStencilMode::None: glDisable(GL_STENCIL_TEST); break;
        case UIStencilMode::Mask:
            // The stencil is cleared once per Draw, at the first mask, so lists without masks skip
            // the cost. The write mask is opened first because glClear obeys it.
            if (!stencilCleared) {
                glStencilMask(0xFF);
                glClearStencil(0);
                glClear(GL_STENCIL_BUFFER_BIT);
                stencilCleared = true;
            }
            glEnable(GL_STENCIL_TEST);
            glStencilMask(0xFF);
            // A level 1 mask passes where the stencil is 0 and raises it to 1; a level 2 mask
            // inside it passes only where it is 1 and raises it to 2. Nested masks therefore
            // intersect.
            glStencilFunc(GL_EQUAL, batch.stencilLevel - 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
            break;
        case UIStencilMode::Inside:
            glEnable(GL_STENCIL_TEST);
            // Content only tests the count; a zero write mask keeps it unchanged for the siblings
            // that follow.
            glStencilMask(0x00);
            glStencilFunc(GL_EQUAL, batch.stencilLevel, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            break;
        case UIStencilMode::Unmask:
            glEnable(GL_STENCIL_TEST);
            glStencilMask(0xFF);
            // Drawing the mask's shape again takes its level off: 2 goes back to 1, so the outer
            // mask's remaining content passes there again.
            glStencilFunc(GL_EQUAL, batch.stencilLevel, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
            break;
        }
        // The offset is in bytes: an indexStart of 6 becomes 24.
        glDrawElements(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(batch.indexStart) * sizeof(std::uint32_t)));
        // Counts batches really drawn, not those skipped above, and adds up over successive Draw
        // calls.
        ++_drawCalls;
    }
    // Write masks also limit glClear, so they are opened again for whatever clears or draws next.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

} // namespace Engine
