/*
 * Keeps Bullet objects in line with the engine's Rigidbody and Collider components. Each
 * registered component points to a state record, and each Bullet object carries a tag and a
 * pointer back to its record, which is how pair filtering, contact materials and lookups get from
 * Bullet to the engine. A collider belongs to the nearest body at or above its transform, so
 * adding or removing a body moves colliders from one owner to another. Pairs are filtered first
 * per object and then, for bodies with several colliders, per contact point. Changes to a placed
 * collider follow one order: Unplace, change the record, Place.
 */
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
#include "engine/physics/PhysicsWorldInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

namespace Engine {

namespace {

// Per contact point: friction and bounciness from the two colliders' materials.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int partId0, int index0,
                      const btCollisionObjectWrapper* wrap1, int partId1, int index1) {
    // For a compound body the index names the child that was touched, so each part of the body
    // brings its own material.
    const ColliderState* a = PhysicsWorld::ResolveCollider(wrap0->getCollisionObject(), index0);
    const ColliderState* b = PhysicsWorld::ResolveCollider(wrap1->getCollisionObject(), index1);
    if (!a || !b) return false;
    // A contact on an edge between two triangles of a mesh takes the face's normal (see BuildShape).
    const auto onMesh = [](const btCollisionObjectWrapper* wrap) {
        // This asks for the shape of the whole object, so a body, whose shape is a compound, does
        // not count as a mesh here.
        const btCollisionShape* shape = wrap->getCollisionObject()->getCollisionShape();
        return shape && (shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE ||
                         shape->getShapeType() == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE);
    };
    // Bullet's adjustment expects the triangle side first, with that side's part and triangle
    // index, so the arguments swap when the mesh is the second object.
    if (onMesh(wrap0))
        btAdjustInternalEdgeContacts(point, wrap0, wrap1, partId0, index0);
    else if (onMesh(wrap1))
        btAdjustInternalEdgeContacts(point, wrap1, wrap0, partId1, index1);
    const PhysicMaterial& ma = a->material;
    const PhysicMaterial& mb = b->material;
    // Only the dynamic friction of the two materials enters the contact, mixed by the combine rule
    // of each side.
    point.m_combinedFriction = PhysicMaterial::Combine(ma.dynamicFriction(), ma.frictionCombine(),
                                                       mb.dynamicFriction(), mb.frictionCombine());
    point.m_combinedRestitution =
        PhysicMaterial::Combine(ma.bounciness(), ma.bounceCombine(), mb.bounciness(), mb.bounceCombine());
    return true;
}

} // namespace

// ---- Bullet hooks -----------------------------------------------------------------------------

class PhysicsWorld::Filter final : public btOverlapFilterCallback {
public:
    explicit Filter(const PhysicsWorld& world) : _world(world) {}
    // Bullet asks this when it is about to add an overlapping pair and does not ask again while
    // the pair lasts, so a changed answer shows only once the pair has been dropped and found
    // anew.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        return _world.ObjectsMayInteract(static_cast<const btCollisionObject*>(proxy0->m_clientObject),
                                         static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    }

private:
    const PhysicsWorld& _world;
};

// ---- construction -----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& owner) : _owner(owner), _reporter(*this) {
    // This goes first so that the pools and Bullet objects made below take their memory through
    // it.
    BulletAllocator::Install();
    // The callback is one global for the whole process, shared by all physics worlds, so
    // CombineMaterials works from the two objects alone and uses no world.
    gContactAddedCallback = CombineMaterials;
    // Bullet's own pools hold 4096 contact manifolds and collision algorithms by default (about 5 MB); a
    // race keeps a few hundred at once. What outgrows the smaller pools comes from the recycling
    // allocator installed above.
    btDefaultCollisionConstructionInfo construction;
    construction.m_defaultMaxPersistentManifoldPoolSize = 1024;
    construction.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    _configuration = std::make_unique<btDefaultCollisionConfiguration>(construction);
    _dispatcher = std::make_unique<Dispatcher>(_configuration.get(), *this);
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _dynamics = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                          _configuration.get());
    _filter = std::make_unique<Filter>(*this);
    // The pair cache keeps a plain pointer, so _filter has to live as long as pairs can still be
    // added.
    _dynamics->getPairCache()->setOverlapFilterCallback(_filter.get());
    _dynamics->setGravity(ToBt(_gravity));
    // Only moving objects need their boxes refreshed each step; static ones are refreshed on moves.
    _dynamics->setForceUpdateAllAabbs(false);
    // Row n is a mask of the layers that layer n collides with; at the start every layer meets
    // every other.
    _layerMatrix.fill(0xffffffffu);
}

PhysicsWorld::~PhysicsWorld() {
    // Order matters in this teardown. Components may outlive their records, so their _state is
    // cleared first; Bullet objects leave the dynamics world while it still exists; and the stores
    // that own the records are emptied only after the world that pointed at their objects is gone.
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
    // The user pointer is untyped, so the tag must be read before the cast. An object with neither
    // tag resolves to nothing.
    switch (object->getUserIndex()) {
    case kTagBody: {
        const auto* body = static_cast<const BodyState*>(object->getUserPointer());
        const auto count = static_cast<int>(body->children.size());
        if (childIndex >= 0 && childIndex < count) return body->children[static_cast<size_t>(childIndex)];
        // With a single child the answer is certain even when the index is not a child's, such as
        // -1. With three children, -1 gives null.
        return count == 1 ? body->children[0] : nullptr;
    }
    case kTagCollider:
        return static_cast<ColliderState*>(object->getUserPointer());
    default:
        return nullptr;
    }
}

// For a collider that has its own Bullet object, this is the body it belongs to, or null when
// there is none above it.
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
    // What the pair test needs to know of one object, in the same form for a body and for a
    // collider with its own object.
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
            // A compound of several colliders has no single one to test, so its ignored pairs are
            // left to StripFilteredContacts.
            s.single = body->children.size() == 1 ? body->children[0] : nullptr;
            return true;
        }
        // The dynamic flag stays false here: a collider with its own object does not count as
        // moved by contacts, even if it belongs to a body.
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
    // Parts of one body never meet each other.
    if (sa.owner && sa.owner == sb.owner) return false;
    // A trigger pair needs a body on at least one side, kinematic or not, while a solid pair needs
    // a side that contacts can move. So a kinematic body meets a static trigger but not a static
    // wall.
    if (sa.trigger || sb.trigger) {
        if (!sa.owner && !sb.owner) return false; // two static volumes
    } else if (!sa.dynamic && !sb.dynamic) {
        return false; // nothing here is moved by contacts
    }
    bool layersMeet = false;
    // Visits the set bits from the lowest up, clearing one each time: layers 0 and 3 give 9, then
    // 8, then 0. Only the rows of side a are read, so the matrix must hold each pair in both
    // directions. For a body, one meeting layer is enough to let the whole pair through.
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
    // The per-point pass is needed only while some pair is ignored or some body mixes layers;
    // otherwise the answer per object was already exact.
    if (!_pointFiltering) return;
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        // Two colliders with their own objects were judged exactly by ObjectsMayInteract, so only
        // manifolds with a body need a closer look.
        if (a->getUserIndex() != kTagBody && b->getUserIndex() != kTagBody) continue;
        // Runs backwards because removing a point moves the last one into its slot: with four
        // points, removing number 1 puts number 3 there, which has already been checked.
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

// Starts at the collider's own transform and climbs, so the nearest body wins over one further up.
// Null means the collider is static.
BodyState* PhysicsWorld::FindBodyFor(const Collider& collider) const {
    for (const Transform* t = collider.transform(); t; t = t->parent()) {
        auto it = _bodyByTransform.find(t);
        if (it != _bodyByTransform.end()) return it->second;
    }
    return nullptr;
}

// The offset is rotated but not scaled here, so it counts in world lengths along the collider's
// axes. At (5, 0, 0), turned 180 degrees about y, an offset of (1, 0, 0) puts the shape at (4, 0,
// 0).
btTransform PhysicsWorld::ShapeWorldTransform(const ColliderState& c) const {
    const Transform* t = c.collider->transform();
    const Quaternion rotation = t->rotation();
    return ToBt(t->position() + rotation * c.offset, rotation);
}

// Where the simulation has the shape, which can differ from its transform until the two are
// synced. A child's pose is derived from its body, so childIndex must match its place in the
// compound.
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

// Bullet's pose is that of the centre of mass frame, so comFrame is undone to get the transform's
// pose. With the centre 1 above the origin and no rotation, a Bullet height of 3 gives a body
// height of 2. Normalizing removes rounding drift from the rotation.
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
    // The lists come over with the previous user's entries; clearing drops those pointers but
    // keeps the capacity.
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

void PhysicsWorld::ReserveForLoad(size_t least) {
    // A body record keeps room for the colliders a small compound holds.
    constexpr size_t kListRoom = 4;
    // Room for the live records, a quarter more, and the least asked for: 40 live bodies and a
    // least of 16 give 40 + 16 + 10 = 66, so spares are added until there are 26.
    const size_t bodies = _bodies.size() + least + _bodies.size() / 4;
    const size_t colliders = _colliders.size() + least + _colliders.size() / 4;
    while (_spareBodies.size() + _bodies.size() < bodies) {
        auto spare = std::make_unique<BodyState>();
        spare->children.reserve(kListRoom);
        spare->followers.reserve(kListRoom);
        spare->wheels.reserve(kListRoom);
        _spareBodies.push_back(std::move(spare));
    }
    // Records that were spare before this call may have less room; reserve leaves a list that is
    // already large enough alone.
    for (std::unique_ptr<BodyState>& spare : _spareBodies) {
        spare->children.reserve(kListRoom);
        spare->followers.reserve(kListRoom);
    }
    while (_spareColliders.size() + _colliders.size() < colliders)
        _spareColliders.push_back(std::make_unique<ColliderState>());
    _bodyByTransform.reserve(bodies);
    // Map entries come only out of the map: each spare is made under a key no transform has (the
    // address of a spare body record) and taken out again at once.
    _spareBodyEntries.reserve(bodies);
    for (size_t i = 0; _spareBodyEntries.size() + _bodyByTransform.size() < bodies && i < _spareBodies.size();
         ++i) {
        // The address serves only as a distinct key and is never followed. AddBody gives the entry
        // its real key later.
        const auto* key = reinterpret_cast<const Transform*>(_spareBodies[i].get());
        if (_bodyByTransform.contains(key)) continue;
        _spareBodyEntries.push_back(_bodyByTransform.extract(_bodyByTransform.emplace(key, nullptr).first));
    }
    _bodies.reserve(bodies);
    _bodyStore.reserve(bodies);
    _spareBodies.reserve(bodies);
    _removedBodies.reserve(bodies);
    _releasingBodies.reserve(bodies);
    _colliders.reserve(colliders);
    _colliderStore.reserve(colliders);
    _spareColliders.reserve(colliders);
    _removedColliders.reserve(colliders);
    _releasingColliders.reserve(colliders);
    // A body touches a handful of others at once (the ground, a wall, cars, triggers).
    _reporter.Reserve(bodies * 4 + least * 4);
}

void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
    auto owned = TakeBodyState();
    BodyState& b = *owned;
    b.rigidbody = &rigidbody;
    b.handle = rigidbody.Handle();
    b.id = rigidbody.GetInstanceID();
    // The body starts with an empty compound, without Bullet's tree over its children; the
    // colliders join it through Reattach at the end.
    b.compound = std::make_unique<btCompoundShape>(false, 4);
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody._mass, nullptr, b.compound.get(),
                                                  btVector3(1, 1, 1));
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    info.m_linearSleepingThreshold = btScalar(0.1);
    info.m_angularSleepingThreshold = btScalar(0.1);
    b.body = std::make_unique<btRigidBody>(info);
    // The tag and the pointer belong together: ResolveCollider, BodyOf and the pair filter cast
    // the pointer by what the tag says.
    b.body->setUserIndex(kTagBody);
    b.body->setUserPointer(&b);
    // Bullet calls the contact callback only when one of the two objects has this flag; without
    // it, CombineMaterials would not run for this body against an unflagged object.
    b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    // Written as a negated comparison so that NaN counts as bad too; infinity is caught by the
    // second test.
    b.badMass = !(rigidbody._mass > 0.0f) || !std::isfinite(rigidbody._mass);
    if (b.badMass)
        Debug::LogError(
            "Rigidbody on " + Describe(rigidbody) + ": the mass must be a positive finite number (got " +
            std::to_string(rigidbody._mass) + "); the body is kept out of the simulation until it has one.");

    Transform* t = rigidbody.transform();
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    // A pose that is not finite stays out of Bullet, whose object then keeps its initial
    // transform.
    b.badPose = !IsFinite(p) || !IsFinite(q);
    if (!b.badPose) {
        const btTransform pose = ToBt(p, q);
        b.body->setWorldTransform(pose);
        b.body->setInterpolationWorldTransform(pose);
    }
    // Both ends of the interpolation begin at the same pose, so a new body has nothing to blend
    // from.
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
    // A spare entry saves an allocation, but only for a key the map lacks: inserting an entry
    // under an existing key would leave the old value in place, whereas the assignment below
    // replaces it.
    if (!_spareBodyEntries.empty() && !_bodyByTransform.contains(t)) {
        auto entry = std::move(_spareBodyEntries.back());
        _spareBodyEntries.pop_back();
        entry.key() = t;
        entry.mapped() = &b;
        _bodyByTransform.insert(std::move(entry));
    } else {
        _bodyByTransform[t] = &b;
    }
    // The store owns the record through a pointer, so growing it does not move the record, and the
    // user pointer and _state stay valid.
    _bodyStore.push_back(std::move(owned));

    ApplyBodyKind(b);
    UpdateMassProperties(b);
    UpdateMembership(b);
    // Only colliders at or below the body can change hands.
    _collidersBelow.clear();
    rigidbody.gameObject()->GetComponentsInChildren<Collider>(_collidersBelow, true);
    // The body must already be in _bodyByTransform, since Reattach finds it there. Colliders
    // without a state are not registered yet and look for their body in AddCollider.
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
    // The entry has to go before the colliders are reattached, so that FindBodyFor climbs past
    // this body to one further up or to none. The extracted entry is kept for the next AddBody.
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
    // The record is only queued here. _bodyStore still owns it, so pointers to it stay valid after
    // this call.
    _removedBodies.push_back(b);
}

void PhysicsWorld::AddCollider(Collider& collider) {
    auto owned = TakeColliderState();
    ColliderState& c = *owned;
    c.collider = &collider;
    c.handle = collider.Handle();
    c.id = collider.GetInstanceID();
    // Any type not tested here is taken for a wheel, so a new kind of collider needs its own test.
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

    // The shape and the owning body are both settled before Place puts the collider into the
    // simulation.
    BuildShape(c);
    c.body = FindBodyFor(collider);
    Place(c);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderState* c = collider._state;
    if (!c) return;
    // Unplace comes while the record is still whole and linked to its component; afterwards the
    // record is queued, as a removed body's is.
    Unplace(*c);
    c->removed = true;
    std::erase(_colliders, c);
    collider._state = nullptr;
    _removedColliders.push_back(c);
}

// Drops the ignored pairs that name this collider. A key packs two ids of 32 bits, so ids 5 and 9
// make 5 * 2^32 + 9; both halves are compared because the collider may be either one.
void PhysicsWorld::ColliderDestroyed(const Collider& collider) {
    const auto id = static_cast<uint32_t>(collider.GetInstanceID());
    const size_t before = _ignoredPairs.size();
    std::erase_if(_ignoredPairs, [id](uint64_t key) {
        return static_cast<uint32_t>(key >> 32) == id || static_cast<uint32_t>(key) == id;
    });
    // Losing the last ignored pair can switch the per-point pass off again, unless a body still
    // mixes layers.
    if (_ignoredPairs.size() != before)
        _pointFiltering =
            !_ignoredPairs.empty() ||
            std::any_of(_bodies.begin(), _bodies.end(), [](const BodyState* b) { return b->mixedLayers; });
}

// Without a state there is nothing to update, because AddCollider reads the component afresh. A
// mesh may have switched between convex and not, so its kind is set before the shape is rebuilt.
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
    // An unchanged value returns early, which spares the collider from being taken out and put
    // back.
    if (c->trigger == collider.isTrigger()) return;
    // Taken out under the old trigger value and placed under the new one, so that each call sees
    // the state it applies to.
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
    // Cleaning frees the contacts of the object's pairs but leaves the pairs themselves, so the
    // next collision pass makes new points through CombineMaterials. For a child the object is the
    // whole body, so its other colliders' contacts are renewed as well.
    if (object && object->getBroadphaseHandle())
        _broadphase->getOverlappingPairCache()->cleanProxyFromPairs(object->getBroadphaseHandle(),
                                                                    _dispatcher.get());
}

void PhysicsWorld::Reattach(ColliderState& c) {
    BodyState* body = FindBodyFor(*c.collider);
    // An unchanged owner leaves the collider and its contacts untouched. Otherwise Unplace must
    // run while c.body still names the old body.
    if (body == c.body) return;
    Unplace(c);
    c.body = body;
    Place(c);
}

} // namespace Engine
