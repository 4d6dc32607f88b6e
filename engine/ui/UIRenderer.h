#pragma once
// Draws canvas draw lists with OpenGL ES: each list keeps its own vertex buffers, refilled only when
// the list was gathered anew; one draw call per run, the run's clipping and stencil state applied
// around it. Owned by the UI system; GPU objects are remade after a context change.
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
    ShaderPropertySheet _batchValues;
    int _drawCalls = 0;
};

} // namespace Engine
