#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletAllocator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

namespace Engine {

static_assert(sizeof(btScalar) == sizeof(float), "mesh colliders hand float vertex data to Bullet directly");

namespace {

// Per contact point: friction and bounciness from the two colliders' materials.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                      const btCollisionObjectWrapper* wrap1, int, int index1) {
    const ColliderState* a = PhysicsWorld::ResolveCollider(wrap0->getCollisionObject(), index0);
    const ColliderState* b = PhysicsWorld::ResolveCollider(wrap1->getCollisionObject(), index1);
    if (!a || !b) return false;
    const PhysicMaterial& ma = a->material;
    const PhysicMaterial& mb = b->material;
    point.m_combinedFriction = PhysicMaterial::Combine(ma.dynamicFriction(), ma.frictionCombine(),
                                                       mb.dynamicFriction(), mb.frictionCombine());
    point.m_combinedRestitution =
        PhysicMaterial::Combine(ma.bounciness(), ma.bounceCombine(), mb.bounciness(), mb.bounceCombine());
    return true;
}

bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
    return std::memcmp(a.m, b.m, sizeof(a.m)) == 0;
}

bool NearlySame(const btTransform& a, const btTransform& b) {
    constexpr btScalar eps = btScalar(1e-6);
    if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
    for (int i = 0; i < 3; ++i)
        if ((a.getBasis()[i] - b.getBasis()[i]).length2() > eps * eps) return false;
    return true;
}

std::string Describe(const Component& c) {
    return "'" + c.gameObject()->name() + "'";
}

uint32_t LayerBit(int layer) {
    return 1u << (static_cast<unsigned>(layer) & 31u);
}

constexpr int kTyreRounds = 4;

} // namespace

// ---- Bullet hooks -----------------------------------------------------------------------------

class PhysicsWorld::Filter final : public btOverlapFilterCallback {
public:
    explicit Filter(const PhysicsWorld& world) : _world(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        return _world.ObjectsMayInteract(static_cast<const btCollisionObject*>(proxy0->m_clientObject),
                                         static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    }

private:
    const PhysicsWorld& _world;
};

// Drops the contact points of collider pairs inside compounds that must not touch (their layers,
// or an ignored pair) before the solver sees them.
class PhysicsWorld::Dispatcher final : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* configuration, PhysicsWorld& world)
        : btCollisionDispatcher(configuration), _world(world) {}
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override {
        btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
        _world.StripFilteredContacts(*this);
    }

private:
    PhysicsWorld& _world;
};

// ---- construction -----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& owner) : _owner(owner), _reporter(*this) {
    BulletAllocator::Install();
    gContactAddedCallback = CombineMaterials;
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<Dispatcher>(_configuration.get(), *this);
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _dynamics = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                          _configuration.get());
    _filter = std::make_unique<Filter>(*this);
    _dynamics->getPairCache()->setOverlapFilterCallback(_filter.get());
    _dynamics->setGravity(ToBt(_gravity));
    // Only moving objects need their boxes refreshed each step; static ones are refreshed on moves.
    _dynamics->setForceUpdateAllAabbs(false);
    _layerMatrix.fill(0xffffffffu);
}

PhysicsWorld::~PhysicsWorld() {
    _reporter.Clear();
    for (ColliderState* c : _colliders) {
        if (c->collider) c->collider->_state = nullptr;
        if (c->object && c->object->getBroadphaseHandle()) _dynamics->removeCollisionObject(c->object.get());
    }
    for (BodyState* b : _bodies) {
        if (b->rigidbody) b->rigidbody->_state = nullptr;
        if (b->inWorld) _dynamics->removeRigidBody(b->body.get());
    }
    _colliders.clear();
    _bodies.clear();
    _dynamics.reset();
    _colliderStore.clear();
    _bodyStore.clear();
}

// ---- lookups ----------------------------------------------------------------------------------

ColliderState* PhysicsWorld::ResolveCollider(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    switch (object->getUserIndex()) {
    case kTagBody: {
        const auto* body = static_cast<const BodyState*>(object->getUserPointer());
        const auto count = static_cast<int>(body->children.size());
        if (childIndex >= 0 && childIndex < count) return body->children[static_cast<size_t>(childIndex)];
        return count == 1 ? body->children[0] : nullptr;
    }
    case kTagCollider:
        return static_cast<ColliderState*>(object->getUserPointer());
    default:
        return nullptr;
    }
}

BodyState* PhysicsWorld::BodyOf(const btCollisionObject* object) {
    if (!object) return nullptr;
    switch (object->getUserIndex()) {
    case kTagBody:
        return static_cast<BodyState*>(object->getUserPointer());
    case kTagCollider:
        return static_cast<ColliderState*>(object->getUserPointer())->body;
    default:
        return nullptr;
    }
}

bool PhysicsWorld::ObjectsMayInteract(const btCollisionObject* a, const btCollisionObject* b) const {
    struct Side {
        const BodyState* owner = nullptr;
        bool dynamic = false;
        bool trigger = false;
        uint32_t layers = 0;
        const ColliderState* single = nullptr;
    };
    auto sideOf = [](const btCollisionObject* o, Side& s) {
        if (o->getUserIndex() == kTagBody) {
            const auto* body = static_cast<const BodyState*>(o->getUserPointer());
            s.owner = body;
            s.dynamic = !body->rigidbody->isKinematic();
            s.layers = body->layerBits;
            s.single = body->children.size() == 1 ? body->children[0] : nullptr;
            return true;
        }
        if (o->getUserIndex() == kTagCollider) {
            const auto* c = static_cast<const ColliderState*>(o->getUserPointer());
            s.owner = c->body;
            s.trigger = c->trigger;
            s.layers = LayerBit(c->layer);
            s.single = c;
            return true;
        }
        return false;
    };
    Side sa, sb;
    if (!sideOf(a, sa) || !sideOf(b, sb)) return false;
    if (sa.owner && sa.owner == sb.owner) return false;
    if (sa.trigger || sb.trigger) {
        if (!sa.owner && !sb.owner) return false; // two static volumes
    } else if (!sa.dynamic && !sb.dynamic) {
        return false; // nothing here is moved by contacts
    }
    bool layersMeet = false;
    for (uint32_t bits = sa.layers; bits != 0; bits &= bits - 1) {
        const int layer = std::countr_zero(bits);
        if (_layerMatrix[static_cast<size_t>(layer)] & sb.layers) {
            layersMeet = true;
            break;
        }
    }
    if (!layersMeet) return false;
    if (sa.single && sb.single && !_ignoredPairs.empty() && PairIgnored(*sa.single, *sb.single)) return false;
    return true;
}

void PhysicsWorld::StripFilteredContacts(btDispatcher& dispatcher) {
    if (!_pointFiltering) return;
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        if (a->getUserIndex() != kTagBody && b->getUserIndex() != kTagBody) continue;
        for (int p = manifold->getNumContacts() - 1; p >= 0; --p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            const ColliderState* ca = ResolveCollider(a, point.m_index0);
            const ColliderState* cb = ResolveCollider(b, point.m_index1);
            if (!ca || !cb) continue;
            if (!LayersCollide(ca->layer, cb->layer) || PairIgnored(*ca, *cb))
                manifold->removeContactPoint(p);
        }
    }
}

BodyState* PhysicsWorld::FindBodyFor(const Collider& collider) const {
    for (const Transform* t = collider.transform(); t; t = t->parent()) {
        auto it = _bodyByTransform.find(t);
        if (it != _bodyByTransform.end()) return it->second;
    }
    return nullptr;
}

btTransform PhysicsWorld::ShapeWorldTransform(const ColliderState& c) const {
    const Transform* t = c.collider->transform();
    const Quaternion rotation = t->rotation();
    return ToBt(t->position() + rotation * c.offset, rotation);
}

btTransform PhysicsWorld::SimulatedTransform(const ColliderState& c) const {
    if (c.placement == Placement::Child)
        return c.body->body->getWorldTransform() * c.body->compound->getChildTransform(c.childIndex);
    if (c.object) return c.object->getWorldTransform();
    return ShapeWorldTransform(c);
}

BodyState* PhysicsWorld::StateOf(const Rigidbody& rigidbody) {
    return rigidbody._state;
}
ColliderState* PhysicsWorld::StateOf(const Collider& collider) {
    return collider._state;
}

btTransform PhysicsWorld::BodyPoseTransform(const BodyState& b) const {
    const Transform* t = b.rigidbody->transform();
    return ToBt(t->position(), t->rotation());
}

void PhysicsWorld::BodyPose(const BodyState& b, Vector3& position, Quaternion& rotation) const {
    const btTransform pose = b.body->getWorldTransform() * b.comFrame.inverse();
    position = ToVector3(pose.getOrigin());
    rotation = ToQuaternion(pose.getRotation()).normalized();
}

// ---- registration -----------------------------------------------------------------------------

std::unique_ptr<BodyState> PhysicsWorld::TakeBodyState() {
    if (_spareBodies.empty()) return std::make_unique<BodyState>();
    std::unique_ptr<BodyState> owned = std::move(_spareBodies.back());
    _spareBodies.pop_back();
    // A fresh record, keeping the lists' storage.
    std::vector<ColliderState*> children = std::move(owned->children);
    std::vector<ColliderState*> followers = std::move(owned->followers);
    std::vector<ColliderState*> wheels = std::move(owned->wheels);
    *owned = BodyState{};
    children.clear();
    followers.clear();
    wheels.clear();
    owned->children = std::move(children);
    owned->followers = std::move(followers);
    owned->wheels = std::move(wheels);
    return owned;
}

std::unique_ptr<ColliderState> PhysicsWorld::TakeColliderState() {
    if (_spareColliders.empty()) return std::make_unique<ColliderState>();
    std::unique_ptr<ColliderState> owned = std::move(_spareColliders.back());
    _spareColliders.pop_back();
    *owned = ColliderState{};
    return owned;
}

void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
    auto owned = TakeBodyState();
    BodyState& b = *owned;
    b.rigidbody = &rigidbody;
    b.handle = rigidbody.Handle();
    b.id = rigidbody.GetInstanceID();
    b.compound = std::make_unique<btCompoundShape>(false, 4);
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody._mass, nullptr, b.compound.get(),
                                                  btVector3(1, 1, 1));
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    info.m_linearSleepingThreshold = btScalar(0.1);
    info.m_angularSleepingThreshold = btScalar(0.1);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserIndex(kTagBody);
    b.body->setUserPointer(&b);
    b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    b.badMass = !(rigidbody._mass > 0.0f) || !std::isfinite(rigidbody._mass);
    if (b.badMass)
        Debug::LogError(
            "Rigidbody on " + Describe(rigidbody) + ": the mass must be a positive finite number (got " +
            std::to_string(rigidbody._mass) + "); the body is kept out of the simulation until it has one.");

    Transform* t = rigidbody.transform();
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    b.badPose = !IsFinite(p) || !IsFinite(q);
    if (!b.badPose) {
        const btTransform pose = ToBt(p, q);
        b.body->setWorldTransform(pose);
        b.body->setInterpolationWorldTransform(pose);
    }
    b.previousPosition = b.currentPosition = p;
    b.previousRotation = b.currentRotation = q;
    b.writtenMatrix = t->localToWorldMatrix();
    b.writtenPosition = p;
    b.writtenRotation = q;
    b.hasWritten = true;
    b.badVelocity = !IsFinite(rigidbody._velocity) || !IsFinite(rigidbody._angularVelocity);
    if (!b.badVelocity) {
        b.body->setLinearVelocity(ToBt(rigidbody._velocity));
        b.body->setAngularVelocity(ToBt(rigidbody._angularVelocity));
    }

    rigidbody._state = &b;
    rigidbody._world = this;
    _bodies.push_back(&b);
    if (!_spareBodyEntries.empty() && !_bodyByTransform.contains(t)) {
        auto entry = std::move(_spareBodyEntries.back());
        _spareBodyEntries.pop_back();
        entry.key() = t;
        entry.mapped() = &b;
        _bodyByTransform.insert(std::move(entry));
    } else {
        _bodyByTransform[t] = &b;
    }
    _bodyStore.push_back(std::move(owned));

    ApplyBodyKind(b);
    UpdateMassProperties(b);
    UpdateMembership(b);
    // Only colliders at or below the body can change hands.
    _collidersBelow.clear();
    rigidbody.gameObject()->GetComponentsInChildren<Collider>(_collidersBelow, true);
    for (Collider* c : _collidersBelow)
        if (c->_state) Reattach(*c->_state);
    _collidersBelow.clear();
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
    BodyState* b = rigidbody._state;
    if (!b) return;
    // Keep what the component will read while it is out of the scene.
    rigidbody._velocity = ToVector3(b->body->getLinearVelocity());
    rigidbody._angularVelocity = ToVector3(b->body->getAngularVelocity());
    b->removed = true;
    UpdateMembership(*b);
    if (auto entry = _bodyByTransform.extract(rigidbody.transform())) _spareBodyEntries.push_back(std::move(entry));
    std::erase(_bodies, b);
    rigidbody._state = nullptr;
    // Reattaching changes the body's lists: walk a copy.
    _detaching.assign(b->children.begin(), b->children.end());
    _detaching.insert(_detaching.end(), b->followers.begin(), b->followers.end());
    _detaching.insert(_detaching.end(), b->wheels.begin(), b->wheels.end());
    for (ColliderState* c : _detaching)
        Reattach(*c);
    _detaching.clear();
    _removedBodies.push_back(b);
}

void PhysicsWorld::AddCollider(Collider& collider) {
    auto owned = TakeColliderState();
    ColliderState& c = *owned;
    c.collider = &collider;
    c.handle = collider.Handle();
    c.id = collider.GetInstanceID();
    if (dynamic_cast<BoxCollider*>(&collider))
        c.kind = ColliderKind::Box;
    else if (dynamic_cast<SphereCollider*>(&collider))
        c.kind = ColliderKind::Sphere;
    else if (dynamic_cast<CapsuleCollider*>(&collider))
        c.kind = ColliderKind::Capsule;
    else if (auto* mesh = dynamic_cast<MeshCollider*>(&collider))
        c.kind = mesh->convex() ? ColliderKind::ConvexMesh : ColliderKind::Mesh;
    else
        c.kind = ColliderKind::Wheel;
    c.layer = collider.gameObject()->layer();
    c.trigger = c.kind != ColliderKind::Wheel && collider.isTrigger();
    c.material = collider.material();
    Transform* t = collider.transform();
    c.seenMatrix = t->localToWorldMatrix();
    c.scale = t->lossyScale();
    collider._state = &c;
    collider._world = this;
    _colliders.push_back(&c);
    _colliderStore.push_back(std::move(owned));

    BuildShape(c);
    c.body = FindBodyFor(collider);
    Place(c);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderState* c = collider._state;
    if (!c) return;
    Unplace(*c);
    c->removed = true;
    std::erase(_colliders, c);
    collider._state = nullptr;
    _removedColliders.push_back(c);
}

void PhysicsWorld::ColliderDestroyed(const Collider& collider) {
    const auto id = static_cast<uint32_t>(collider.GetInstanceID());
    const size_t before = _ignoredPairs.size();
    std::erase_if(_ignoredPairs, [id](uint64_t key) {
        return static_cast<uint32_t>(key >> 32) == id || static_cast<uint32_t>(key) == id;
    });
    if (_ignoredPairs.size() != before)
        _pointFiltering =
            !_ignoredPairs.empty() ||
            std::any_of(_bodies.begin(), _bodies.end(), [](const BodyState* b) { return b->mixedLayers; });
}

void PhysicsWorld::ColliderShapeChanged(Collider& collider) {
    ColliderState* c = collider._state;
    if (!c) return;
    Unplace(*c);
    if (auto* mesh = dynamic_cast<MeshCollider*>(&collider))
        c->kind = mesh->convex() ? ColliderKind::ConvexMesh : ColliderKind::Mesh;
    BuildShape(*c);
    Place(*c);
}

void PhysicsWorld::ColliderTriggerChanged(Collider& collider) {
    ColliderState* c = collider._state;
    if (!c || c->kind == ColliderKind::Wheel) return;
    if (c->trigger == collider.isTrigger()) return;
    Unplace(*c);
    c->trigger = collider.isTrigger();
    Place(*c);
}

void PhysicsWorld::ColliderMaterialChanged(Collider& collider) {
    ColliderState* c = collider._state;
    if (!c) return;
    c->material = collider.material();
    // Existing contact points keep the old values; let them be found again.
    btCollisionObject* object = c->placement == Placement::Child ? c->body->body.get() : c->object.get();
    if (object && object->getBroadphaseHandle())
        _broadphase->getOverlappingPairCache()->cleanProxyFromPairs(object->getBroadphaseHandle(),
                                                                    _dispatcher.get());
}

void PhysicsWorld::Reattach(ColliderState& c) {
    BodyState* body = FindBodyFor(*c.collider);
    if (body == c.body) return;
    Unplace(c);
    c.body = body;
    Place(c);
}

// ---- shapes and placement ---------------------------------------------------------------------

bool PhysicsWorld::BuildShape(ColliderState& c) {
    c.shape.reset();
    c.meshShape.reset();
    c.meshInterface.reset();
    c.mesh.reset();
    c.offset = Vector3::zero();
    c.meshScale = Vector3::one();
    c.volume = 0.0f;
    c.centroid = Vector3::zero();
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
        const float height = std::max(std::fabs(capsule.height()) * axisScale, 2.0f * radius);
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
            if (best <= 1e-12f || height <= 1e-9f * std::sqrt(best))
                return fail("the mesh is degenerate: its points lie in one plane");
            auto hull = std::make_unique<btConvexHullShape>();
            Vector3 lo = Vector3::Scale(v[0], c.scale), hi = lo;
            for (const Vector3& p : v) {
                const Vector3 scaled = Vector3::Scale(p, c.scale);
                hull->addPoint(ToBt(scaled), false);
                lo = Vector3::Min(lo, scaled);
                hi = Vector3::Max(hi, scaled);
            }
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            hull->setMargin(btScalar(0.01));
            const Vector3 extent = hi - lo;
            c.volume = 0.5f * extent.x * extent.y * extent.z;
            c.centroid = (lo + hi) * 0.5f;
            c.shape = std::move(hull);
            c.mesh = mesh;
            return true;
        }
        std::string problem = mesh->Validate();
        if (!problem.empty()) return fail("the mesh is degenerate: " + problem);
        c.mesh = mesh;
        c.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
            mesh->triangleCount(), const_cast<int*>(mesh->triangles.data()),
            static_cast<int>(3 * sizeof(int)), static_cast<int>(mesh->vertices.size()),
            const_cast<btScalar*>(&mesh->vertices[0].x), static_cast<int>(sizeof(Vector3)));
        auto tree = std::make_unique<btBvhTriangleMeshShape>(c.meshInterface.get(), true, true);
        if (s.x == 1.0f && s.y == 1.0f && s.z == 1.0f) {
            c.shape = std::move(tree);
        } else {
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
        if (IsFinite(world)) {
            _dynamics->addCollisionObject(c.object.get(), btBroadphaseProxy::StaticFilter,
                                          btBroadphaseProxy::AllFilter);
            c.object->forceActivationState(ISLAND_SLEEPING);
        }
        return;
    }
    BodyState& b = *c.body;
    c.relative = BodyPoseTransform(b).inverse() * world;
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
        PlaceFollower(b, c, true);
        if (b.inWorld) {
            _dynamics->addRigidBody(static_cast<btRigidBody*>(c.object.get()));
            c.object->forceActivationState(DISABLE_DEACTIVATION);
        }
        return;
    }
    c.placement = Placement::Child;
    c.childIndex = static_cast<int>(b.children.size());
    b.children.push_back(&c);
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
    if (teleport) c.object->setInterpolationWorldTransform(t);
    if (c.object->getBroadphaseHandle()) _dynamics->updateSingleAabb(c.object.get());
}

void PhysicsWorld::UpdateBodyLayers(BodyState& b) {
    uint32_t bits = 0;
    bool mixed = false;
    for (const ColliderState* child : b.children) {
        if (bits != 0 && !(bits & LayerBit(child->layer))) mixed = true;
        bits |= LayerBit(child->layer);
    }
    const bool changed = bits != b.layerBits;
    b.layerBits = bits;
    if (mixed != b.mixedLayers) {
        b.mixedLayers = mixed;
        _pointFiltering =
            !_ignoredPairs.empty() ||
            std::any_of(_bodies.begin(), _bodies.end(), [](const BodyState* x) { return x->mixedLayers; });
    }
    if (changed && b.inWorld) RefreshPairs(*b.body);
}

void PhysicsWorld::RefreshPairs(btCollisionObject& object) {
    if (object.getBroadphaseHandle()) _dynamics->refreshBroadphaseProxy(&object);
}

// ---- bodies -----------------------------------------------------------------------------------

void PhysicsWorld::UpdateMassProperties(BodyState& b) {
    b.massDirty = false;
    const Rigidbody& rb = *b.rigidbody;
    const float mass = b.badMass ? 1.0f : rb._mass;
    const btTransform pose = b.body->getWorldTransform() * b.comFrame.inverse();
    const btTransform interpolationPose = b.body->getInterpolationWorldTransform() * b.comFrame.inverse();

    btVector3 center(0, 0, 0);
    btMatrix3x3 tensor(1, 0, 0, 0, 1, 0, 0, 0, 1);
    btMatrix3x3 principal = btMatrix3x3::getIdentity();
    btVector3 aabbMin(0, 0, 0), aabbMax(0, 0, 0);
    if (!b.children.empty()) {
        float volume = 0.0f;
        for (const ColliderState* c : b.children)
            volume += c->volume;
        const auto n = static_cast<float>(b.children.size());
        auto share = [&](const ColliderState* c) {
            return volume > 0.0f ? mass * c->volume / volume : mass / n;
        };
        for (const ColliderState* c : b.children)
            center += (c->relative * ToBt(c->centroid)) * share(c);
        center /= mass;
        b.computedCenterOfMass = ToVector3(center);
        if (rb._customCenterOfMass) center = ToBt(rb._centerOfMass);
        tensor.setValue(0, 0, 0, 0, 0, 0, 0, 0, 0);
        bool first = true;
        for (const ColliderState* c : b.children) {
            const float m = share(c);
            btVector3 local(0, 0, 0);
            c->shape->calculateLocalInertia(m, local);
            const btMatrix3x3& r = c->relative.getBasis();
            btMatrix3x3 diag(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
            tensor = tensor + r * diag * r.transpose();
            const btVector3 d = c->relative * ToBt(c->centroid) - center;
            const btScalar d2 = d.length2();
            btMatrix3x3 parallel(d2 - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(),
                                 d2 - d.y() * d.y(), -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(),
                                 d2 - d.z() * d.z());
            tensor = tensor + parallel * m;
            btVector3 lo, hi;
            c->shape->getAabb(c->relative, lo, hi);
            if (first) {
                aabbMin = lo;
                aabbMax = hi;
                first = false;
            } else {
                aabbMin.setMin(lo);
                aabbMax.setMax(hi);
            }
        }
        tensor.diagonalize(principal, btScalar(1e-9), 32);
    } else {
        b.computedCenterOfMass = Vector3::zero();
        if (rb._customCenterOfMass) center = ToBt(rb._centerOfMass);
    }
    const float floor = std::max(mass * 1e-6f, 1e-9f);
    b.inertia = {std::max(static_cast<float>(tensor[0][0]), floor),
                 std::max(static_cast<float>(tensor[1][1]), floor),
                 std::max(static_cast<float>(tensor[2][2]), floor)};
    const btVector3 half = (aabbMax - aabbMin) * btScalar(0.5);
    b.ccdRadius = static_cast<float>(std::max(btScalar(0.01), std::min({half.x(), half.y(), half.z()})));
    b.ccdCenter = ToVector3((aabbMin + aabbMax) * btScalar(0.5));

    b.comFrame = btTransform(principal, center);
    UpdateCompoundTransforms(b);
    if (rb._isKinematic)
        b.body->setMassProps(0, btVector3(0, 0, 0));
    else
        b.body->setMassProps(mass, ToBt(b.inertia));
    b.body->updateInertiaTensor();
    b.body->setWorldTransform(pose * b.comFrame);
    b.body->setInterpolationWorldTransform(interpolationPose * b.comFrame);
    for (ColliderState* f : b.followers)
        PlaceFollower(b, *f, true);
    if (b.inWorld) _dynamics->updateSingleAabb(b.body.get());
    b.sprungDirty = true;
}

void PhysicsWorld::UpdateCompoundTransforms(BodyState& b) {
    const btTransform toCom = b.comFrame.inverse();
    const auto count = static_cast<int>(b.children.size());
    for (int i = 0; i < count; ++i)
        b.compound->updateChildTransform(i, toCom * b.children[static_cast<size_t>(i)]->relative,
                                         i == count - 1);
}

void PhysicsWorld::UpdateSprungMasses(BodyState& b) {
    b.sprungDirty = false;
    const size_t n = b.wheels.size();
    if (n == 0) return;
    const float mass = b.badMass ? 0.0f : b.rigidbody->_mass;
    // Wheel positions in the body's horizontal plane, relative to the centre of mass.
    const btVector3 center = b.comFrame.getOrigin();
    const btTransform pose = BodyPoseTransform(b).inverse();
    std::array<double, 64> xs{}, zs{};
    const size_t count = std::min<size_t>(n, xs.size());
    double sx = 0, sz = 0, sxx = 0, szz = 0, sxz = 0;
    for (size_t i = 0; i < count; ++i) {
        const auto* wheel = static_cast<const WheelCollider*>(b.wheels[i]->collider);
        const btVector3 local = pose * ToBt(wheel->transform()->TransformPoint(wheel->center())) - center;
        xs[i] = local.x();
        zs[i] = local.z();
        sx += xs[i];
        sz += zs[i];
        sxx += xs[i] * xs[i];
        szz += zs[i] * zs[i];
        sxz += xs[i] * zs[i];
    }
    // The masses closest to an even split that balance the body about its centre of mass:
    // minimise |m - M/n|^2 with sum m = M, sum m x = 0, sum m z = 0 (least-norm correction).
    const double nn = static_cast<double>(count);
    const double m0 = mass / nn;
    double lambda[3] = {0, 0, 0};
    const double a[3][3] = {{nn, sx, sz}, {sx, sxx, sxz}, {sz, sxz, szz}};
    const double rhs[3] = {0, -m0 * sx, -m0 * sz};
    auto det3 = [](const double m[3][3]) {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
               m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    const double det = det3(a);
    const double scale = std::max(1.0, nn * (sxx + szz));
    if (std::fabs(det) > 1e-9 * scale * scale) {
        for (int k = 0; k < 3; ++k) {
            double m[3][3];
            for (int r = 0; r < 3; ++r)
                for (int col = 0; col < 3; ++col)
                    m[r][col] = col == k ? rhs[r] : a[r][col];
            lambda[k] = det3(m) / det;
        }
    } else {
        // Wheels in a line: balance along that line only.
        const bool alongX = sxx * nn - sx * sx >= szz * nn - sz * sz;
        const double s1 = alongX ? sx : sz, s2 = alongX ? sxx : szz;
        const double d2 = nn * s2 - s1 * s1;
        if (d2 > 1e-9 * std::max(1.0, nn * s2)) {
            const double r1 = alongX ? rhs[1] : rhs[2];
            lambda[0] = (0 * s2 - s1 * r1) / d2;
            (alongX ? lambda[1] : lambda[2]) = (nn * r1 - s1 * 0) / d2;
        }
    }
    double total = 0;
    std::array<double, 64> masses{};
    for (size_t i = 0; i < count; ++i) {
        masses[i] = std::max(0.0, m0 + lambda[0] + lambda[1] * xs[i] + lambda[2] * zs[i]);
        total += masses[i];
    }
    for (size_t i = 0; i < n; ++i) {
        auto* wheel = static_cast<WheelCollider*>(b.wheels[i]->collider);
        wheel->_sprungMass = i < count && total > 0 ? static_cast<float>(masses[i] * mass / total) : 0.0f;
    }
}

void PhysicsWorld::ApplyBodyKind(BodyState& b) {
    const Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    int flags = body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (rb._isKinematic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    if (rb._useGravity && !rb._isKinematic) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(_gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    const int c = static_cast<int>(rb._constraints);
    auto free = [c](RigidbodyConstraints bit) {
        return (c & static_cast<int>(bit)) ? btScalar(0) : btScalar(1);
    };
    body.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                   free(RigidbodyConstraints::FreezePositionY),
                                   free(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                    free(RigidbodyConstraints::FreezeRotationY),
                                    free(RigidbodyConstraints::FreezeRotationZ)));
    if (rb._isKinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
}

void PhysicsWorld::UpdateMembership(BodyState& b) {
    const bool want = b.valid() && !b.removed;
    if (want == b.inWorld) return;
    if (want) {
        _dynamics->addRigidBody(b.body.get());
        if (b.rigidbody->_isKinematic)
            b.body->forceActivationState(DISABLE_DEACTIVATION);
        else
            b.body->forceActivationState(ACTIVE_TAG);
        for (ColliderState* f : b.followers) {
            PlaceFollower(b, *f, true);
            _dynamics->addRigidBody(static_cast<btRigidBody*>(f->object.get()));
            f->object->forceActivationState(DISABLE_DEACTIVATION);
        }
        b.inWorld = true;
    } else {
        _dynamics->removeRigidBody(b.body.get());
        for (ColliderState* f : b.followers)
            if (f->object->getBroadphaseHandle()) _dynamics->removeCollisionObject(f->object.get());
        b.inWorld = false;
    }
}

void PhysicsWorld::BodyMassChanged(BodyState& b) {
    b.massDirty = true;
    _massDirty = true;
}

void PhysicsWorld::BodyKindChanged(BodyState& b) {
    const bool wasIn = b.inWorld;
    if (wasIn) {
        _dynamics->removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    ApplyBodyKind(b);
    UpdateMassProperties(b);
    if (wasIn) {
        _dynamics->addRigidBody(b.body.get());
        b.body->forceActivationState(b.rigidbody->_isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        b.inWorld = true;
    }
    UpdateMembership(b);
}

void PhysicsWorld::BodySettingsChanged(BodyState& b) {
    ApplyBodyKind(b);
    if (b.inWorld && !b.rigidbody->_isKinematic) b.body->activate(true);
}

void PhysicsWorld::BodyValidityChanged(BodyState& b) {
    UpdateMassProperties(b);
    UpdateMembership(b);
}

void PhysicsWorld::TeleportBody(BodyState& b, const Vector3& position, const Quaternion& rotation) {
    if (!IsFinite(position) || !IsFinite(rotation)) {
        if (!b.badPose)
            Debug::LogError("Rigidbody on " + Describe(*b.rigidbody) +
                            ": its position or rotation is not a finite number; the body is kept out of the "
                            "simulation until it gets a valid pose.");
        b.badPose = true;
        UpdateMembership(b);
        return;
    }
    const Quaternion q = rotation.normalized();
    const btTransform w = ToBt(position, q) * b.comFrame;
    b.body->setWorldTransform(w);
    b.body->setInterpolationWorldTransform(w);
    b.previousPosition = b.currentPosition = position;
    b.previousRotation = b.currentRotation = q;
    b.badPose = false;
    b.diverged = false;
    if (b.inWorld) {
        _dynamics->updateSingleAabb(b.body.get());
        if (!b.rigidbody->_isKinematic) b.body->activate(true);
    }
    for (ColliderState* f : b.followers)
        PlaceFollower(b, *f, true);
    UpdateMembership(b);
}

// ---- settings ---------------------------------------------------------------------------------

void PhysicsWorld::SetGravity(const Vector3& value) {
    if (!IsFinite(value)) {
        Debug::LogError("Physics gravity must be a finite vector; it is left unchanged.");
        return;
    }
    _gravity = value;
    _dynamics->setGravity(ToBt(value));
    for (BodyState* b : _bodies)
        if (b->inWorld && !b->rigidbody->_isKinematic) b->body->activate();
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Debug::LogError("Physics layers are numbered 0 to 31.");
        return;
    }
    const uint32_t before1 = _layerMatrix[static_cast<size_t>(layer1)];
    const uint32_t before2 = _layerMatrix[static_cast<size_t>(layer2)];
    if (ignore) {
        _layerMatrix[static_cast<size_t>(layer1)] &= ~LayerBit(layer2);
        _layerMatrix[static_cast<size_t>(layer2)] &= ~LayerBit(layer1);
    } else {
        _layerMatrix[static_cast<size_t>(layer1)] |= LayerBit(layer2);
        _layerMatrix[static_cast<size_t>(layer2)] |= LayerBit(layer1);
    }
    if (before1 == _layerMatrix[static_cast<size_t>(layer1)] &&
        before2 == _layerMatrix[static_cast<size_t>(layer2)])
        return;
    // Pairs already found were allowed by the old matrix: look at them again.
    for (BodyState* b : _bodies)
        if (b->inWorld && (b->layerBits & (LayerBit(layer1) | LayerBit(layer2)))) RefreshPairs(*b->body);
    for (ColliderState* c : _colliders)
        if (c->object && (c->layer == layer1 || c->layer == layer2)) RefreshPairs(*c->object);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !LayersCollide(layer1, layer2);
}

namespace {
uint64_t PairKey(int a, int b) {
    const auto ua = static_cast<uint32_t>(std::min(a, b));
    const auto ub = static_cast<uint32_t>(std::max(a, b));
    return (static_cast<uint64_t>(ua) << 32) | ub;
}
} // namespace

void PhysicsWorld::IgnoreCollision(Collider* collider1, Collider* collider2, bool ignore) {
    if (!collider1 || !collider2 || collider1->IsDestroyed() || collider2->IsDestroyed()) {
        Debug::LogError("Physics.IgnoreCollision needs two existing colliders.");
        return;
    }
    const uint64_t key = PairKey(collider1->GetInstanceID(), collider2->GetInstanceID());
    auto it = std::lower_bound(_ignoredPairs.begin(), _ignoredPairs.end(), key);
    const bool present = it != _ignoredPairs.end() && *it == key;
    if (ignore == present) return;
    if (ignore)
        _ignoredPairs.insert(it, key);
    else
        _ignoredPairs.erase(it);
    _pointFiltering =
        !_ignoredPairs.empty() ||
        std::any_of(_bodies.begin(), _bodies.end(), [](const BodyState* b) { return b->mixedLayers; });
    for (Collider* c : {collider1, collider2}) {
        ColliderState* s = c->_state;
        if (!s) continue;
        btCollisionObject* object = s->placement == Placement::Child ? s->body->body.get() : s->object.get();
        if (object) RefreshPairs(*object);
    }
}

bool PhysicsWorld::GetIgnoreCollision(const Collider* collider1, const Collider* collider2) const {
    if (!collider1 || !collider2) return false;
    const uint64_t key = PairKey(collider1->GetInstanceID(), collider2->GetInstanceID());
    return std::binary_search(_ignoredPairs.begin(), _ignoredPairs.end(), key);
}

bool PhysicsWorld::PairIgnored(const ColliderState& a, const ColliderState& b) const {
    if (_ignoredPairs.empty()) return false;
    return std::binary_search(_ignoredPairs.begin(), _ignoredPairs.end(), PairKey(a.id, b.id));
}

// ---- syncing ----------------------------------------------------------------------------------

void PhysicsWorld::Flush() {
    if (!_massDirty) return;
    _massDirty = false;
    for (BodyState* b : _bodies)
        if (b->massDirty) UpdateMassProperties(*b);
    for (BodyState* b : _bodies)
        if (b->sprungDirty) UpdateSprungMasses(*b);
}

void PhysicsWorld::PrepareQuery() {
    if (_autoSyncTransforms && !_stepping)
        SyncTransforms();
    else
        Flush();
}

void PhysicsWorld::SyncTransforms() {
    Flush();
    for (ColliderState* c : _colliders) {
        Reattach(*c);
        const int layer = c->collider->gameObject()->layer();
        if (layer != c->layer) {
            c->layer = layer;
            if (c->placement == Placement::Child)
                UpdateBodyLayers(*c->body);
            else if (c->object)
                RefreshPairs(*c->object);
        }
    }
    for (BodyState* b : _bodies)
        SyncBody(*b);
    for (ColliderState* c : _colliders)
        SyncCollider(*c);
    Flush();
}

void PhysicsWorld::SyncBody(BodyState& b) {
    Transform* t = b.rigidbody->transform();
    const Matrix4x4& m = t->localToWorldMatrix();
    if (b.hasWritten && SameMatrix(m, b.writtenMatrix)) return;
    b.writtenMatrix = m;
    b.hasWritten = true;
    TeleportBody(b, t->position(), t->rotation());
}

void PhysicsWorld::SyncCollider(ColliderState& c) {
    Transform* t = c.collider->transform();
    const Matrix4x4& m = t->localToWorldMatrix();
    if (SameMatrix(m, c.seenMatrix)) return;
    c.seenMatrix = m;
    const Vector3 scale = t->lossyScale();
    if (c.kind != ColliderKind::Wheel &&
        (scale.x != c.scale.x || scale.y != c.scale.y || scale.z != c.scale.z)) {
        c.scale = scale;
        Unplace(c);
        BuildShape(c);
        Place(c);
        return;
    }
    switch (c.placement) {
    case Placement::Static: {
        const btTransform world = ShapeWorldTransform(c);
        if (!IsFinite(world)) break;
        c.object->setWorldTransform(world);
        c.object->setInterpolationWorldTransform(world);
        if (c.object->getBroadphaseHandle())
            _dynamics->updateSingleAabb(c.object.get());
        else
            Replace(c);
        break;
    }
    case Placement::Child: {
        const btTransform relative = BodyPoseTransform(*c.body).inverse() * ShapeWorldTransform(c);
        if (NearlySame(relative, c.relative) || !IsFinite(relative)) break;
        c.relative = relative;
        c.body->compound->updateChildTransform(c.childIndex, c.body->comFrame.inverse() * relative, true);
        c.body->massDirty = true;
        _massDirty = true;
        break;
    }
    case Placement::Follower: {
        const btTransform relative = BodyPoseTransform(*c.body).inverse() * ShapeWorldTransform(c);
        if (NearlySame(relative, c.relative) || !IsFinite(relative)) break;
        c.relative = relative;
        PlaceFollower(*c.body, c, true);
        break;
    }
    case Placement::None:
        if (c.kind == ColliderKind::Wheel && c.body) {
            c.body->sprungDirty = true;
            _massDirty = true;
        }
        break;
    }
}

// ---- the step ---------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    if (_stepping) {
        Debug::LogWarning("Physics.Simulate was called from inside a physics step; the call is ignored.");
        return;
    }
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    _stepping = true;
    _lastStep = dt;
    SyncTransforms();
    for (BodyState* b : _bodies)
        if (b->inWorld) PrepareBody(*b, dt);
    for (BodyState* b : _bodies) {
        if (!b->inWorld || b->rigidbody->_isKinematic || b->wheels.empty()) continue;
        auto wheel = [](ColliderState* w) { return static_cast<WheelCollider*>(w->collider); };
        for (ColliderState* w : b->wheels)
            wheel(w)->Suspend(*this, *b, dt);
        // The tyres share out their forces over a few rounds, like contacts in a solver.
        for (int round = 0; round < kTyreRounds; ++round)
            for (ColliderState* w : b->wheels)
                wheel(w)->Grip(*b, _gravity, dt);
        for (ColliderState* w : b->wheels)
            wheel(w)->Roll(dt);
    }
    _dynamics->stepSimulation(dt, 0, dt);
    for (BodyState* b : _bodies)
        if (b->inWorld && !b->rigidbody->_isKinematic &&
            b->rigidbody->_collisionDetectionMode != CollisionDetectionMode::Discrete)
            ContinuousCollision(*b);
    for (BodyState* b : _bodies)
        if (b->inWorld) FinishBody(*b);
    // Moving objects' boxes as they stand after the step, for queries until the next one.
    _dynamics->updateAabbs();

    // Records removed before this report are released after it: their exits are raised now.
    _releasingColliders.swap(_removedColliders);
    _releasingBodies.swap(_removedBodies);
    _reporter.Report(*_dispatcher);
    ReleaseRemoved(_releasingColliders, _releasingBodies);
    _stepping = false;
}

void PhysicsWorld::PrepareBody(BodyState& b, float dt) {
    btRigidBody& body = *b.body;
    const Rigidbody& rb = *b.rigidbody;
    b.preStepTransform = body.getWorldTransform();
    BodyPose(b, b.previousPosition, b.previousRotation);
    const bool moving = b.hasMovePosition || b.hasMoveRotation;
    const Vector3 target = b.hasMovePosition ? b.movePosition : b.previousPosition;
    const Quaternion targetRotation = b.hasMoveRotation ? b.moveRotation.normalized() : b.previousRotation;
    b.hasMovePosition = b.hasMoveRotation = false;
    if (rb._isKinematic) {
        b.force = b.torque = b.velocityChange = b.angularChange = Vector3::zero();
        b.preStepVelocity = Vector3::zero();
        if (!moving) return;
        // The solver sees the velocity of the move, so the body pushes what is in its way.
        const btTransform w = ToBt(target, targetRotation) * b.comFrame;
        body.setWorldTransform(w);
        b.preStepVelocity = ToVector3((w.getOrigin() - b.preStepTransform.getOrigin()) / dt);
        for (ColliderState* f : b.followers)
            PlaceFollower(b, *f, false);
        return;
    }
    if (moving) {
        const btTransform w = ToBt(target, targetRotation) * b.comFrame;
        body.setWorldTransform(w);
        body.setInterpolationWorldTransform(w);
        b.preStepTransform = w;
        b.previousPosition = target;
        b.previousRotation = targetRotation;
        for (ColliderState* f : b.followers)
            PlaceFollower(b, *f, true);
    }
    btVector3 v = body.getLinearVelocity() + ToBt(b.velocityChange);
    btVector3 w = body.getAngularVelocity() + ToBt(b.angularChange);
    v *= std::max(0.0f, 1.0f - rb._drag * dt);
    w *= std::max(0.0f, 1.0f - rb._angularDrag * dt);
    v *= body.getLinearFactor();
    w *= body.getAngularFactor();
    body.setLinearVelocity(v);
    body.setAngularVelocity(w);
    const bool pushed = b.force != Vector3::zero() || b.torque != Vector3::zero() ||
                        b.velocityChange != Vector3::zero() || b.angularChange != Vector3::zero() || moving;
    if (b.force != Vector3::zero()) body.applyCentralForce(ToBt(b.force));
    if (b.torque != Vector3::zero()) body.applyTorque(ToBt(b.torque));
    if (pushed) body.activate();
    b.force = b.torque = b.velocityChange = b.angularChange = Vector3::zero();
    b.preStepVelocity = ToVector3(v);
}

namespace {

// Whether the sweep's sphere, where it starts, overlaps or touches an object.
class StartContact final : public btCollisionWorld::ContactResultCallback {
public:
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() <= 0) touching = true;
        return 0;
    }
    bool touching = false;
};

// The sweep of a fast body's inner sphere over the step: nearest solid surface it runs into.
class SweepCallback final : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const PhysicsWorld& world, btCollisionWorld& dynamics, const BodyState& body,
                  btCollisionObject& start, const btVector3& to, bool staticOnly)
        : ClosestConvexResultCallback(start.getWorldTransform().getOrigin(), to), _world(world),
          _dynamics(dynamics), _body(body), _start(start), _motion(to - start.getWorldTransform().getOrigin()),
          _staticOnly(staticOnly) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == _body.body.get()) return false;
        if (other->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
        const BodyState* owner = PhysicsWorld::BodyOf(other);
        if (owner == &_body) return false;
        if (_staticOnly && owner && !owner->rigidbody->isKinematic() && other->getUserIndex() == kTagBody)
            return false;
        return _world.ObjectsMayInteract(_body.body.get(), other);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Surfaces touched at the start or moved along are not in the way.
        if (result.m_hitFraction <= btScalar(0) || normal.dot(_motion) >= -btScalar(1e-6) * _motion.length())
            return m_closestHitFraction;
        if (result.m_hitCollisionObject->getUserIndex() == kTagBody && !MayTouch(result))
            return m_closestHitFraction;
        // An object the sphere already touches where it starts is in contact with the body's colliders,
        // and the step's contacts hold it. Whatever else of it the sphere runs into lies past where it
        // touches, out of the colliders' reach: the cap under a road the body rests on, say.
        if (StartsInContact(result.m_hitCollisionObject)) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    // Whether one of this body's colliders may touch the hit child of another body.
    bool MayTouch(const btCollisionWorld::LocalConvexResult& result) const {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderState* c = PhysicsWorld::ResolveCollider(result.m_hitCollisionObject, child);
        if (!c) return false;
        return std::any_of(_body.children.begin(), _body.children.end(), [&](const ColliderState* mine) {
            return _world.LayersCollide(mine->layer, c->layer) && !_world.PairIgnored(*mine, *c);
        });
    }

    // A mesh reports each triangle it is hit on: the object's answer is kept for the next one.
    bool StartsInContact(const btCollisionObject* other) {
        if (other == _asked) return _touching;
        StartContact contact;
        _dynamics.contactPairTest(&_start, const_cast<btCollisionObject*>(other), contact);
        _asked = other;
        _touching = contact.touching;
        return _touching;
    }

    const PhysicsWorld& _world;
    btCollisionWorld& _dynamics;
    const BodyState& _body;
    btCollisionObject& _start;
    btVector3 _motion;
    bool _staticOnly;
    const btCollisionObject* _asked = nullptr;
    bool _touching = false;
};

} // namespace

// The sphere sits at the centre of the colliders' bounds, not at the centre of mass: a centre of mass
// set low, as a car's is, would put the sphere through the floor into whatever the body rides on.
void PhysicsWorld::ContinuousCollision(BodyState& b) {
    if (b.children.empty()) return;
    btRigidBody& body = *b.body;
    const btTransform& pre = b.preStepTransform;
    const btTransform post = body.getWorldTransform();
    const btVector3 center = b.comFrame.inverse() * ToBt(b.ccdCenter); // in the body's frame
    const btVector3 start = pre * center;
    const btVector3 motion = post * center - start;
    const btScalar radius = b.ccdRadius;
    if (motion.length2() <= radius * radius) return;
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), start);
    const btTransform to(btQuaternion::getIdentity(), start + motion);
    btCollisionObject startSphere;
    startSphere.setCollisionShape(&sphere);
    startSphere.setWorldTransform(from);
    SweepCallback sweep(*this, *_dynamics, b, startSphere, to.getOrigin(),
                        b.rigidbody->_collisionDetectionMode == CollisionDetectionMode::Continuous);
    _dynamics->convexSweepTest(&sphere, from, to, sweep, 0);
    if (!sweep.hasHit()) return;
    const btScalar t = sweep.m_closestHitFraction;
    const btQuaternion rotation = slerp(pre.getRotation(), post.getRotation(), t);
    const btTransform clamped(rotation, start + motion * t - quatRotate(rotation, center));
    body.setWorldTransform(clamped);
    body.setInterpolationWorldTransform(clamped);
    const btVector3 n = sweep.m_hitNormalWorld.normalized();
    const btVector3 v = body.getLinearVelocity();
    const btScalar into = v.dot(n);
    if (into < 0) body.setLinearVelocity(v - n * into);
}

void PhysicsWorld::FinishBody(BodyState& b) {
    btRigidBody& body = *b.body;
    Rigidbody& rb = *b.rigidbody;
    if (!IsFinite(body.getWorldTransform()) || !IsFinite(body.getLinearVelocity()) ||
        !IsFinite(body.getAngularVelocity())) {
        Debug::LogError(
            "Rigidbody on " + Describe(rb) +
            ": the simulation gave it a pose or velocity that is not a finite number; it is put back "
            "where the step began and kept out of the simulation until it is moved or given a "
            "velocity.");
        body.setWorldTransform(b.preStepTransform);
        body.setInterpolationWorldTransform(b.preStepTransform);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        b.diverged = true;
        UpdateMembership(b);
        return;
    }
    if (!rb._isKinematic && rb._constraints != RigidbodyConstraints::None) {
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
        btTransform w = body.getWorldTransform();
        btVector3 origin = w.getOrigin();
        const btVector3& factor = body.getLinearFactor();
        for (int axis = 0; axis < 3; ++axis)
            if (factor[axis] == 0) origin[axis] = b.preStepTransform.getOrigin()[axis];
        w.setOrigin(origin);
        body.setWorldTransform(w);
    }
    BodyPose(b, b.currentPosition, b.currentRotation);
    for (ColliderState* f : b.followers)
        PlaceFollower(b, *f, true);
    ShowPose(b, b.currentPosition, b.currentRotation);
}

void PhysicsWorld::ShowPose(BodyState& b, const Vector3& p, const Quaternion& q) {
    // A body at rest whose transform shows its pose already is left alone.
    const bool shown = b.hasWritten && p.x == b.writtenPosition.x && p.y == b.writtenPosition.y &&
                       p.z == b.writtenPosition.z && q.x == b.writtenRotation.x &&
                       q.y == b.writtenRotation.y && q.z == b.writtenRotation.z &&
                       q.w == b.writtenRotation.w &&
                       SameMatrix(b.rigidbody->transform()->localToWorldMatrix(), b.writtenMatrix);
    if (!shown) WriteTransform(b, p, q);
}

void PhysicsWorld::WriteTransform(BodyState& b, const Vector3& position, const Quaternion& rotation) {
    Transform* t = b.rigidbody->transform();
    t->SetPositionAndRotation(position, rotation);
    b.writtenMatrix = t->localToWorldMatrix();
    b.writtenPosition = position;
    b.writtenRotation = rotation;
    b.hasWritten = true;
    for (ColliderState* c : b.children)
        c->seenMatrix = c->collider->transform()->localToWorldMatrix();
    for (ColliderState* c : b.followers)
        c->seenMatrix = c->collider->transform()->localToWorldMatrix();
    for (ColliderState* c : b.wheels)
        c->seenMatrix = c->collider->transform()->localToWorldMatrix();
}

void PhysicsWorld::Interpolate() {
    const TimeState& time = _owner.time();
    const double since = std::max(0.0, time.time - time.fixedTime);
    const float dt = time.fixedDeltaTime > 0.0f ? time.fixedDeltaTime : _lastStep;
    const float alpha = Mathf::Clamp01(static_cast<float>(since / dt));
    for (BodyState* b : _bodies) {
        const RigidbodyInterpolation mode = b->rigidbody->_interpolation;
        if (!b->inWorld || mode == RigidbodyInterpolation::None) continue;
        Vector3 p;
        Quaternion q;
        if (mode == RigidbodyInterpolation::Interpolate) {
            p = Vector3::LerpUnclamped(b->previousPosition, b->currentPosition, alpha);
            q = Quaternion::Slerp(b->previousRotation, b->currentRotation, alpha);
        } else {
            const float ahead = static_cast<float>(std::min<double>(since, dt));
            const Vector3 v = ToVector3(b->body->getLinearVelocity());
            const Vector3 w = ToVector3(b->body->getAngularVelocity());
            p = b->currentPosition + v * ahead;
            const float turn = w.magnitude() * ahead * Mathf::Rad2Deg;
            q = turn > 0.0f ? Quaternion::AngleAxis(turn, w) * b->currentRotation : b->currentRotation;
        }
        ShowPose(*b, p, q);
    }
}

void PhysicsWorld::ReleaseRemoved(std::vector<ColliderState*>& colliders, std::vector<BodyState*>& bodies) {
    // A released record lets go of its Bullet objects and handles now and waits, empty, for reuse.
    if (!colliders.empty()) {
        for (std::unique_ptr<ColliderState>& c : _colliderStore) {
            if (!c->removed || std::find(colliders.begin(), colliders.end(), c.get()) == colliders.end()) continue;
            // In the order the record's destructor would let them go: the object before its shapes.
            c->object.reset();
            c->mesh.reset();
            c->meshInterface.reset();
            c->meshShape.reset();
            c->shape.reset();
            c->handle.reset();
            _spareColliders.push_back(std::move(c));
        }
        std::erase(_colliderStore, nullptr);
        colliders.clear();
    }
    if (!bodies.empty()) {
        for (std::unique_ptr<BodyState>& b : _bodyStore) {
            if (!b->removed || std::find(bodies.begin(), bodies.end(), b.get()) == bodies.end()) continue;
            b->body.reset();
            b->compound.reset();
            b->handle.reset();
            _spareBodies.push_back(std::move(b));
        }
        std::erase(_bodyStore, nullptr);
        bodies.clear();
    }
}

} // namespace Engine
