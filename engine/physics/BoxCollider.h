#pragma once
// A box, centred on `center` in the object's local space, scaled with the object.
#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
public:
    BoxCollider() { SetName("BoxCollider"); }

    const Vector3& center() const { return _center; }
    void SetCenter(const Vector3& value);
    // Full edge lengths before the object's scale; negative lengths count as positive.
    const Vector3& size() const { return _size; }
    void SetSize(const Vector3& value);

private:
    ENGINE_REFLECT_ACCESS(BoxCollider);
    Vector3 _center{0.0f, 0.0f, 0.0f};
    Vector3 _size{1.0f, 1.0f, 1.0f};
};

} // namespace Engine
