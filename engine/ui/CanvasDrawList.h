#pragma once
// What one canvas draws in a frame: its graphics' vertices in the canvas's own space, triangles, and
// the runs of triangles that share material, texture, clipping and stencil (one draw call each).
// Gathered after the frame's UI update and drawn by the UI renderer; buffers keep their capacity, so
// a frame in which nothing changed allocates nothing.
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Material;
class Texture;

struct UIDrawVertex {
    Vector3 position; // in the canvas's space
    Color32 color;
    Vector2 uv0;
    Vector2 uv1;
};

// How a run uses the stencil buffer: masks write one level deeper where they draw, their contents
// draw only where that level is reached, and the mask takes its level back after its contents.
enum class UIStencilMode : std::uint8_t { None, Mask, Inside, Unmask };

struct UIDrawBatch {
    std::shared_ptr<Material> material;
    std::shared_ptr<Texture> texture;
    int indexStart = 0;
    int indexCount = 0;
    Rect clipRect;
    bool clipping = false;
    UIStencilMode stencil = UIStencilMode::None;
    int stencilLevel = 0; // the level drawn on (Mask, Inside) or taken back (Unmask)
    bool colorWrite = true;
};

// The GPU copy of a draw list, made and refreshed by the UI renderer when the list changes.
struct UIDrawBuffers {
    UIDrawBuffers() = default;
    UIDrawBuffers(const UIDrawBuffers&) = delete;
    UIDrawBuffers& operator=(const UIDrawBuffers&) = delete;
    ~UIDrawBuffers();
    unsigned int vao = 0;
    unsigned int vbo = 0;
    unsigned int ibo = 0;
    std::uint32_t generation = 0;
    std::size_t vertexCapacity = 0;
    std::size_t indexCapacity = 0;
    std::uint64_t uploaded = 0; // the list version the buffers hold
    std::uint64_t uploadedGather = 0; // the gather of the list they hold
};

struct CanvasDrawList {
    std::vector<UIDrawVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UIDrawBatch> batches;
    Matrix4x4 canvasToWorld;
    // Counts the changes of the list; its GPU copy is refilled only when it moves on.
    std::uint64_t version = 0;
    // Counts the times the list was gathered in full. Between gathers only the runs of graphics that
    // draw in runs of their own change: their vertices and indices follow the gathered ones (from
    // `gatheredVertices` and `gatheredIndices` on), so only that tail goes to the GPU again.
    std::uint64_t gathers = 0;
    std::size_t gatheredVertices = 0;
    std::size_t gatheredIndices = 0;
    mutable UIDrawBuffers gpu;

    void Clear() {
        vertices.clear();
        indices.clear();
        for (UIDrawBatch& b : batches) b.material.reset(), b.texture.reset();
        batches.clear();
    }
};

} // namespace Engine
