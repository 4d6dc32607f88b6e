#pragma once
// A sphere; with a non-uniform scale the largest axis scale sizes it.
#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider final : public Collider {
public:
    SphereCollider() { SetName("SphereCollider"); }

    const Vector3& center() const { return _center; }
    void SetCenter(const Vector3& value);
    float radius() const { return _radius; }
    void SetRadius(float value);

private:
    ENGINE_REFLECT_ACCESS(SphereCollider);
    Vector3 _center{0.0f, 0.0f, 0.0f};
    float _radius = 0.5f;
};

} // namespace Engine
