#pragma once
// Base of the shapes that take part in physics. A collider belongs to the nearest body on its
// object or above it in the hierarchy (all of a body's colliders move as one compound shape);
// without one it is static. A trigger collider does not push anything back; it reports what
// enters, stays in and leaves it through OnTriggerEnter/Stay/Exit.
#include "engine/core/Component.h"
#include "engine/core/ReflectAccess.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicMaterial.h"

namespace Engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderState;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool value);

    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    // World-space box around the collider; empty (at the object's position) while it is not part of
    // the simulation.
    Bounds bounds() const;
    // The point on the collider nearest to position; position itself when it is inside.
    Vector3 ClosestPoint(const Vector3& position) const;
    // The point of bounds() nearest to position.
    Vector3 ClosestPointOnBounds(const Vector3& position) const;

    const PhysicMaterial& material() const { return _material; }
    void SetMaterial(const PhysicMaterial& value);

protected:
    Collider();
    bool ReceivesFrameCallbacks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Rebuilds the collider's shape after a subclass changed its geometry.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    ENGINE_REFLECT_ACCESS(Collider);
    bool _isTrigger = false;
    PhysicMaterial _material;
    PhysicsWorld* _world = nullptr;
    ColliderState* _state = nullptr;
};

} // namespace Engine
