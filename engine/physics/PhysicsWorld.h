#pragma once
// The Bullet side of a world's physics (only the physics sources include this header). It keeps
// one record per registered body and collider:
//   - a body is a btRigidBody whose shape is a compound of its solid convex colliders, placed at the
//     body's centre of mass (the compound's children are offset to match);
//   - a collider without a body is a static object of its own;
//   - a trigger collider, or a non-convex mesh, on a body is a kinematic "follower" object that is
//     moved with the body every step (so triggers never push and meshes stay exact);
//   - a wheel collider has no Bullet object: it is simulated as a ray each step.
// Records of removed components live until the contact reporter has reported their exits.
#include "engine/core/Object.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ContactReporter.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsMeshData.h"

#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class Collider;
class Rigidbody;
class Transform;
class WheelCollider;
class World;
struct BodyState;

enum class ColliderKind : uint8_t { Box, Sphere, Capsule, Mesh, ConvexMesh, Wheel };
enum class Placement : uint8_t { None, Static, Child, Follower };

// btCollisionObject::getUserIndex() tells what the user pointer is.
enum ObjectTag : int { kTagQuery = 0, kTagBody = 1, kTagCollider = 2 };

struct ColliderState {
    Collider* collider = nullptr;
    std::shared_ptr<ObjectHandle> handle; // reads null once the collider is destroyed
    int id = 0;
    ColliderKind kind = ColliderKind::Box;

    // The shape, scaled, centred on its own origin; `offset` places it in the collider's space.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btBvhTriangleMeshShape> meshShape; // unscaled tree under a scaled mesh shape
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    // The angles between a mesh's neighbouring triangles, with which a contact on a shared edge takes the
    // face's normal rather than the edge's.
    std::unique_ptr<btTriangleInfoMap> triangleInfo;
    std::shared_ptr<const PhysicsMeshData> mesh;
    Vector3 offset;
    Vector3 meshScale{1.0f, 1.0f, 1.0f};
    float volume = 0.0f;
    Vector3 centroid; // centre of the shape's mass in its own frame (off the origin for hulls)

    Placement placement = Placement::None;
    BodyState* body = nullptr;
    int childIndex = -1;
    std::unique_ptr<btCollisionObject> object;         // static object or follower
    btTransform relative = btTransform::getIdentity(); // shape frame in the body's pose frame
    Matrix4x4 seenMatrix;                              // the transform's matrix when last looked at
    Vector3 scale{1.0f, 1.0f, 1.0f};                   // lossy scale the shape was built for
    int layer = 0;
    bool trigger = false;
    bool removed = false;
    PhysicMaterial material;
};

struct BodyState {
    Rigidbody* rigidbody = nullptr;
    std::shared_ptr<ObjectHandle> handle;
    int id = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderState*> children; // compound order
    std::vector<ColliderState*> followers;
    std::vector<ColliderState*> wheels;
    btTransform comFrame = btTransform::getIdentity(); // centre-of-mass frame in the pose frame
    Vector3 inertia{1.0f, 1.0f, 1.0f};
    Vector3 computedCenterOfMass;
    uint32_t layerBits = 0;
    bool mixedLayers = false;
    float ccdRadius = 0.0f;
    Vector3 ccdCenter; // centre of the colliders' bounds in the pose frame, where the sweep's sphere sits
    bool inWorld = false;
    bool massDirty = true;
    bool sprungDirty = true;
    bool removed = false;
    // Reasons to keep the body out of the simulation.
    bool badMass = false;
    bool badPose = false;
    bool badVelocity = false;
    bool diverged = false;

    Matrix4x4 writtenMatrix; // the transform's matrix after the simulation last wrote it
    Vector3 writtenPosition; // and the pose it wrote
    Quaternion writtenRotation;
    bool hasWritten = false;
    Vector3 previousPosition, currentPosition; // pose frame before and after the last step
    Quaternion previousRotation, currentRotation;

    // Input gathered between steps.
    Vector3 force, torque;                 // world, newtons and newton-metres
    Vector3 velocityChange, angularChange; // applied when the step begins
    bool hasMovePosition = false, hasMoveRotation = false;
    Vector3 movePosition;
    Quaternion moveRotation;

    btTransform preStepTransform = btTransform::getIdentity();
    Vector3 preStepVelocity;
    bool valid() const { return !badMass && !badPose && !badVelocity && !diverged; }
};

// One collider found by a query, before it becomes a RaycastHit.
struct QueryHit {
    ColliderState* collider = nullptr;
    btScalar fraction = 1;
    btVector3 normal{0, 1, 0};
    btVector3 point{0, 0, 0};
    int triangle = -1;
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(World& owner);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    World& owner() { return _owner; }
    btDiscreteDynamicsWorld& dynamics() { return *_dynamics; }

    // ---- registration, from the components ----
    void AddBody(Rigidbody& rigidbody);
    void RemoveBody(Rigidbody& rigidbody);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderDestroyed(const Collider& collider);
    // The collider's geometry, trigger flag or material changed.
    void ColliderShapeChanged(Collider& collider);
    void ColliderTriggerChanged(Collider& collider);
    void ColliderMaterialChanged(Collider& collider);
    // Body settings.
    void BodyMassChanged(BodyState& body);     // mass, centre of mass, inertia reset
    void BodyKindChanged(BodyState& body);     // kinematic or not
    void BodySettingsChanged(BodyState& body); // gravity, constraints
    void BodyValidityChanged(BodyState& body); // one of the bad-input flags changed
    void TeleportBody(BodyState& body, const Vector3& position, const Quaternion& rotation);
    // The pose frame (transform position and rotation) of the body as simulated.
    void BodyPose(const BodyState& body, Vector3& position, Quaternion& rotation) const;

    // ---- settings ----
    Vector3 gravity() const { return _gravity; }
    void SetGravity(const Vector3& value);
    bool queriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool value) { _queriesHitTriggers = value; }
    bool autoSyncTransforms() const { return _autoSyncTransforms; }
    void SetAutoSyncTransforms(bool value) { _autoSyncTransforms = value; }
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    bool LayersCollide(int layer1, int layer2) const {
        return (_layerMatrix[static_cast<size_t>(layer1 & 31)] >> (layer2 & 31)) & 1u;
    }
    uint32_t LayerCollisionMask(int layer) const { return _layerMatrix[static_cast<size_t>(layer & 31)]; }
    void IgnoreCollision(Collider* collider1, Collider* collider2, bool ignore);
    bool GetIgnoreCollision(const Collider* collider1, const Collider* collider2) const;
    bool PairIgnored(const ColliderState& a, const ColliderState& b) const;

    // Makes room up front for bodies and colliders registered later (a quarter of those live, and at
    // least `least` of each) and for the contact pairs they may make, so that enabling pooled objects
    // and new contacts allocate nothing.
    void ReserveForLoad(size_t least);

    // ---- stepping ----
    void Step(float dt);
    // Places interpolated and extrapolated bodies for the frame (once per frame).
    void Interpolate();
    // Takes moved transforms, re-parented colliders and changed layers into the simulation.
    void SyncTransforms();
    // Brings mass properties and sprung masses up to date (cheap when nothing changed).
    void Flush();
    // Before a query: flush, and sync transforms when auto-sync is on.
    void PrepareQuery();

    // ---- queries (PhysicsWorldQueries.cpp) ----
    // The nearest accepted hit, or false. `exclude`: a body whose colliders are skipped.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 bool hitTriggers, RaycastHit* hit, const BodyState* exclude = nullptr);
    // Nearest hit per collider, nearest first, written to `out` (as many as fit); returns the count
    // written. `total` receives how many colliders were hit.
    int RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                   bool hitTriggers, std::span<RaycastHit> out, int* total = nullptr);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       int layerMask, bool hitTriggers);
    bool ShapeCast(const btConvexShape& shape, const Vector3& center, const Quaternion& orientation,
                   const Vector3& direction, float maxDistance, int layerMask, bool hitTriggers,
                   RaycastHit* hit);
    // Colliders overlapping the shape, each once, ordered by instance id; returns how many matched
    // (which may exceed out.size()). With `first`, stops at the first one.
    int Overlap(const btConvexShape& shape, const Vector3& center, const Quaternion& orientation,
                int layerMask, bool hitTriggers, std::span<Collider*> out, bool first = false);
    bool HitsTriggers(QueryTriggerInteraction rule) const {
        return rule == QueryTriggerInteraction::Collide ||
               (rule == QueryTriggerInteraction::UseGlobal && _queriesHitTriggers);
    }

    // ---- used by the Bullet callbacks, the reporter, queries and components ----
    static ColliderState* ResolveCollider(const btCollisionObject* object, int childIndex);
    static BodyState* BodyOf(const btCollisionObject* object);
    bool ObjectsMayInteract(const btCollisionObject* a, const btCollisionObject* b) const;
    void StripFilteredContacts(btDispatcher& dispatcher);
    // The world transform of a collider's shape from its transform right now.
    btTransform ShapeWorldTransform(const ColliderState& collider) const;
    // Where the simulation has a placed collider's shape.
    btTransform SimulatedTransform(const ColliderState& collider) const;
    static BodyState* StateOf(const Rigidbody& rigidbody);
    static ColliderState* StateOf(const Collider& collider);
    const std::vector<BodyState*>& bodies() const { return _bodies; }
    const std::vector<ColliderState*>& colliders() const { return _colliders; }
    float lastStep() const { return _lastStep; }

private:
    class Filter;
    class Dispatcher;

    BodyState* FindBodyFor(const Collider& collider) const;
    void Place(ColliderState& c);
    void Unplace(ColliderState& c);
    void Replace(ColliderState& c) {
        Unplace(c);
        Place(c);
    }
    bool BuildShape(ColliderState& c);
    // Moves a collider to the body it now belongs to (or out of one), when that changed.
    void Reattach(ColliderState& c);
    void UpdateBodyLayers(BodyState& b);
    void UpdateMassProperties(BodyState& b);
    void UpdateCompoundTransforms(BodyState& b);
    void UpdateSprungMasses(BodyState& b);
    void UpdateMembership(BodyState& b);
    void ApplyBodyKind(BodyState& b);
    void RefreshPairs(btCollisionObject& object);
    btTransform BodyPoseTransform(const BodyState& b) const;
    void PlaceFollower(BodyState& b, ColliderState& c, bool teleport);
    void SyncBody(BodyState& b);
    void SyncCollider(ColliderState& c);
    void PrepareBody(BodyState& b, float dt);
    void ContinuousCollision(BodyState& b);
    void FinishBody(BodyState& b);
    void ShowPose(BodyState& b, const Vector3& position, const Quaternion& rotation);
    void WriteTransform(BodyState& b, const Vector3& position, const Quaternion& rotation);
    void ReleaseRemoved(std::vector<ColliderState*>& colliders, std::vector<BodyState*>& bodies);

    World& _owner;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<Dispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
    std::unique_ptr<Filter> _filter;
    ContactReporter _reporter;

    std::vector<BodyState*> _bodies;        // live, in registration order
    std::vector<ColliderState*> _colliders; // live, in registration order
    std::unordered_map<const Transform*, BodyState*> _bodyByTransform;
    std::vector<std::unique_ptr<BodyState>> _bodyStore;
    std::vector<std::unique_ptr<ColliderState>> _colliderStore;
    std::vector<ColliderState*> _removedColliders, _releasingColliders;
    std::vector<BodyState*> _removedBodies, _releasingBodies;
    // Released records and map entries, kept for the next body or collider: pooled objects that come
    // and go during a race (projectiles, wrecks) register again without allocating.
    std::unique_ptr<BodyState> TakeBodyState();
    std::unique_ptr<ColliderState> TakeColliderState();
    std::vector<std::unique_ptr<BodyState>> _spareBodies;
    std::vector<std::unique_ptr<ColliderState>> _spareColliders;
    std::vector<std::unordered_map<const Transform*, BodyState*>::node_type> _spareBodyEntries;
    std::vector<Collider*> _collidersBelow;   // AddBody's scratch
    std::vector<ColliderState*> _detaching;   // RemoveBody's scratch

    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    bool _queriesHitTriggers = true;
    bool _autoSyncTransforms = false;
    // The transforms' hierarchy version the colliders were last matched to their bodies at.
    uint64_t _attachedAtHierarchy = ~uint64_t{0};
    std::array<uint32_t, 32> _layerMatrix;
    std::vector<uint64_t> _ignoredPairs; // sorted (smaller id << 32 | larger id)
    bool _pointFiltering = false;
    bool _massDirty = false;
    float _lastStep = 0.02f;
    bool _stepping = false;

    // Query scratch, kept to avoid allocating per query.
    float QueryLength(const Vector3& origin, float maxDistance, float padding) const;
    void FillHit(RaycastHit& hit, const QueryHit& found, const Vector3& origin, const Vector3& direction,
                 float length, bool shapeCast) const;
    std::vector<QueryHit> _queryHits;
    std::vector<ColliderState*> _overlapFound;
    std::vector<const btCollisionObject*> _overlapCandidates;
    btAlignedObjectArray<const btDbvtNode*> _nodeStack;
};

} // namespace Engine
