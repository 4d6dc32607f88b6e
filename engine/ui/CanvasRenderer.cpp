/*
 * Stores the geometry, material and texture a graphic hands over, and raises the version each time
 * so the canvas can tell its cached batches are stale.
 */
#include "engine/ui/CanvasRenderer.h"

#include "engine/core/Reflect.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/VertexHelper.h"

namespace Engine {

void CanvasRenderer::SetMesh(const VertexHelper& helper) {
    // Copied into storage that keeps its capacity, so a mesh that fits allocates no vertex memory.
    _vertices.assign(helper.vertices().begin(), helper.vertices().end());
    _indices.assign(helper.indices().begin(), helper.indices().end());
    ++_version;
}

void CanvasRenderer::Clear() {
    _vertices.clear();
    _indices.clear();
    ++_version;
}

void CanvasRenderer::SetMaterial(std::shared_ptr<Material> material, std::shared_ptr<Texture> texture) {
    _material = std::move(material);
    _texture = std::move(texture);
    ++_version;
}

ENGINE_REFLECT_BASES(CanvasRenderer, "Engine.CanvasRenderer", BASES(Component), SERIALIZED_FIELD(_cullTransparentMesh));

} // namespace Engine
