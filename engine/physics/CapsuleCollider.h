#pragma once
// A capsule along one local axis (`direction` 0 = X, 1 = Y, 2 = Z); `height` is its full length
// including the two half-sphere ends, never less than twice the radius.
#include "engine/physics/Collider.h"

namespace Engine {

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() { SetName("CapsuleCollider"); }

    const Vector3& center() const { return _center; }
    void SetCenter(const Vector3& value);
    float radius() const { return _radius; }
    void SetRadius(float value);
    float height() const { return _height; }
    void SetHeight(float value);
    int direction() const { return _direction; }
    void SetDirection(int value);

private:
    ENGINE_REFLECT_ACCESS(CapsuleCollider);
    Vector3 _center{0.0f, 0.0f, 0.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

} // namespace Engine
