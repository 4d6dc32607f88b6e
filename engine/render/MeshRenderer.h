#pragma once
// Draws the mesh of the MeshFilter on the same object, placed by the object's transform.
#include "engine/render/Renderer.h"

namespace Engine {

class MeshFilter;

class MeshRenderer final : public Renderer {
public:
    MeshRenderer();
    ~MeshRenderer() override;

    Mesh* GetRenderMesh(Matrix4x4& localToWorld) override;

private:
    Ref<MeshFilter> _filter;
};

} // namespace Engine
