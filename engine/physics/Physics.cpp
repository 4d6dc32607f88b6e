/*
 * Offers the physics of the current scene as static calls. Settings and ray queries are passed on
 * to the scene's PhysicsWorld. Sweeps and overlaps first reject values that are not finite, then
 * build a temporary Bullet shape on the stack and hand it to ShapeCast or Overlap. Each query asks
 * the world to turn its trigger option into a yes or no, because the world holds the default
 * setting. Rejected input gives the same answer as finding nothing: false, 0 or an empty list.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/BulletAllocator.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Looked up on every call and not stored, so calls follow a change of the current scene.
PhysicsWorld& Scene() {
    return PhysicsScene::Current().world();
}

// A direction shorter than about 1e-6 has no usable heading and is refused; its length is compared
// squared, hence 1e-12. An infinite maxDistance passes, while NaN fails the comparison and is
// refused.
bool ValidCast(const Vector3& origin, const Vector3& direction, float maxDistance) {
    return IsFinite(origin) && IsFinite(direction) && direction.sqrMagnitude() > 1e-12f &&
           maxDistance >= 0.0f;
}

} // namespace

Vector3 Physics::gravity() {
    return Scene().gravity();
}
void Physics::SetGravity(const Vector3& value) {
    Scene().SetGravity(value);
}
bool Physics::queriesHitTriggers() {
    return Scene().queriesHitTriggers();
}
void Physics::SetQueriesHitTriggers(bool value) {
    Scene().SetQueriesHitTriggers(value);
}
bool Physics::autoSyncTransforms() {
    return Scene().autoSyncTransforms();
}
void Physics::SetAutoSyncTransforms(bool value) {
    Scene().SetAutoSyncTransforms(value);
}
void Physics::SyncTransforms() {
    Scene().SyncTransforms();
}
// Stepping goes through the PhysicsScene itself, unlike the settings above, which go straight to
// its world.
void Physics::Simulate(float step) {
    PhysicsScene::Current().Simulate(step);
}

void Physics::ReserveForLoadedScene() {
    // A quarter more of every kind of body record in use, and a few of each; half as many more Bullet
    // blocks of each size in use and a few dozen (the first contact of two compound shapes allocates
    // its child algorithms' list, and many such contacts may come in one step).
    Scene().ReserveForLoad(16);
    BulletAllocator::KeepSpares(2, 64);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    Scene().IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return Scene().GetIgnoreLayerCollision(layer1, layer2);
}
void Physics::IgnoreCollision(Collider* collider1, Collider* collider2, bool ignore) {
    Scene().IgnoreCollision(collider1, collider2, ignore);
}
bool Physics::GetIgnoreCollision(const Collider* collider1, const Collider* collider2) {
    return Scene().GetIgnoreCollision(collider1, collider2);
}

// The null at the end tells the world that the caller wants no hit details.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction queryTriggerInteraction) {
    PhysicsWorld& scene = Scene();
    return scene.Raycast(origin, direction, maxDistance, layerMask,
                         scene.HitsTriggers(queryTriggerInteraction), nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                      int layerMask, QueryTriggerInteraction queryTriggerInteraction) {
    PhysicsWorld& scene = Scene();
    return scene.Raycast(origin, direction, maxDistance, layerMask,
                         scene.HitsTriggers(queryTriggerInteraction), &hitInfo);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction queryTriggerInteraction) {
    PhysicsWorld& scene = Scene();
    return scene.RaycastAll(origin, direction, maxDistance, layerMask,
                            scene.HitsTriggers(queryTriggerInteraction));
}

// Uses the world's overload that writes into the caller's span, and returns its count as it is.
int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance, int layerMask,
                             QueryTriggerInteraction queryTriggerInteraction) {
    PhysicsWorld& scene = Scene();
    return scene.RaycastAll(origin, direction, maxDistance, layerMask,
                            scene.HitsTriggers(queryTriggerInteraction), results);
}

// The sign of the radius is ignored, and a radius of 0 becomes 0.0001, so the sweep then acts much
// like a thick ray.
bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                         float maxDistance, int layerMask, QueryTriggerInteraction queryTriggerInteraction) {
    if (!ValidCast(origin, direction, maxDistance) || !std::isfinite(radius)) return false;
    PhysicsWorld& scene = Scene();
    btSphereShape sphere(std::max(std::fabs(radius), 1e-4f));
    return scene.ShapeCast(sphere, origin, Quaternion::identity(), direction, maxDistance, layerMask,
                           scene.HitsTriggers(queryTriggerInteraction), &hitInfo);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                      const Quaternion& orientation, float maxDistance, int layerMask,
                      QueryTriggerInteraction queryTriggerInteraction) {
    // The full overload needs somewhere to write its hit; this one only passes on whether there
    // was one.
    RaycastHit ignored;
    return BoxCast(center, halfExtents, direction, ignored, orientation, maxDistance, layerMask,
                   queryTriggerInteraction);
}

namespace {
// A query box: exact size, margin inside; a zero extent becomes a sliver so the sweep stays robust.
btBoxShape QueryBox(const Vector3& halfExtents) {
    // Negative extents count by their size, so (-1, 2, 0) becomes (1, 2, 0.0001).
    const btVector3 half(std::max(std::fabs(halfExtents.x), 1e-4f), std::max(std::fabs(halfExtents.y), 1e-4f),
                         std::max(std::fabs(halfExtents.z), 1e-4f));
    btBoxShape box(half);
    // Bullet takes the margin out of the box's inner core, so a margin larger than the smallest
    // half extent would turn the core inside out. Half the smallest extent, at most 0.04, avoids
    // that: extents (1, 0.5, 0.06) get 0.03 and (1, 1, 1) gets 0.04. setMargin adjusts the core,
    // so the outer size stays as asked.
    box.setMargin(std::min(btScalar(0.04), half[half.minAxis()] * btScalar(0.5)));
    return box;
}
} // namespace

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                      RaycastHit& hitInfo, const Quaternion& orientation, float maxDistance, int layerMask,
                      QueryTriggerInteraction queryTriggerInteraction) {
    // The orientation needs only to be finite here, as it is brought to unit length before the
    // sweep.
    if (!ValidCast(center, direction, maxDistance) || !IsFinite(halfExtents) || !IsFinite(orientation))
        return false;
    PhysicsWorld& scene = Scene();
    btBoxShape box = QueryBox(halfExtents);
    return scene.ShapeCast(box, center, orientation.normalized(), direction, maxDistance, layerMask,
                           scene.HitsTriggers(queryTriggerInteraction), &hitInfo);
}

// point1 and point2 are the centres of the two round ends, not the tips. Points (0, 1, 0) and (0,
// 3, 0) with radius 0.5 give a length of 2, a centre at (0, 2, 0) and a total height of 3.
bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                          const Vector3& direction, RaycastHit& hitInfo, float maxDistance, int layerMask,
                          QueryTriggerInteraction queryTriggerInteraction) {
    if (!ValidCast(point1, direction, maxDistance) || !IsFinite(point2) || !std::isfinite(radius))
        return false;
    PhysicsWorld& scene = Scene();
    const Vector3 axis = point2 - point1;
    const float length = axis.magnitude();
    // Bullet's capsule stands along its local y axis, and its height argument is the distance
    // between the end centres, so length fits without adding the radius.
    btCapsuleShape capsule(std::max(std::fabs(radius), 1e-4f), length);
    // Turns the y axis onto the line between the points. When they coincide there is no axis to
    // divide out, and the capsule is practically a sphere, so any rotation would do.
    const Quaternion orientation =
        length > 1e-6f ? Quaternion::FromToRotation(Vector3::up(), axis / length) : Quaternion::identity();
    return scene.ShapeCast(capsule, (point1 + point2) * 0.5f, orientation, direction, maxDistance, layerMask,
                           scene.HitsTriggers(queryTriggerInteraction), &hitInfo);
}

namespace {

// Runs an overlap into a growing list until everything found fits.
template <class F> std::vector<Collider*> Collect(F&& overlap) {
    std::vector<Collider*> result(16);
    for (;;) {
        const int count = overlap(std::span<Collider*>(result));
        const bool fits = count <= static_cast<int>(result.size());
        result.resize(static_cast<size_t>(count));
        if (fits) return result;
    }
}

// Overlap may report more than it could store, and callers must not read past their span: 10 found
// with room for 4 gives 4. A result equal to the span's size can therefore mean that some were
// left out.
int Stored(int found, std::span<Collider*> results) {
    return std::min(found, static_cast<int>(results.size()));
}

} // namespace

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction queryTriggerInteraction) {
    if (!IsFinite(position) || !std::isfinite(radius)) return {};
    PhysicsWorld& scene = Scene();
    btSphereShape sphere(std::max(std::fabs(radius), 1e-4f));
    // The sphere is captured by reference, which is fine because Collect finishes before this
    // function returns.
    return Collect([&](std::span<Collider*> out) {
        return scene.Overlap(sphere, position, Quaternion::identity(), layerMask,
                             scene.HitsTriggers(queryTriggerInteraction), out);
    });
}

// Does one run only and never grows anything; what does not fit in results is dropped from the
// count.
int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                   int layerMask, QueryTriggerInteraction queryTriggerInteraction) {
    if (!IsFinite(position) || !std::isfinite(radius)) return 0;
    PhysicsWorld& scene = Scene();
    btSphereShape sphere(std::max(std::fabs(radius), 1e-4f));
    return Stored(scene.Overlap(sphere, position, Quaternion::identity(), layerMask,
                                scene.HitsTriggers(queryTriggerInteraction), results),
                  results);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction queryTriggerInteraction) {
    if (!IsFinite(center) || !IsFinite(halfExtents) || !IsFinite(orientation)) return {};
    PhysicsWorld& scene = Scene();
    // Built once outside the lambda, so a repeated run in Collect tests exactly the same box.
    btBoxShape box = QueryBox(halfExtents);
    return Collect([&](std::span<Collider*> out) {
        return scene.Overlap(box, center, orientation.normalized(), layerMask,
                             scene.HitsTriggers(queryTriggerInteraction), out);
    });
}

// Shares QueryBox with BoxCast, so a sweep and an overlap of equal extents use the same shape.
int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                std::span<Collider*> results, const Quaternion& orientation, int layerMask,
                                QueryTriggerInteraction queryTriggerInteraction) {
    if (!IsFinite(center) || !IsFinite(halfExtents) || !IsFinite(orientation)) return 0;
    PhysicsWorld& scene = Scene();
    btBoxShape box = QueryBox(halfExtents);
    return Stored(scene.Overlap(box, center, orientation.normalized(), layerMask,
                                scene.HitsTriggers(queryTriggerInteraction), results),
                  results);
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask,
                          QueryTriggerInteraction queryTriggerInteraction) {
    if (!IsFinite(position) || !std::isfinite(radius)) return false;
    PhysicsWorld& scene = Scene();
    btSphereShape sphere(std::max(std::fabs(radius), 1e-4f));
    // The empty span stores nothing; only whether the count is above zero matters, so no list is
    // needed.
    return scene.Overlap(sphere, position, Quaternion::identity(), layerMask,
                         scene.HitsTriggers(queryTriggerInteraction), {}, true) > 0;
}

} // namespace Engine
