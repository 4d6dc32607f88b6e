/*
 * Holds one mesh pointer and a flag saying whether that mesh counts as the filter's own:
 * SetSharedMesh clears it, SetMesh sets it, and mesh() copies only when it is clear.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/Reflect.h"
#include "engine/render/RenderResourceTraits.h"

#include "engine/render/Mesh.h"

namespace Engine {

MeshFilter::MeshFilter() {
    SetName("MeshFilter");
}

MeshFilter::~MeshFilter() = default;

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> value) {
    _mesh = std::move(value);
    _ownMesh = false;
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (_mesh && !_ownMesh) {
        auto copy = std::make_shared<Mesh>(*_mesh);
        copy->SetName(_mesh->name() + " Instance");
        _mesh = std::move(copy);
        _ownMesh = true;
    }
    // With no mesh set, the caller still gets one to fill, already marked as owned.
    if (!_mesh) {
        _mesh = std::make_shared<Mesh>();
        _ownMesh = true;
    }
    return _mesh;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> value) {
    _mesh = std::move(value);
    _ownMesh = true;
}

ENGINE_REFLECT_BASES(MeshFilter, "Engine.MeshFilter", BASES(Component), SERIALIZED_FIELD(_mesh));

} // namespace Engine
