/*
 * Finds the mesh to draw through the MeshFilter, looking the filter up once and keeping it in
 * _filter for later calls.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Reflect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace Engine {

MeshRenderer::MeshRenderer() {
    SetName("MeshRenderer");
}

MeshRenderer::~MeshRenderer() = default;

Mesh* MeshRenderer::GetRenderMesh(Matrix4x4& localToWorld) {
    MeshFilter* filter = _filter.get();
    if (!filter) {
        filter = GetComponent<MeshFilter>();
        if (!filter) return nullptr;
        _filter = filter;
    }
    Mesh* mesh = filter->sharedMesh().get();
    // localToWorld is written only when a mesh is returned; on null it stays as it was.
    if (!mesh) return nullptr;
    localToWorld = transform()->localToWorldMatrix();
    return mesh;
}

ENGINE_REFLECT_BASES(MeshRenderer, "Engine.MeshRenderer", BASES(Renderer));

} // namespace Engine
