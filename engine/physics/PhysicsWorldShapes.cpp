// Collider shapes of PhysicsWorld, built from the components' geometry, and their placement: a
// static object of their own, a child of a body's compound, or a follower moved with the body.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorldInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {

static_assert(sizeof(btScalar) == sizeof(float), "mesh colliders hand float vertex data to Bullet directly");

// ---- shapes and placement ---------------------------------------------------------------------

bool PhysicsWorld::BuildShape(ColliderState& c) {
    // Users are released before what they point to: the scaled shape before its tree, the tree
    // before its vertex interface and edge info, and the shared mesh last. The collider must not
    // be placed at this time, or its object or compound would keep a pointer to the freed shape.
    // After a failure shape stays null, and Place then does nothing.
    c.shape.reset();
    c.meshShape.reset();
    c.meshInterface.reset();
    c.triangleInfo.reset();
    c.mesh.reset();
    c.offset = Vector3::zero();
    c.meshScale = Vector3::one();
    c.volume = 0.0f;
    c.centroid = Vector3::zero();
    // Sizes use the absolute scale, but offsets use the signed one, so mirroring moves the centre
    // without turning the shape inside out. At x scale -2, size 1 and centre 1 become size 2 and
    // offset -2.
    const Vector3 s{std::fabs(c.scale.x), std::fabs(c.scale.y), std::fabs(c.scale.z)};
    Collider& collider = *c.collider;
    auto fail = [&](const std::string& why) {
        Debug::LogError(std::string(c.kind == ColliderKind::Mesh || c.kind == ColliderKind::ConvexMesh
                                        ? "MeshCollider"
                                        : "Collider") +
                        " on " + Describe(collider) + ": " + why + "; it takes no part in physics.");
        return false;
    };
    if (!IsFinite(c.scale)) return fail("its object's scale is not a finite number");
    switch (c.kind) {
    case ColliderKind::Box: {
        const auto& box = static_cast<const BoxCollider&>(collider);
        const Vector3 size = Vector3::Scale(box.size(), s);
        if (!IsFinite(size) || !IsFinite(box.center()))
            return fail("its size or centre is not a finite number");
        // A flat or zero-sized box keeps a small thickness, so its shape and volume never become
        // zero.
        Vector3 half{std::max(std::fabs(size.x) * 0.5f, 1e-4f), std::max(std::fabs(size.y) * 0.5f, 1e-4f),
                     std::max(std::fabs(size.z) * 0.5f, 1e-4f)};
        auto shape = std::make_unique<btBoxShape>(ToBt(half));
        // The margin lies inside the box, so it keeps its exact size; thin boxes get a thin margin.
        shape->setMargin(std::min(btScalar(0.04), btScalar(std::min({half.x, half.y, half.z}) * 0.5f)));
        c.shape = std::move(shape);
        c.offset = Vector3::Scale(box.center(), c.scale);
        c.volume = 8.0f * half.x * half.y * half.z;
        return true;
    }
    case ColliderKind::Sphere: {
        const auto& sphere = static_cast<const SphereCollider&>(collider);
        // A sphere can't be stretched, so the largest axis scale is used: radius 0.5 at scale
        // (1,2,3) gives 1.5.
        const float radius = std::fabs(sphere.radius()) * std::max({s.x, s.y, s.z});
        if (!std::isfinite(radius) || !IsFinite(sphere.center()))
            return fail("its radius or centre is not a finite number");
        const float r = std::max(radius, 1e-4f);
        c.shape = std::make_unique<btSphereShape>(r);
        c.offset = Vector3::Scale(sphere.center(), c.scale);
        c.volume = 4.0f / 3.0f * Mathf::PI * r * r * r;
        return true;
    }
    case ColliderKind::Capsule: {
        const auto& capsule = static_cast<const CapsuleCollider&>(collider);
        const int axis = std::clamp(capsule.direction(), 0, 2);
        const float axisScale = axis == 0 ? s.x : (axis == 1 ? s.y : s.z);
        const float sideScale =
            axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
        const float radius = std::max(std::fabs(capsule.radius()) * sideScale, 1e-4f);
        // The height includes both caps and can't be less than two radii. Radius 0.5 and height 2
        // leave a cylinder of 1; height 0.6 is raised to 1, the cylinder becomes 0 and the capsule
        // acts as a sphere.
        const float height = std::max(std::fabs(capsule.height()) * axisScale, 2.0f * radius);
        // Checking after the clamping still works, because std::max returns its first argument
        // when that is NaN.
        if (!std::isfinite(radius) || !std::isfinite(height) || !IsFinite(capsule.center()))
            return fail("its size or centre is not a finite number");
        const float cylinder = height - 2.0f * radius;
        if (axis == 0)
            c.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
        else if (axis == 1)
            c.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
        else
            c.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        c.offset = Vector3::Scale(capsule.center(), c.scale);
        c.volume = Mathf::PI * radius * radius * (cylinder + 4.0f / 3.0f * radius);
        return true;
    }
    case ColliderKind::Mesh:
    case ColliderKind::ConvexMesh: {
        const auto& meshCollider = static_cast<const MeshCollider&>(collider);
        const std::shared_ptr<const PhysicsMeshData>& mesh = meshCollider.sharedMesh();
        if (!mesh) return false; // nothing to collide with yet
        if (c.kind == ColliderKind::ConvexMesh) {
            for (const Vector3& v : mesh->vertices)
                if (!IsFinite(v))
                    return fail("the mesh is degenerate: a vertex position is not a finite number");
            // A hull needs four points that do not lie in one plane.
            const auto& v = mesh->vertices;
            if (v.size() < 4) return fail("the mesh is degenerate: a convex hull needs at least four points");
            // Picks the point farthest from v[0], then the one farthest from the line through
            // both; together they span the widest plane to measure the other points against.
            // Duplicates of v[0] add nothing to either search.
            size_t i1 = 0;
            float best = 0.0f;
            for (size_t i = 1; i < v.size(); ++i)
                if (float d = (v[i] - v[0]).sqrMagnitude(); d > best) best = d, i1 = i;
            size_t i2 = 0;
            best = 0.0f;
            for (size_t i = 0; i < v.size(); ++i)
                if (float d = Vector3::Cross(v[i1] - v[0], v[i] - v[0]).sqrMagnitude(); d > best)
                    best = d, i2 = i;
            const Vector3 normal = Vector3::Cross(v[i1] - v[0], v[i2] - v[0]);
            float height = 0.0f;
            for (const Vector3& p : v)
                height = std::max(height, std::fabs(Vector3::Dot(p - v[0], normal)));
            // best is now the squared length of normal, and height is a plane distance multiplied
            // by that length. The first test therefore catches points on one line, the second
            // points within 1e-9 of one plane.
            if (best <= 1e-12f || height <= 1e-9f * std::sqrt(best))
                return fail("the mesh is degenerate: its points lie in one plane");
            auto hull = std::make_unique<btConvexHullShape>();
            Vector3 lo = Vector3::Scale(v[0], c.scale), hi = lo;
            for (const Vector3& p : v) {
                const Vector3 scaled = Vector3::Scale(p, c.scale);
                // Passing false puts off the bounds update, which is done once after the loop
                // instead of for every point.
                hull->addPoint(ToBt(scaled), false);
                lo = Vector3::Min(lo, scaled);
                hi = Vector3::Max(hi, scaled);
            }
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            hull->setMargin(btScalar(0.01));
            const Vector3 extent = hi - lo;
            // Volume and centroid are estimates from the bounding box, not from the hull: extents
            // of 2, 2 and 2 give a volume of 4, with the centroid in the middle of the box.
            c.volume = 0.5f * extent.x * extent.y * extent.z;
            c.centroid = (lo + hi) * 0.5f;
            c.shape = std::move(hull);
            c.mesh = mesh;
            return true;
        }
        std::string problem = mesh->Validate();
        if (!problem.empty()) return fail("the mesh is degenerate: " + problem);
        // Bullet's vertex interface only points into the mesh arrays, so the shared pointer has to
        // be held for as long as the shape exists.
        c.mesh = mesh;
        c.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
            mesh->triangleCount(), const_cast<int*>(mesh->triangles.data()),
            static_cast<int>(3 * sizeof(int)), static_cast<int>(mesh->vertices.size()),
            const_cast<btScalar*>(&mesh->vertices[0].x), static_cast<int>(sizeof(Vector3)));
        auto tree = std::make_unique<btBvhTriangleMeshShape>(c.meshInterface.get(), true, true);
        // A body sliding over the mesh (a car along a wall or across a road's pieces) would otherwise meet
        // the edges between its triangles as ledges and be pushed along their normals: up a wall, into a
        // road.
        c.triangleInfo = std::make_unique<btTriangleInfoMap>();
        btGenerateInternalEdgeInfo(tree.get(), c.triangleInfo.get());
        if (s.x == 1.0f && s.y == 1.0f && s.z == 1.0f) {
            c.shape = std::move(tree);
        } else {
            // The scaled shape only refers to the unscaled tree, so meshShape must keep the tree
            // alive beside it. FillHit uses meshScale to scale the vertices in the same way.
            c.meshScale = s;
            c.shape = std::make_unique<btScaledBvhTriangleMeshShape>(tree.get(), ToBt(s));
            c.meshShape = std::move(tree);
        }
        return true;
    }
    case ColliderKind::Wheel:
        return true;
    }
    return false;
}

// Expects BuildShape to have run and the collider to be unplaced. A collider without a shape stays
// at None; a wheel does too, but is listed with its body.
void PhysicsWorld::Place(ColliderState& c) {
    c.placement = Placement::None;
    c.childIndex = -1;
    if (c.kind == ColliderKind::Wheel) {
        if (c.body) {
            c.body->wheels.push_back(&c);
            c.body->sprungDirty = true;
            _massDirty = true;
        }
        return;
    }
    if (!c.shape) return;
    const btTransform world = ShapeWorldTransform(c);
    if (!c.body) {
        c.placement = Placement::Static;
        c.object = std::make_unique<btCollisionObject>();
        c.object->setCollisionShape(c.shape.get());
        c.object->setWorldTransform(world);
        c.object->setInterpolationWorldTransform(world);
        int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        c.object->setCollisionFlags(flags);
        c.object->setUserIndex(kTagCollider);
        c.object->setUserPointer(&c);
        // An object with a non-finite pose is created but kept out of the broadphase, where it
        // would spoil the bounds. It then has no broadphase handle, which is why Unplace and
        // RefreshPairs check for one.
        if (IsFinite(world)) {
            _dynamics->addCollisionObject(c.object.get(), btBroadphaseProxy::StaticFilter,
                                          btBroadphaseProxy::AllFilter);
            c.object->forceActivationState(ISLAND_SLEEPING);
        }
        return;
    }
    BodyState& b = *c.body;
    // The pose relative to the body is stored once, so that PlaceFollower can rebuild the world
    // pose whenever the body moves.
    c.relative = BodyPoseTransform(b).inverse() * world;
    // A trigger must not push and a non-convex mesh can't be simulated as a moving part, so both
    // stay out of the compound. They become massless kinematic objects that are carried along and
    // add nothing to the body's mass.
    if (c.trigger || c.kind == ColliderKind::Mesh) {
        if (c.kind == ColliderKind::Mesh && !c.trigger && !b.rigidbody->isKinematic())
            Debug::LogWarning("MeshCollider on " + Describe(*c.collider) +
                              ": a non-convex mesh on a non-kinematic body moves with it but does not "
                              "steer it; make it convex or the body kinematic.");
        c.placement = Placement::Follower;
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, c.shape.get(), btVector3(0, 0, 0));
        auto follower = std::make_unique<btRigidBody>(info);
        int flags = follower->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT |
                    btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        follower->setCollisionFlags(flags);
        follower->setUserIndex(kTagCollider);
        follower->setUserPointer(&c);
        c.object = std::move(follower);
        b.followers.push_back(&c);
        // The pose is set before the object joins the world, so its first bounds are already
        // right.
        PlaceFollower(b, c, true);
        if (b.inWorld) {
            _dynamics->addRigidBody(static_cast<btRigidBody*>(c.object.get()));
            c.object->forceActivationState(DISABLE_DEACTIVATION);
        }
        return;
    }
    c.placement = Placement::Child;
    // addChildShape appends, so the current count is also the index of the new child in the
    // compound.
    c.childIndex = static_cast<int>(b.children.size());
    b.children.push_back(&c);
    // comFrame leads from the body's pose to the frame of its Bullet object, so its inverse
    // converts the child's pose. With a plain shift of (0,1,0), a collider at (0,3,0) is added at
    // (0,2,0).
    b.compound->addChildShape(b.comFrame.inverse() * c.relative, c.shape.get());
    b.massDirty = true;
    _massDirty = true;
    UpdateBodyLayers(b);
    if (b.inWorld) _dynamics->updateSingleAabb(b.body.get());
}

void PhysicsWorld::Unplace(ColliderState& c) {
    switch (c.placement) {
    case Placement::None:
        if (c.kind == ColliderKind::Wheel && c.body) {
            std::erase(c.body->wheels, &c);
            c.body->sprungDirty = true;
            _massDirty = true;
        }
        break;
    case Placement::Static:
    case Placement::Follower:
        // The world holds a raw pointer, so the object has to leave it before it is destroyed.
        if (c.object && c.object->getBroadphaseHandle()) _dynamics->removeCollisionObject(c.object.get());
        c.object.reset();
        if (c.placement == Placement::Follower && c.body) std::erase(c.body->followers, &c);
        break;
    case Placement::Child: {
        BodyState& b = *c.body;
        const auto index = static_cast<size_t>(c.childIndex);
        // The compound moves its last child into the freed slot; mirror that.
        b.compound->removeChildShapeByIndex(c.childIndex);
        b.compound->recalculateLocalAabb();
        // Removing A from A, B, C leaves C, B, and C's childIndex becomes 0. If the last child was
        // removed, nothing has moved and no index is updated.
        b.children[index] = b.children.back();
        b.children.pop_back();
        if (index < b.children.size()) b.children[index]->childIndex = static_cast<int>(index);
        b.massDirty = true;
        _massDirty = true;
        UpdateBodyLayers(b);
        if (b.inWorld) {
            _dynamics->updateSingleAabb(b.body.get());
            // Contact points of the removed child must not be read against the new child order.
            if (b.body->getBroadphaseHandle())
                _broadphase->getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(),
                                                                            _dispatcher.get());
        }
        break;
    }
    }
    c.placement = Placement::None;
    c.childIndex = -1;
}

void PhysicsWorld::PlaceFollower(BodyState& b, ColliderState& c, bool teleport) {
    const btTransform t = b.body->getWorldTransform() * b.comFrame.inverse() * c.relative;
    c.object->setWorldTransform(t);
    // Bullet derives a kinematic object's velocity from the gap between these two transforms.
    // Setting both means a jump doesn't look like fast movement; in normal motion the gap is left,
    // so touched bodies feel the speed.
    if (teleport) c.object->setInterpolationWorldTransform(t);
    if (c.object->getBroadphaseHandle()) _dynamics->updateSingleAabb(c.object.get());
}

void PhysicsWorld::UpdateBodyLayers(BodyState& b) {
    uint32_t bits = 0;
    bool mixed = false;
    for (const ColliderState* child : b.children) {
        // A layer not yet in bits, after the first child, makes the body mixed: layers 2, 2, 5
        // turn it on at the third child. Contacts then have to be filtered per point, because the
        // body's pairs are found for the compound as a whole.
        if (bits != 0 && !(bits & LayerBit(child->layer))) mixed = true;
        bits |= LayerBit(child->layer);
    }
    const bool changed = bits != b.layerBits;
    b.layerBits = bits;
    if (mixed != b.mixedLayers) {
        b.mixedLayers = mixed;
        // Other bodies or ignored pairs may still need the filter, so it is worked out again over
        // all of them, but only when this body's state flips.
        _pointFiltering =
            !_ignoredPairs.empty() ||
            std::any_of(_bodies.begin(), _bodies.end(), [](const BodyState* x) { return x->mixedLayers; });
    }
    if (changed && b.inWorld) RefreshPairs(*b.body);
}

void PhysicsWorld::RefreshPairs(btCollisionObject& object) {
    // Bullet recreates the broadphase entry, so pairs found under the old rules are dropped and
    // found again under the current ones. An object outside the world has no handle and needs
    // nothing.
    if (object.getBroadphaseHandle()) _dynamics->refreshBroadphaseProxy(&object);
}

} // namespace Engine
