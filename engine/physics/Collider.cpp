/*
 * Connects a collider to a physics world and answers bounds and closest-point queries. Enabling
 * hands it to the current scene's world; the setters store their value and notify that world only
 * while both _world and _state are set. The queries flush the world first, then combine the
 * collider's shape with its simulated transform, and return a simple fallback when no shape is
 * placed.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <cmath>

namespace Engine {

namespace {

// Projects p onto the line and clamps to the ends; t stays 0 when a and b coincide, avoiding a
// division by zero.
btVector3 ClosestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
    const btVector3 ab = b - a;
    const btScalar len2 = ab.length2();
    const btScalar t = len2 > 0 ? btClamped((p - a).dot(ab) / len2, btScalar(0), btScalar(1)) : btScalar(0);
    return a + ab * t;
}

// Nearest point of triangle abc to p.
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    // vc, vb and va are the unnormalised weights of c, b and a; one that is not positive puts p
    // beyond the opposite edge. For a=(0,0,0), b=(4,0,0), c=(0,4,0), p=(1,1,5) they are 64, 64 and
    // 128, giving (1,1,0).
    const btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const btScalar denom = btScalar(1) / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

} // namespace

ENGINE_REFLECT_BASES(Collider, "Engine.Collider", BASES(Component), SERIALIZED_FIELD(_isTrigger),
                     SERIALIZED_FIELD(_material));

Collider::Collider() {
    SetName("Collider");
}
Collider::~Collider() = default;

void Collider::OnEnable() {
    PhysicsScene::Current().world().AddCollider(*this);
}

void Collider::OnDisable() {
    if (_world && _state) _world->RemoveCollider(*this);
}

// Needs only _world, so the world also hears of a collider that has no _state.
void Collider::OnDestroy() {
    if (_world) _world->ColliderDestroyed(*this);
}

void Collider::SetIsTrigger(bool value) {
    if (_isTrigger == value) return;
    _isTrigger = value;
    if (_world && _state) _world->ColliderTriggerChanged(*this);
}

void Collider::SetMaterial(const PhysicMaterial& value) {
    _material = value;
    if (_world && _state) _world->ColliderMaterialChanged(*this);
}

void Collider::ShapeChanged() {
    if (_world && _state) _world->ColliderShapeChanged(*this);
}

// A registered collider reports the body the world recorded for it; otherwise the nearest active
// Rigidbody is searched for, starting at its own object and going up the parents.
Rigidbody* Collider::attachedRigidbody() const {
    if (_state) {
        const BodyState* body = _state->body;
        return body && body->handle && body->handle->object ? body->rigidbody : nullptr;
    }
    for (const Transform* t = transform(); t; t = t->parent())
        if (Rigidbody* body = t->gameObject()->GetComponent<Rigidbody>(); body && body->isActiveAndEnabled())
            return body;
    return nullptr;
}

// Without a placed shape this is a zero-sized box at the transform's position.
Bounds Collider::bounds() const {
    if (!_state || !_state->shape || _state->placement == Placement::None)
        return Bounds(transform()->position(), Vector3::zero());
    if (_world) _world->Flush();
    btVector3 lo, hi;
    _state->shape->getAabb(_world->SimulatedTransform(*_state), lo, hi);
    Bounds b;
    b.SetMinMax(ToVector3(lo), ToVector3(hi));
    return b;
}

Vector3 Collider::ClosestPointOnBounds(const Vector3& position) const {
    return bounds().ClosestPoint(position);
}

// Works in the shape's local space where it can; a solid shape returns a point inside it
// unchanged.
Vector3 Collider::ClosestPoint(const Vector3& position) const {
    if (!_state || !_state->shape || _state->placement == Placement::None || !IsFinite(position))
        return position;
    _world->Flush();
    const btTransform world = _world->SimulatedTransform(*_state);
    const btVector3 p = ToBt(position);
    const btVector3 local = world.invXform(p);
    const btCollisionShape* shape = _state->shape.get();
    switch (_state->kind) {
    case ColliderKind::Box: {
        // Clamping each component suffices: with half extents (1,1,1), local (3,0.5,0) becomes
        // (1,0.5,0).
        const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        btVector3 q = local;
        q.setMax(-half);
        q.setMin(half);
        return ToVector3(world * q);
    }
    case ColliderKind::Sphere: {
        const btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
        const btScalar len = local.length();
        // Past this test len is above zero, so the division below is valid.
        if (len <= r) return position;
        return ToVector3(world * (local * (r / len)));
    }
    case ColliderKind::Capsule: {
        const auto* capsule = static_cast<const btCapsuleShape*>(shape);
        btVector3 axis(0, 0, 0);
        // Bullet's half height leaves out the round ends. With half height and radius 0.5 on Y,
        // local (0,3,0) has core point (0,0.5,0) and result (0,1,0).
        axis[capsule->getUpAxis()] = capsule->getHalfHeight();
        const btVector3 core = ClosestOnSegment(local, -axis, axis);
        const btVector3 d = local - core;
        const btScalar r = capsule->getRadius();
        if (d.length() <= r) return position;
        return ToVector3(world * (core + d * (r / d.length())));
    }
    case ColliderKind::ConvexMesh: {
        // The query point becomes a sphere of radius zero, so GJK can measure its distance to the
        // hull.
        btSphereShape point(0);
        btVoronoiSimplexSolver simplex;
        btGjkPairDetector gjk(static_cast<const btConvexShape*>(shape), &point, &simplex, nullptr);
        btGjkPairDetector::ClosestPointInput input;
        input.m_transformA = world;
        input.m_transformB = btTransform(btQuaternion::getIdentity(), p);
        btPointCollector result;
        gjk.getClosestPoints(input, result, nullptr);
        if (!result.m_hasResult || result.m_distance <= 0) return position;
        // The reported point and normal belong to the second shape, the query point; moving along
        // the normal by the distance reaches the hull.
        return ToVector3(result.m_pointInWorld + result.m_normalOnBInWorld * result.m_distance);
    }
    case ColliderKind::Mesh: {
        const PhysicsMeshData& mesh = *_state->mesh;
        const btVector3 s = ToBt(_state->meshScale);
        // Tests every triangle, so the cost grows with the mesh. Vertices are scaled here because
        // the world transform carries no scale. A mesh has no inside: a point within it still
        // moves to the surface.
        btVector3 best = local;
        btScalar bestDistance = BT_LARGE_FLOAT;
        for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
            const btVector3 a = ToBt(mesh.vertices[static_cast<size_t>(mesh.triangles[i])]) * s;
            const btVector3 b = ToBt(mesh.vertices[static_cast<size_t>(mesh.triangles[i + 1])]) * s;
            const btVector3 c = ToBt(mesh.vertices[static_cast<size_t>(mesh.triangles[i + 2])]) * s;
            const btVector3 q = ClosestOnTriangle(local, a, b, c);
            if (btScalar d = (q - local).length2(); d < bestDistance) {
                bestDistance = d;
                best = q;
            }
        }
        return ToVector3(world * best);
    }
    case ColliderKind::Wheel:
        break;
    }
    return position;
}

} // namespace Engine
