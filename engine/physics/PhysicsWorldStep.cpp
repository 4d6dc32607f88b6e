// The step of PhysicsWorld: moved transforms taken in, bodies prepared, wheels and the solver run,
// fast bodies swept, results written back to the transforms (and interpolated between steps), and
// removed records released once the contact reporter has reported them.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {

// Compares bits, not values: the smallest change counts as a move, and a matrix read back
// unchanged counts as none. 0.0 and -0.0 differ here, which costs a needless sync and nothing
// more.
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

constexpr int kTyreRounds = 4;

} // namespace

// ---- syncing ----------------------------------------------------------------------------------

void PhysicsWorld::Flush() {
    // This one flag guards both passes below, so code that marks a body's sprungDirty has to set
    // _massDirty as well, or the mark is not acted on.
    if (!_massDirty) return;
    _massDirty = false;
    // Masses are finished for the whole list before the sprung masses are worked out in a second
    // pass.
    for (BodyState* b : _bodies)
        if (b->massDirty) UpdateMassProperties(*b);
    for (BodyState* b : _bodies)
        if (b->sprungDirty) UpdateSprungMasses(*b);
}

void PhysicsWorld::PrepareQuery() {
    // While a step runs, transforms are not taken in, so a query made from inside it cannot
    // teleport bodies halfway through; pending mass work is still done.
    if (_autoSyncTransforms && !_stepping)
        SyncTransforms();
    else
        Flush();
}

void PhysicsWorld::SyncTransforms() {
    Flush();
    // A collider changes bodies only when a parent chain changes (bodies coming and going reattach the
    // colliders they touch themselves), so while no transform got a new parent the search is skipped.
    const uint64_t hierarchy = Transform::HierarchyVersion();
    // The version seen is stored before the loop, so one hierarchy change costs one pass of
    // Reattach over the colliders, and later syncs skip it until the version moves again.
    const bool reattach = hierarchy != _attachedAtHierarchy;
    _attachedAtHierarchy = hierarchy;
    for (ColliderState* c : _colliders) {
        if (reattach) Reattach(*c);
        // Layers are compared on each sync. A child shares its body's compound object, so the
        // layers are refreshed for the body as a whole; a collider with an object of its own
        // refreshes that object's pairs.
        const int layer = c->collider->gameObject()->layer();
        if (layer != c->layer) {
            c->layer = layer;
            if (c->placement == Placement::Child)
                UpdateBodyLayers(*c->body);
            else if (c->object)
                RefreshPairs(*c->object);
        }
    }
    // Bodies go first: SyncCollider measures a collider against its body's pose, so a body not yet
    // moved would make its colliders look displaced. Once the body has followed its transform by 5
    // units, a child carried along has the same relative pose as before and is left alone.
    for (BodyState* b : _bodies)
        SyncBody(*b);
    for (ColliderState* c : _colliders)
        SyncCollider(*c);
    // Moved children and wheels have just marked their bodies dirty, so the mass work is done
    // again before anyone uses the bodies.
    Flush();
}

void PhysicsWorld::SyncBody(BodyState& b) {
    Transform* t = b.rigidbody->transform();
    const Matrix4x4& m = t->localToWorldMatrix();
    // writtenMatrix also holds what WriteTransform last put there, interpolated poses included.
    // The world's own writes therefore do not come back as teleports; a matrix changed by
    // something else does. A body not written yet gets past this test and takes its transform's
    // pose.
    if (b.hasWritten && SameMatrix(m, b.writtenMatrix)) return;
    b.writtenMatrix = m;
    b.hasWritten = true;
    TeleportBody(b, t->position(), t->rotation());
}

void PhysicsWorld::SyncCollider(ColliderState& c) {
    Transform* t = c.collider->transform();
    const Matrix4x4& m = t->localToWorldMatrix();
    if (SameMatrix(m, c.seenMatrix)) return;
    // Recorded before the pose is checked, so a pose that is not finite is passed over once and
    // looked at again when the matrix next changes.
    c.seenMatrix = m;
    const Vector3 scale = t->lossyScale();
    // A new scale needs a new shape, so the collider is taken out, rebuilt and placed again, which
    // also covers any move made at the same time. Wheels skip this and go on to the placement
    // cases.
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
        // Both transforms are set so that the jump does not read as motion between two poses.
        c.object->setInterpolationWorldTransform(world);
        // An object without a broadphase handle has no box there to update, so it goes through
        // Replace instead.
        if (c.object->getBroadphaseHandle())
            _dynamics->updateSingleAabb(c.object.get());
        else
            Replace(c);
        break;
    }
    case Placement::Child: {
        const btTransform relative = BodyPoseTransform(*c.body).inverse() * ShapeWorldTransform(c);
        // A child that moved only because its body did ends here, and the compound and the mass
        // stay untouched.
        if (NearlySame(relative, c.relative) || !IsFinite(relative)) break;
        c.relative = relative;
        // relative is measured from the body's pose, while the compound's children are placed from
        // the centre of mass, hence the inverse of comFrame. The last argument has Bullet
        // recompute the compound's local bounds.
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
        // A wheel has no shape to move here; its new place changes how the body's mass is shared
        // among the wheels, so that is recomputed in the next Flush.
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
    // Written as a negated test so that NaN, for which every comparison is false, is turned away
    // along with zero and negative steps; isfinite then stops infinity.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    _stepping = true;
    _lastStep = dt;
    SyncTransforms();
    // Preparation comes before the wheels so that they work on velocities which already include
    // this step's queued changes, drag and constraints.
    for (BodyState* b : _bodies)
        if (b->inWorld) PrepareBody(*b, dt);
    for (BodyState* b : _bodies) {
        if (!b->inWorld || b->rigidbody->_isKinematic || b->wheels.empty()) continue;
        auto wheel = [](ColliderState* w) { return static_cast<WheelCollider*>(w->collider); };
        // Suspension is run for the body's wheels before any of them grips, and rolling waits
        // until the last grip round is over.
        for (ColliderState* w : b->wheels)
            wheel(w)->Suspend(*this, *b, dt);
        // The tyres share out their forces over a few rounds, like contacts in a solver.
        for (int round = 0; round < kTyreRounds; ++round)
            for (ColliderState* w : b->wheels)
                wheel(w)->Grip(*b, _gravity, dt);
        for (ColliderState* w : b->wheels)
            wheel(w)->Roll(dt);
    }
    // With zero substeps Bullet advances once by exactly dt and keeps no time accumulator of its
    // own; the caller decides the step length.
    _dynamics->stepSimulation(dt, 0, dt);
    // The sweep needs the pose the solver arrived at and may pull it back, so it has to run before
    // FinishBody copies that pose to the transform.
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
    // After the swaps the removal lists are empty, so a record added to them while the report runs
    // waits for the next step's report instead of being released without one.
    _releasingBodies.swap(_removedBodies);
    _reporter.Report(*_dispatcher);
    ReleaseRemoved(_releasingColliders, _releasingBodies);
    _stepping = false;
}

void PhysicsWorld::PrepareBody(BodyState& b, float dt) {
    btRigidBody& body = *b.body;
    const Rigidbody& rb = *b.rigidbody;
    // Kept for three uses later in the step: the start of the sweep, the pose restored after a
    // divergence, and the coordinate a frozen axis returns to.
    b.preStepTransform = body.getWorldTransform();
    BodyPose(b, b.previousPosition, b.previousRotation);
    const bool moving = b.hasMovePosition || b.hasMoveRotation;
    // If only one half of a move was asked for, the other half comes from the present pose. The
    // requests are then cleared, so a move lasts for one step.
    const Vector3 target = b.hasMovePosition ? b.movePosition : b.previousPosition;
    const Quaternion targetRotation = b.hasMoveRotation ? b.moveRotation.normalized() : b.previousRotation;
    b.hasMovePosition = b.hasMoveRotation = false;
    if (rb._isKinematic) {
        // Forces and velocity changes queued on a kinematic body are dropped, not saved up for
        // when it becomes dynamic again.
        b.force = b.torque = b.velocityChange = b.angularChange = Vector3::zero();
        b.preStepVelocity = Vector3::zero();
        if (!moving) return;
        // The solver sees the velocity of the move, so the body pushes what is in its way.
        const btTransform w = ToBt(target, targetRotation) * b.comFrame;
        // The interpolation transform is left at the old pose on purpose: Bullet derives a
        // kinematic body's velocity from the difference between the two. Setting both would make
        // the move look like a standstill.
        body.setWorldTransform(w);
        // Distance over time: a move of 0.1 in a step of 0.02 gives a velocity of 5.
        b.preStepVelocity = ToVector3((w.getOrigin() - b.preStepTransform.getOrigin()) / dt);
        for (ColliderState* f : b.followers)
            PlaceFollower(b, *f, false);
        return;
    }
    // For a dynamic body the move is a teleport. The pre-step and previous poses move along with
    // it, so the sweep does not test the jump as travel and interpolation does not glide across
    // it.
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
    // Drag also acts on the velocity changes just added. A drag of 0.5 with a step of 0.02 keeps
    // 0.99 of the speed; a drag of 100 would give -1, and the floor of zero stops the body instead
    // of reversing it.
    v *= std::max(0.0f, 1.0f - rb._drag * dt);
    w *= std::max(0.0f, 1.0f - rb._angularDrag * dt);
    // The factors come after the additions, so a queued change cannot bring speed in along a
    // frozen axis.
    v *= body.getLinearFactor();
    w *= body.getAngularFactor();
    body.setLinearVelocity(v);
    body.setAngularVelocity(w);
    const bool pushed = b.force != Vector3::zero() || b.torque != Vector3::zero() ||
                        b.velocityChange != Vector3::zero() || b.angularChange != Vector3::zero() || moving;
    if (b.force != Vector3::zero()) body.applyCentralForce(ToBt(b.force));
    if (b.torque != Vector3::zero()) body.applyTorque(ToBt(b.torque));
    // A sleeping body would sit through the step, so anything asked of it this step wakes it;
    // without a request it may stay asleep.
    if (pushed) body.activate();
    b.force = b.torque = b.velocityChange = b.angularChange = Vector3::zero();
    // Taken before the solver runs, so it holds neither the forces just applied nor any contact
    // response.
    b.preStepVelocity = ToVector3(v);
}

namespace {

// Whether the sweep's sphere, where it starts, overlaps or touches an object.
class StartContact final : public btCollisionWorld::ContactResultCallback {
public:
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet can also report points that are near but still apart, with a positive distance;
        // those do not count as touching.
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

    // Sorts out whole objects before the sweep tests their shapes: the body itself, objects
    // without contact response, and whatever else belongs to the same body.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == _body.body.get()) return false;
        if (other->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
        const BodyState* owner = PhysicsWorld::BodyOf(other);
        if (owner == &_body) return false;
        // With _staticOnly set, the main objects of other dynamic bodies are passed over. Objects
        // without an owner and kinematic bodies are still swept against.
        if (_staticOnly && owner && !owner->rigidbody->isKinematic() && other->getUserIndex() == kTagBody)
            return false;
        return _world.ObjectsMayInteract(_body.body.get(), other);
    }

    // Returning m_closestHitFraction unchanged rejects a hit, and the sweep goes on looking as far
    // as before. The cheap tests come first and the contact query last.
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
        // For a hit inside a compound, Bullet passes the child's index in the triangle field; -1
        // stands for no such information. The check per child is needed because the children of
        // one compound can have different layers and ignored pairs.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderState* c = PhysicsWorld::ResolveCollider(result.m_hitCollisionObject, child);
        if (!c) return false;
        return std::any_of(_body.children.begin(), _body.children.end(), [&](const ColliderState* mine) {
            return _world.LayersCollide(mine->layer, c->layer) && !_world.PairIgnored(*mine, *c);
        });
    }

    // A mesh reports each triangle it is hit on: the object's answer is kept for the next one.
    bool StartsInContact(const btCollisionObject* other) {
        // The answer holds for the whole sweep because the start sphere does not move. Only the
        // last object is remembered; coming back to an earlier one just repeats the query.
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
    // Motion no longer than the radius is left to the ordinary contacts. With a radius of 0.5 and
    // a step of 0.02, a speed of 20 covers 0.4 and returns here, while a speed of 60 covers 1.2
    // and is swept.
    if (motion.length2() <= radius * radius) return;
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), start);
    const btTransform to(btQuaternion::getIdentity(), start + motion);
    // A temporary object that is not added to the world; it exists so that the callback can ask
    // what the sphere touches at its start.
    btCollisionObject startSphere;
    startSphere.setCollisionShape(&sphere);
    startSphere.setWorldTransform(from);
    SweepCallback sweep(*this, *_dynamics, b, startSphere, to.getOrigin(),
                        b.rigidbody->_collisionDetectionMode == CollisionDetectionMode::Continuous);
    _dynamics->convexSweepTest(&sphere, from, to, sweep, 0);
    if (!sweep.hasHit()) return;
    const btScalar t = sweep.m_closestHitFraction;
    const btQuaternion rotation = slerp(pre.getRotation(), post.getRotation(), t);
    // start + motion * t is where the sphere's centre meets the surface. Taking away the rotated
    // offset turns that into the body's origin, since the sphere need not sit on the centre of
    // mass.
    const btTransform clamped(rotation, start + motion * t - quatRotate(rotation, center));
    body.setWorldTransform(clamped);
    body.setInterpolationWorldTransform(clamped);
    const btVector3 n = sweep.m_hitNormalWorld.normalized();
    const btVector3 v = body.getLinearVelocity();
    // Only the part of the velocity heading into the surface is removed: (10, -3, 0) against the
    // normal (0, 1, 0) gives -3 and leaves (10, 0, 0). A body already moving away keeps its
    // velocity.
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
        // Set before UpdateMembership runs. The return that follows skips the pose and transform
        // writes, so the bad values do not reach the game object.
        b.diverged = true;
        UpdateMembership(b);
        return;
    }
    // The solver and the sweep can leave some velocity or drift on frozen axes, so both are
    // removed here before the pose is read.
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
    // This pose and the previous one saved in PrepareBody are the two ends Interpolate blends
    // between.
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
    // Read back from the transform, not built from the arguments, so that SyncBody's bitwise
    // comparison matches until someone really moves it.
    b.writtenMatrix = t->localToWorldMatrix();
    b.writtenPosition = position;
    b.writtenRotation = rotation;
    b.hasWritten = true;
    // Moving the body's transform moves those of its colliders too. Taking their new matrices as
    // seen keeps the next SyncCollider from treating the carried motion as a change.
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
    // Without a usable fixed step, as when steps are made by hand, the length of the last step
    // stands in.
    const float dt = time.fixedDeltaTime > 0.0f ? time.fixedDeltaTime : _lastStep;
    // With a fixed step of 0.02 and 0.005 passed since the last one, alpha is 0.25: a quarter of
    // the way from the previous pose to the current one. The clamp holds the body at the current
    // pose if the next step is late.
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
            // Extrapolation runs at most one step ahead, so a late step does not send the body on
            // without limit.
            const float ahead = static_cast<float>(std::min<double>(since, dt));
            const Vector3 v = ToVector3(b->body->getLinearVelocity());
            const Vector3 w = ToVector3(b->body->getAngularVelocity());
            p = b->currentPosition + v * ahead;
            const float turn = w.magnitude() * ahead * Mathf::Rad2Deg;
            // A body that does not turn has a zero angular velocity, which gives no axis to rotate
            // about, so its rotation is used as it is. Otherwise a spin of 2 radians per second
            // over 0.01 seconds turns it by about 1.15 degrees.
            q = turn > 0.0f ? Quaternion::AngleAxis(turn, w) * b->currentRotation : b->currentRotation;
        }
        ShowPose(*b, p, q);
    }
}

void PhysicsWorld::ReleaseRemoved(std::vector<ColliderState*>& colliders, std::vector<BodyState*>& bodies) {
    // A released record lets go of its Bullet objects and handles now and waits, empty, for reuse.
    if (!colliders.empty()) {
        for (std::unique_ptr<ColliderState>& c : _colliderStore) {
            // The removed flag is tested first, so live records skip the linear search through the
            // list.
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
        // Moving a record out leaves a null in the store. The nulls are erased after the loop, so
        // the vector does not change while it is being walked.
        std::erase(_colliderStore, nullptr);
        colliders.clear();
    }
    if (!bodies.empty()) {
        for (std::unique_ptr<BodyState>& b : _bodyStore) {
            if (!b->removed || std::find(bodies.begin(), bodies.end(), b.get()) == bodies.end()) continue;
            // The rigid body goes before the compound shape it uses, as with the colliders above.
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
