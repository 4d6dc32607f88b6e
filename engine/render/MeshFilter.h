#pragma once
// Holds the mesh a MeshRenderer on the same object draws. mesh() gives the object its own copy of
// the shared mesh the first time it is asked.
#include "engine/core/Component.h"
#include "engine/core/ReflectAccess.h"

#include <memory>

namespace Engine {

class Mesh;

class MeshFilter final : public Component {
public:
    MeshFilter();
    ~MeshFilter() override;

    const std::shared_ptr<Mesh>& sharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> value);
    std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> value);

protected:
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    ENGINE_REFLECT_ACCESS(MeshFilter);
    std::shared_ptr<Mesh> _mesh;
    bool _ownMesh = false;
};

} // namespace Engine
