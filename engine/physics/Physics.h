#pragma once
// Global physics settings and scene queries of the current world: gravity, the layer collision
// matrix, ignored collider pairs, transform syncing, stepping, and ray, shape-cast and overlap
// queries. Queries take a layer mask (bit n = layer n) and a rule for trigger colliders; a zero or
// non-finite direction, or a negative distance, finds nothing.
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <span>
#include <vector>

namespace Engine {

class Collider;

enum class QueryTriggerInteraction {
    UseGlobal = 0, // as Physics::queriesHitTriggers says
    Ignore = 1,    // trigger colliders are never hit
    Collide = 2,   // trigger colliders are hit like solid ones
};

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    Physics() = delete;

    static Vector3 gravity();
    static void SetGravity(const Vector3& value);
    // Whether queries hit trigger colliders when they ask for UseGlobal (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    // When set, every query first takes moved transforms into the simulation (default false:
    // only each step and SyncTransforms do).
    static bool autoSyncTransforms();
    static void SetAutoSyncTransforms(bool value);
    static void SyncTransforms();
    // Runs one simulation step of `step` seconds now, callbacks included (tests, manual stepping).
    static void Simulate(float step);
    // Once a scene is loaded: makes room up front for what its first seconds add to the physics world
    // (bodies enabled, new contact pairs, projectiles' shapes), so that they allocate nothing then.
    static void ReserveForLoadedScene();

    // The layer collision matrix: colliders on two layers whose pair is ignored never touch.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Two particular colliders never touch while their pair is ignored.
    static void IgnoreCollision(Collider* collider1, Collider* collider2, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* collider1, const Collider* collider2);

    // The nearest hit along the ray; rays that start inside a collider do not hit it.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray (its nearest hit each), nearest first.
    static std::vector<RaycastHit>
    RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
               int layerMask = DefaultRaycastLayers,
               QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    // Like RaycastAll into the caller's buffer: the nearest results.size() hits, nearest first;
    // returns how many were written.
    static int
    RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                    float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                    QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);

    // Shape casts: the shape swept from its start along direction; colliders it overlaps at the
    // start are not hit. The hit distance is how far the shape travelled.
    static bool
    SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
               float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
               QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                        const Quaternion& orientation = Quaternion::identity(),
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                        RaycastHit& hitInfo, const Quaternion& orientation = Quaternion::identity(),
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    // A capsule between the centres of its two end spheres.
    static bool
    CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                int layerMask = DefaultRaycastLayers,
                QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside the shape, each once, in a fixed order.
    static std::vector<Collider*>
    OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                  QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static int OverlapSphereNonAlloc(
        const Vector3& position, float radius, std::span<Collider*> results, int layerMask = AllLayers,
        QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*>
    OverlapBox(const Vector3& center, const Vector3& halfExtents,
               const Quaternion& orientation = Quaternion::identity(), int layerMask = AllLayers,
               QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static int
    OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                       const Quaternion& orientation = Quaternion::identity(), int layerMask = AllLayers,
                       QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
    static bool
    CheckSphere(const Vector3& position, float radius, int layerMask = DefaultRaycastLayers,
                QueryTriggerInteraction queryTriggerInteraction = QueryTriggerInteraction::UseGlobal);
};

} // namespace Engine
