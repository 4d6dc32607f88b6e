// Scene queries of PhysicsWorld: rays, shape casts and overlaps with layer masks and the trigger
// rule, resolved down to single colliders inside compound bodies.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Masking with 31 keeps the shift below 32, which the language requires for a 32-bit value: layer
// 33 gives bit 1 and layer -1 gives bit 31.
uint32_t LayerBit(int layer) {
    return 1u << (static_cast<unsigned>(layer) & 31u);
}

// Queries read the object's layer as it is now, even before a step takes the change in.
uint32_t LiveLayerBit(const ColliderState& c) {
    return LayerBit(c.collider->gameObject()->layer());
}

// Filtering works in two stages. Object rejects whole Bullet objects before any exact test, and
// Accepts then decides on the single collider once it is known. A compound that passes Object may
// still hold colliders that Accepts turns down, so the second check can't be left out.
struct QueryFilter {
    uint32_t mask;
    bool triggers;
    const BodyState* exclude;

    bool Object(const btCollisionObject* o) const {
        switch (o->getUserIndex()) {
        case kTagBody: {
            const auto* b = static_cast<const BodyState*>(o->getUserPointer());
            if (b == exclude) return false;
            // One child in the mask is enough to let the compound through. Removed children and
            // triggers are not sorted out here; that is left to Accepts.
            for (const ColliderState* child : b->children)
                if (mask & LiveLayerBit(*child)) return true;
            return false;
        }
        case kTagCollider: {
            const auto* c = static_cast<const ColliderState*>(o->getUserPointer());
            return Accepts(c);
        }
        // Objects that carry another tag, or none, stay invisible to the queries.
        default:
            return false;
        }
    }
    bool Accepts(const ColliderState* c) const {
        if (!c || c->removed) return false;
        // The null test on exclude matters: a static collider has no body, so without it null
        // would equal null and every static collider would be dropped whenever nothing is
        // excluded.
        if (exclude && c->body == exclude) return false;
        if (!(mask & LiveLayerBit(*c))) return false;
        return triggers || !c->trigger;
    }
};

// The collider (and mesh triangle) a Bullet hit belongs to.
ColliderState* Resolve(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info,
                       int& triangle) {
    // Bullet uses the same index field for two things. For a compound it is the child index, so it
    // picks the collider and triangle stays -1; for a mesh with its own object it is the triangle
    // index. Without shape info both fall back to -1.
    const int index = info ? info->m_triangleIndex : -1;
    triangle = -1;
    if (o->getUserIndex() == kTagBody) return PhysicsWorld::ResolveCollider(o, index);
    ColliderState* c = PhysicsWorld::ResolveCollider(o, -1);
    if (c && c->kind == ColliderKind::Mesh) triangle = index;
    return c;
}

// Exact ray tests of the primitive shapes in their own frame (ray o + t d, |d| = 1). Each gives the
// entry distance and the outward normal; a ray that starts inside finds nothing.
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& half, btScalar& t, btVector3& normal) {
    // Slab test: the ray is inside the box while it is between the two planes of all three axes,
    // so the entry is the latest of the near planes and the exit the earliest of the far ones.
    // With half = (1,1,1), o = (-5,0,0) and d = (1,0,0), the x planes give 4 and 6, y and z set no
    // limit, and the result is t = 4 with normal (-1,0,0).
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of planes never crosses them, and dividing by such a small
        // component would give huge or undefined distances. It either misses for good or gets no
        // limit from this axis.
        if (std::fabs(d[i]) < btScalar(1e-12)) {
            if (o[i] < -half[i] || o[i] > half[i]) return false;
            continue;
        }
        btScalar t0 = (-half[i] - o[i]) / d[i], t1 = (half[i] - o[i]) / d[i];
        // Going up the axis, the ray enters through the negative face, hence -1. If the distances
        // come out in reverse order the ray runs down the axis and the positive face is the entry.
        btScalar s = -1;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            side = s;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    // A negative entry means that the box lies behind the origin or that the origin is inside it;
    // neither counts as a hit. An origin exactly on the face still hits at distance 0.
    if (axis < 0 || enter < 0) return false;
    t = enter;
    normal.setZero();
    normal[axis] = side;
    return true;
}

// Solves t² + 2bt + c = 0, which needs |d| = 1, and takes the smaller root. c <= 0 means the
// origin is inside or on the sphere, and b > 0 that the ray leads away from it. For o = (-5,0,0),
// d = (1,0,0) and r = 1: b = -5, c = 24, disc = 1, so t = 4 and the normal is (-1,0,0).
bool RaySphere(const btVector3& o, const btVector3& d, btScalar r, btScalar& t, btVector3& normal) {
    const btScalar b = o.dot(d);
    const btScalar c = o.length2() - r * r;
    if (c <= 0) return false;
    const btScalar disc = b * b - c;
    if (b > 0 || disc < 0) return false;
    t = -b - std::sqrt(disc);
    normal = (o + d * t) / r;
    return true;
}

bool RayCapsule(const btVector3& o, const btVector3& d, int upAxis, btScalar halfHeight, btScalar r,
                btScalar& t, btVector3& normal) {
    btVector3 top(0, 0, 0);
    top[upAxis] = halfHeight;
    // Inside: nothing.
    const btScalar along = btClamped(o[upAxis], -halfHeight, halfHeight);
    btVector3 core(0, 0, 0);
    core[upAxis] = along;
    if ((o - core).length2() <= r * r) return false;
    bool found = false;
    btScalar best = BT_LARGE_FLOAT;
    btVector3 bestNormal;
    // The side: the cylinder around the axis between the two end spheres.
    btVector3 op = o, dp = d;
    op[upAxis] = 0;
    dp[upAxis] = 0;
    const btScalar a = dp.length2();
    // A ray along the axis can't enter through the side, and a would be a zero divisor below. Such
    // a ray can only meet the end spheres.
    if (a > btScalar(1e-12)) {
        const btScalar b = op.dot(dp);
        const btScalar c = op.length2() - r * r;
        const btScalar disc = b * b - a * c;
        if (disc >= 0) {
            // Smaller root of the quadratic in the plane across the axis. For r = 0.5, up axis y,
            // o = (-3,0,0) and d = (1,0,0): a = 1, b = -3, c = 8.75, disc = 0.25, so tc = 2.5 and
            // the normal is (-1,0,0).
            const btScalar tc = (-b - std::sqrt(disc)) / a;
            const btScalar y = o[upAxis] + d[upAxis] * tc;
            // The formula describes an endless cylinder, so hits beyond the two sphere centres are
            // dropped and left to the end spheres. tc is negative when the origin is above or
            // below a cap but within the cylinder's radius.
            if (tc >= 0 && y >= -halfHeight && y <= halfHeight) {
                found = true;
                best = tc;
                bestNormal = (op + dp * tc) / r;
            }
        }
    }
    // The nearest entry wins. The half of each sphere hidden in the cylinder can't produce a false
    // hit, because a ray reaching it has already entered through the side or the other end.
    for (const btVector3& end : {top, -top}) {
        btScalar ts;
        btVector3 n;
        if (RaySphere(o - end, d, r, ts, n) && ts < best) {
            found = true;
            best = ts;
            bestNormal = n;
        }
    }
    if (!found) return false;
    t = best;
    normal = bestNormal;
    return true;
}

// Casts one ray through the broadphase and tests the accepted colliders of each object it meets:
// primitives exactly, meshes and hulls through Bullet, one collider of a compound at a time.
class RayCaster final : public btBroadphaseRayCallback {
public:
    // A null list asks for the closest hit only, kept in best; otherwise the list receives one hit
    // per collider. The two ends must differ, because the direction is divided by the length; the
    // callers make sure of it by rejecting a length of 0.
    RayCaster(const QueryFilter& filter, const btVector3& from, const btVector3& to,
              std::vector<QueryHit>* all)
        : _filter(filter), _from(from), _to(to), _all(all) {
        const btVector3 delta = to - from;
        _length = delta.length();
        _direction = delta / _length;
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = _direction[i] == 0 ? BT_LARGE_FLOAT : 1 / _direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // The direction is normalised, so the broadphase limit is a distance in world units and
        // not a fraction.
        m_lambda_max = _length;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!_filter.Object(o)) return true;
        if (o->getUserIndex() == kTagBody) {
            const auto* body = static_cast<const BodyState*>(o->getUserPointer());
            const auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
            // body->children must have the same order as the compound's child shapes, since one
            // index reads both. Place and Unplace keep them in step.
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                ColliderState* c = body->children[static_cast<size_t>(i)];
                if (_filter.Accepts(c)) Test(o, c, o->getWorldTransform() * compound->getChildTransform(i));
            }
        } else {
            ColliderState* c = static_cast<ColliderState*>(o->getUserPointer());
            if (_filter.Accepts(c)) Test(o, c, o->getWorldTransform());
        }
        return true;
    }

    QueryHit best;
    bool found = false;

private:
    // Hits of a mesh or hull, relayed from Bullet.
    class Relay final : public btCollisionWorld::RayResultCallback {
    public:
        Relay(RayCaster& caster, ColliderState* c) : _caster(caster), _collider(c) {
            // Triangles facing away from the ray are skipped, so a ray that starts behind a mesh
            // surface passes through it.
            m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
            // For the closest hit, Bullet starts from the best fraction found so far and can
            // discard farther triangles early. When collecting, the limit stays at 1.
            m_closestHitFraction = caster._all ? btScalar(1) : caster.Limit();
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            // Fraction 0 on a hull means that the ray starts in it, which finds nothing, as with
            // the primitives. A mesh is a surface without an inside, so there a hit at 0 counts.
            if (result.m_hitFraction <= 0 && _collider->kind != ColliderKind::Mesh)
                return m_closestHitFraction;
            const btVector3 normal =
                normalInWorldSpace
                    ? result.m_hitNormalLocal
                    : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
            const int triangle = _collider->kind == ColliderKind::Mesh && result.m_localShapeInfo
                                     ? result.m_localShapeInfo->m_triangleIndex
                                     : -1;
            _caster.Record(_collider, result.m_hitFraction, normal, triangle);
            // The unchanged limit lets Bullet go on reporting, as triangles come in no fixed
            // order; Record then keeps the nearest one of this collider.
            if (_caster._all) return m_closestHitFraction;
            m_collisionObject = result.m_collisionObject;
            m_closestHitFraction = result.m_hitFraction;
            return result.m_hitFraction;
        }

    private:
        RayCaster& _caster;
        ColliderState* _collider;
    };

    btScalar Limit() const { return found && !_all ? best.fraction : btScalar(1); }

    // Primitives are tested in the shape's own frame. The basis is a pure rotation, so its
    // transpose is its inverse and the direction keeps length 1; t therefore remains a world
    // distance.
    void Test(const btCollisionObject* o, ColliderState* c, const btTransform& shapeWorld) {
        const btCollisionShape* shape = c->shape.get();
        btScalar t = 0;
        btVector3 normal;
        bool hit = false;
        const btVector3 localOrigin = shapeWorld.invXform(_from);
        const btVector3 localDirection = shapeWorld.getBasis().transpose() * _direction;
        switch (c->kind) {
        case ColliderKind::Box:
            hit = RayBox(localOrigin, localDirection,
                         static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), t, normal);
            break;
        case ColliderKind::Sphere:
            hit = RaySphere(localOrigin, localDirection,
                            static_cast<const btSphereShape*>(shape)->getRadius(), t, normal);
            break;
        case ColliderKind::Capsule: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            hit = RayCapsule(localOrigin, localDirection, capsule->getUpAxis(), capsule->getHalfHeight(),
                             capsule->getRadius(), t, normal);
            break;
        }
        case ColliderKind::Mesh:
        case ColliderKind::ConvexMesh: {
            Relay relay(*this, c);
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), _from),
                                            btTransform(btQuaternion::getIdentity(), _to),
                                            const_cast<btCollisionObject*>(o), shape, shapeWorld, relay);
            return;
        }
        // Wheels get no shape from BuildShape, so a ray has nothing to test.
        case ColliderKind::Wheel:
            return;
        }
        // The primitive tests treat the ray as endless, so its end is applied here. The distance
        // becomes a fraction to compare with Bullet's hits: t = 5 on a ray of length 20 is 0.25.
        if (hit && t <= _length) Record(c, t / _length, shapeWorld.getBasis() * normal, -1);
    }

    void Record(ColliderState* c, btScalar fraction, const btVector3& normal, int triangle) {
        QueryHit hit;
        hit.collider = c;
        hit.fraction = fraction;
        hit.normal = normal;
        hit.triangle = triangle;
        if (_all) {
            for (QueryHit& h : *_all)
                if (h.collider == c) {
                    // A mesh can report several triangles; the entry is replaced only by a nearer
                    // one, so each collider keeps one hit.
                    if (fraction < h.fraction) h = hit;
                    return;
                }
            _all->push_back(hit);
            return;
        }
        // On equal fractions the hit found first stays.
        if (found && fraction >= best.fraction) return;
        best = hit;
        found = true;
        m_lambda_max = fraction * _length; // nothing farther can win now
    }

    QueryFilter _filter;
    btVector3 _from, _to, _direction;
    btScalar _length = 0;
    std::vector<QueryHit>* _all;
};

// Keeps the closest accepted hit of a sweep. Each accepted hit lowers m_closestHitFraction, and
// Bullet doesn't report results beyond it, so the latest accepted hit can replace best without a
// comparison.
class CastQuery final : public btCollisionWorld::ConvexResultCallback {
public:
    explicit CastQuery(const QueryFilter& filter) : _filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return _filter.Object(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        QueryHit hit;
        hit.collider = Resolve(result.m_hitCollisionObject, result.m_localShapeInfo, hit.triangle);
        // Returning the limit unchanged makes the sweep carry on as if this result had not come
        // up, so a filtered child can't hide an accepted one behind it.
        if (!_filter.Accepts(hit.collider)) return m_closestHitFraction;
        // What the shape overlaps where it starts is not in its way.
        if (result.m_hitFraction <= 0) return m_closestHitFraction;
        hit.fraction = result.m_hitFraction;
        hit.normal = normalInWorldSpace ? result.m_hitNormalLocal
                                        : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                              result.m_hitNormalLocal;
        hit.point = result.m_hitPointLocal; // world space, despite the name
        best = hit;
        found = true;
        m_closestHitFraction = result.m_hitFraction;
        return result.m_hitFraction;
    }

    QueryHit best;
    bool found = false;

private:
    QueryFilter _filter;
};

// Gathers the distinct colliders that touch the query shape. It is called once per contact point,
// so the same collider can turn up several times and is looked up before it is added.
class OverlapQuery final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapQuery(const QueryFilter& filter, const btCollisionObject& query,
                 std::vector<ColliderState*>& found)
        : _filter(filter), _query(query), _found(found) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        // Bullet also reports points of shapes that are close but still apart; those have a
        // positive distance. Exact touching, at 0, counts as overlap.
        if (point.getDistance() > 0) return 0;
        // Bullet may hand over the pair in either order, so the other object and its child index
        // are taken from the side that isn't the query.
        const bool queryFirst = wrap0->getCollisionObject() == &_query;
        const btCollisionObject* other =
            queryFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
        const int index = queryFirst ? index1 : index0;
        ColliderState* c =
            PhysicsWorld::ResolveCollider(other, other->getUserIndex() == kTagBody ? index : -1);
        if (!_filter.Accepts(c)) return 0;
        if (std::find(_found.begin(), _found.end(), c) == _found.end()) _found.push_back(c);
        return 0;
    }

private:
    QueryFilter _filter;
    const btCollisionObject& _query;
    std::vector<ColliderState*>& _found;
};

// Only lists the objects whose bounds meet the query volume; the contact tests run after the tree
// walk has ended.
class LeafCollector final : public btDbvt::ICollide {
public:
    explicit LeafCollector(std::vector<const btCollisionObject*>& out) : _out(out) {}
    void Process(const btDbvtNode* leaf) override {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        _out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

private:
    std::vector<const btCollisionObject*>& _out;
};

// Guards the component pointers handed to callers: a hit on a collider whose handle no longer
// holds an object is still reported, but with a null collider.
bool Alive(const ColliderState* c) {
    return c && c->handle && c->handle->object;
}

} // namespace

float PhysicsWorld::QueryLength(const Vector3& origin, float maxDistance, float padding) const {
    // Bullet measures hits as fractions of a finite segment: end it beyond the farthest object.
    btVector3 lo, hi;
    // The tree bounds hold all objects, so their farthest corner is at least as far as any hit.
    // With bounds from (-3,0,-4) to (3,0,4) and the origin at zero, reach is 5; without padding an
    // infinite maxDistance becomes 6, while a maxDistance of 2 stays 2.
    _broadphase->getBroadphaseAabb(lo, hi);
    const btVector3 o = ToBt(origin);
    btScalar reach = 0;
    // Each bit of corner picks the low or high side of one axis; 5, for example, is high x, low y
    // and high z.
    for (int corner = 0; corner < 8; ++corner) {
        const btVector3 p((corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(),
                          (corner & 4) ? hi.z() : lo.z());
        reach = std::max(reach, (p - o).length());
    }
    return std::min(maxDistance, static_cast<float>(reach) + padding + 1.0f);
}

// Turns a fraction into a distance, so length must be the one the cast was made with and direction
// must be normalised.
void PhysicsWorld::FillHit(RaycastHit& hit, const QueryHit& found, const Vector3& origin,
                           const Vector3& direction, float length, bool shapeCast) const {
    const ColliderState* c = found.collider;
    hit = RaycastHit();
    hit._distance = static_cast<float>(found.fraction) * length;
    // A ray's point lies on the ray itself. In a shape cast the distance is how far the centre
    // travelled, so the contact point has to come from Bullet.
    hit._point = shapeCast ? ToVector3(found.point) : origin + direction * hit._distance;
    Vector3 normal = ToVector3(found.normal).normalized();
    if (Vector3::Dot(normal, direction) > 0.0f) normal = -normal; // facing the query
    hit._normal = normal;
    hit._collider = Alive(c) ? c->collider : nullptr;
    if (c->body && c->body->handle && c->body->handle->object) hit._rigidbody = c->body->rigidbody;
    hit._triangleIndex = found.triangle;
    // Texture coordinates need a triangle, its mesh data and the collider's own object, whose
    // transform leads back to mesh space. Other hits keep the defaults.
    if (found.triangle < 0 || !c->mesh || !c->object) return;
    const PhysicsMeshData& mesh = *c->mesh;
    const auto base = static_cast<size_t>(found.triangle) * 3;
    if (base + 2 >= mesh.triangles.size()) return;
    const auto i0 = static_cast<size_t>(mesh.triangles[base]);
    const auto i1 = static_cast<size_t>(mesh.triangles[base + 1]);
    const auto i2 = static_cast<size_t>(mesh.triangles[base + 2]);
    // Barycentric coordinates of the hit in the triangle, in the mesh's own space.
    const btTransform& world = c->object->getWorldTransform();
    // The vertices are stored unscaled while the collision shape is scaled, so the same scale is
    // applied before they are compared with the hit point.
    const btVector3 s = ToBt(c->meshScale);
    const btVector3 p = world.invXform(ToBt(hit._point));
    const btVector3 a = ToBt(mesh.vertices[i0]) * s, b = ToBt(mesh.vertices[i1]) * s,
                    d = ToBt(mesh.vertices[i2]) * s;
    const btVector3 v0 = b - a, v1 = d - a, v2 = p - a;
    const btScalar d00 = v0.dot(v0), d01 = v0.dot(v1), d11 = v1.dot(v1), d20 = v2.dot(v0), d21 = v2.dot(v1);
    const btScalar denom = d00 * d11 - d01 * d01;
    // The triangle has no area, so the weights are undefined; the hit stays valid without texture
    // coordinates.
    if (denom == 0) return;
    // The weights sum to 1. For corners (0,0,0), (1,0,0), (0,1,0) and the point (0.25,0.5,0), wb
    // is 0.25, wc 0.5 and wa 0.25.
    const float wb = static_cast<float>((d11 * d20 - d01 * d21) / denom);
    const float wc = static_cast<float>((d00 * d21 - d01 * d20) / denom);
    const float wa = 1.0f - wb - wc;
    for (int channel = 0; channel < PhysicsMeshData::UVChannelCount; ++channel) {
        const std::vector<Vector2>& uvs = mesh.GetUVs(channel);
        if (!uvs.empty()) hit._textureCoord[channel] = uvs[i0] * wa + uvs[i1] * wb + uvs[i2] * wc;
    }
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           bool hitTriggers, RaycastHit* hit, const BodyState* exclude) {
    // The negated comparison also rejects NaN, while an infinite maxDistance passes and is cut by
    // QueryLength.
    if (!IsFinite(origin) || !IsFinite(direction) || !(maxDistance >= 0.0f)) return false;
    const float len2 = direction.sqrMagnitude();
    if (!(len2 > 1e-12f)) return false;
    PrepareQuery();
    const Vector3 dir = direction / std::sqrt(len2);
    const float length = QueryLength(origin, maxDistance, 0.0f);
    // A maxDistance of 0 ends here without a hit, which also keeps RayCaster from dividing by a
    // zero length.
    if (!(length > 0.0f)) return false;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCaster caster({static_cast<uint32_t>(layerMask), hitTriggers, exclude}, from, to, nullptr);
    _broadphase->rayTest(from, to, caster);
    if (!caster.found) return false;
    if (hit) FillHit(*hit, caster.best, origin, dir, length, false);
    return true;
}

// Returns how many hits were written, nearest first, while total receives the number found. With 5
// hits and room for 3, out gets the nearest 3, the result is 3 and total is 5.
int PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                             int layerMask, bool hitTriggers, std::span<RaycastHit> out, int* total) {
    if (total) *total = 0;
    if (!IsFinite(origin) || !IsFinite(direction) || !(maxDistance >= 0.0f)) return 0;
    const float len2 = direction.sqrMagnitude();
    if (!(len2 > 1e-12f)) return 0;
    PrepareQuery();
    const Vector3 dir = direction / std::sqrt(len2);
    const float length = QueryLength(origin, maxDistance, 0.0f);
    if (!(length > 0.0f)) return 0;
    // The list is a member reused between calls, so two of these queries must not run on one world
    // at the same time.
    _queryHits.clear();
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCaster caster({static_cast<uint32_t>(layerMask), hitTriggers, nullptr}, from, to, &_queryHits);
    _broadphase->rayTest(from, to, caster);
    // Broadphase order is arbitrary; the id breaks ties so that equally distant hits come out in a
    // repeatable order.
    std::sort(_queryHits.begin(), _queryHits.end(), [](const QueryHit& a, const QueryHit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->id < b.collider->id;
    });
    if (total) *total = static_cast<int>(_queryHits.size());
    const size_t count = std::min(out.size(), _queryHits.size());
    for (size_t i = 0; i < count; ++i)
        FillHit(out[i], _queryHits[i], origin, dir, length, false);
    return static_cast<int>(count);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask, bool hitTriggers) {
    int total = 0;
    // The first pass has an empty span and only counts; the second casts again into a vector of
    // exactly that size.
    RaycastAll(origin, direction, maxDistance, layerMask, hitTriggers, {}, &total);
    std::vector<RaycastHit> hits(static_cast<size_t>(total));
    if (total > 0) RaycastAll(origin, direction, maxDistance, layerMask, hitTriggers, hits);
    return hits;
}

bool PhysicsWorld::ShapeCast(const btConvexShape& shape, const Vector3& center, const Quaternion& orientation,
                             const Vector3& direction, float maxDistance, int layerMask, bool hitTriggers,
                             RaycastHit* hit) {
    if (!IsFinite(center) || !IsFinite(direction) || !(maxDistance >= 0.0f)) return false;
    const float len2 = direction.sqrMagnitude();
    if (!(len2 > 1e-12f)) return false;
    PrepareQuery();
    const Vector3 dir = direction / std::sqrt(len2);
    btVector3 lo, hi;
    // The diagonal of the shape's bounds is added to the sweep length, because the shape's surface
    // reaches beyond the centre that QueryLength measures from.
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    const float length = QueryLength(center, maxDistance, static_cast<float>((hi - lo).length()));
    if (!(length > 0.0f)) return false;
    const btQuaternion rotation = ToBt(orientation);
    const btTransform from(rotation, ToBt(center));
    const btTransform to(rotation, ToBt(center + dir * length));
    CastQuery query({static_cast<uint32_t>(layerMask), hitTriggers, nullptr});
    _dynamics->convexSweepTest(&shape, from, to, query, 0);
    if (!query.found) return false;
    if (hit) FillHit(*hit, query.best, center, dir, length, true);
    return true;
}

// Returns the number found, which can exceed out.size(); only that many entries are written, in
// order of id. With first set, the search stops at the first object that yields a collider, so the
// result answers whether there is an overlap and is not a full count.
int PhysicsWorld::Overlap(const btConvexShape& shape, const Vector3& center, const Quaternion& orientation,
                          int layerMask, bool hitTriggers, std::span<Collider*> out, bool first) {
    PrepareQuery();
    btCollisionObject query;
    // The query object lives on the stack and is never added to the world; Bullet just needs an
    // object to carry the shape and pose.
    query.setCollisionShape(const_cast<btConvexShape*>(&shape));
    const btTransform pose(ToBt(orientation), ToBt(center));
    query.setWorldTransform(pose);
    query.setUserIndex(kTagQuery);
    btVector3 lo, hi;
    shape.getAabb(pose, lo, hi);
    const btDbvtVolume volume = btDbvtVolume::FromMM(lo, hi);
    _overlapCandidates.clear();
    LeafCollector leaves(_overlapCandidates);
    // The broadphase keeps its objects in more than one tree, and each has to be searched; an
    // empty one has no root.
    for (const btDbvt& tree : _broadphase->m_sets)
        if (tree.m_root) tree.collideTVNoStackAlloc(tree.m_root, volume, _nodeStack, leaves);
    const QueryFilter filter{static_cast<uint32_t>(layerMask), hitTriggers, nullptr};
    _overlapFound.clear();
    OverlapQuery collect(filter, query, _overlapFound);
    for (const btCollisionObject* candidate : _overlapCandidates) {
        if (!filter.Object(candidate)) continue;
        _dynamics->contactPairTest(&query, const_cast<btCollisionObject*>(candidate), collect);
        if (first && !_overlapFound.empty()) break;
    }
    std::sort(_overlapFound.begin(), _overlapFound.end(),
              [](const ColliderState* a, const ColliderState* b) { return a->id < b->id; });
    const size_t count = std::min(out.size(), _overlapFound.size());
    for (size_t i = 0; i < count; ++i)
        out[i] = Alive(_overlapFound[i]) ? _overlapFound[i]->collider : nullptr;
    return static_cast<int>(_overlapFound.size());
}

} // namespace Engine
