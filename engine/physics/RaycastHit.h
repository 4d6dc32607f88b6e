#pragma once
// What a ray or a shape cast hit. The collider and body are weak handles: a hit kept across frames
// reads null once they are destroyed.
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

class RaycastHit {
public:
    // Where the ray (or the cast shape) touched the collider, in world space.
    const Vector3& point() const { return _point; }
    void SetPoint(const Vector3& value) { _point = value; }
    // The surface normal there, unit length, facing the query.
    const Vector3& normal() const { return _normal; }
    void SetNormal(const Vector3& value) { _normal = value; }
    // From the query's origin to the hit along its direction.
    float distance() const { return _distance; }
    void SetDistance(float value) { _distance = value; }

    Collider* collider() const { return _collider.get(); }
    Rigidbody* rigidbody() const { return _rigidbody.get(); }
    // The body's transform when the collider belongs to a body, else the collider's.
    Transform* transform() const;
    // The hit triangle of a mesh collider (index into its triangle list / 3), -1 for other shapes.
    int triangleIndex() const { return _triangleIndex; }
    // Texture coordinates at the hit, interpolated across the hit triangle of a mesh collider, named
    // after the mesh's channels: textureCoord from uv (0), textureCoord2 from uv2 (1), textureCoord3
    // from uv3 (2). Zero for other shapes and for meshes without that channel.
    const Vector2& textureCoord() const { return _textureCoord[0]; }
    const Vector2& textureCoord2() const { return _textureCoord[1]; }
    const Vector2& textureCoord3() const { return _textureCoord[2]; }

private:
    friend class PhysicsWorld;
    Vector3 _point;
    Vector3 _normal;
    float _distance = 0.0f;
    Ref<Collider> _collider;
    Ref<Rigidbody> _rigidbody;
    int _triangleIndex = -1;
    Vector2 _textureCoord[3];
};

} // namespace Engine
