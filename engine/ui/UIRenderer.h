#pragma once
// Draws canvas draw lists with OpenGL ES: one vertex buffer refilled per canvas, one draw call per
// run, the run's clipping and stencil state applied around it. Owned by the UI system; GPU objects
// are remade after a context change.
#include "engine/math/Matrix4x4.h"
#include "engine/render/ShaderPropertySheet.h"

#include <cstdint>

namespace Engine {

struct CanvasDrawList;

class UIRenderer {
public:
    UIRenderer();
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // Draws into the bound framebuffer; `depthTest` keeps camera canvases behind nearer scene objects.
    void Draw(const CanvasDrawList& list, const Matrix4x4& viewProjection, bool depthTest);

    // Draw calls issued since the last ResetStats (tests and benchmarks read it).
    int drawCalls() const { return _drawCalls; }
    void ResetStats() { _drawCalls = 0; }

private:
    bool EnsureBuffers();
    void Release();

    unsigned int _vao = 0;
    unsigned int _vbo = 0;
    unsigned int _ibo = 0;
    std::uint32_t _generation = 0;
    std::size_t _vertexCapacity = 0;
    std::size_t _indexCapacity = 0;
    ShaderPropertySheet _batchValues;
    int _drawCalls = 0;
};

} // namespace Engine
