// Bodies of PhysicsWorld: mass properties of their compounds, the sprung masses of their wheels,
// their kind and settings, their membership of the simulation and teleports.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorldInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {

// ---- bodies -----------------------------------------------------------------------------------

void PhysicsWorld::UpdateMassProperties(BodyState& b) {
    // Rebuilds centre of mass, inertia and sweep sphere from the compound's children, then moves
    // Bullet's body frame to match without moving the pose. The flag is cleared at the start
    // because this call does the work it asks for.
    b.massDirty = false;
    const Rigidbody& rb = *b.rigidbody;
    // A body with a bad mass still gets mass 1 here, so the divisions below stay finite; `valid()`
    // is false for it, which keeps it out of the simulation.
    const float mass = b.badMass ? 1.0f : rb._mass;
    // Bullet's transform is pose * comFrame, so the inverse recovers the pose. Both poses must be
    // read before `comFrame` is overwritten further down, or the body would jump by the shift of
    // its centre of mass.
    const btTransform pose = b.body->getWorldTransform() * b.comFrame.inverse();
    const btTransform interpolationPose = b.body->getInterpolationWorldTransform() * b.comFrame.inverse();

    // These defaults stand for a body without solid colliders: centre at the pose origin, unit
    // inertia, empty bounds.
    btVector3 center(0, 0, 0);
    btMatrix3x3 tensor(1, 0, 0, 0, 1, 0, 0, 0, 1);
    btMatrix3x3 principal = btMatrix3x3::getIdentity();
    btVector3 aabbMin(0, 0, 0), aabbMax(0, 0, 0);
    if (!b.children.empty()) {
        float volume = 0.0f;
        for (const ColliderState* c : b.children)
            volume += c->volume;
        const auto n = static_cast<float>(b.children.size());
        // Uniform density: mass 10 over volumes 1 and 3 gives 2.5 and 7.5. When no child has
        // volume, the mass is split evenly.
        auto share = [&](const ColliderState* c) {
            return volume > 0.0f ? mass * c->volume / volume : mass / n;
        };
        for (const ColliderState* c : b.children)
            center += (c->relative * ToBt(c->centroid)) * share(c);
        center /= mass;
        // The computed centre is recorded even when a custom one replaces it on the next line.
        b.computedCenterOfMass = ToVector3(center);
        if (rb._customCenterOfMass) center = ToBt(rb._centerOfMass);
        tensor.setValue(0, 0, 0, 0, 0, 0, 0, 0, 0);
        bool first = true;
        for (const ColliderState* c : b.children) {
            const float m = share(c);
            btVector3 local(0, 0, 0);
            c->shape->calculateLocalInertia(m, local);
            // A child's inertia is diagonal in its own axes; R * D * R^T turns it into the pose
            // frame, where the children can be summed.
            const btMatrix3x3& r = c->relative.getBasis();
            btMatrix3x3 diag(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
            tensor = tensor + r * diag * r.transpose();
            // Parallel axis theorem, taken about the final centre, so a custom centre of mass also
            // changes the inertia. With m = 2 and d = (3, 0, 0), d2 is 9 and the term adds 18 to
            // the y and z moments and nothing to x.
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
        // Bullet takes inertia as three principal moments only. This leaves those on the diagonal
        // of `tensor` and the axes they belong to in `principal`, which becomes the rotation of
        // `comFrame`.
        tensor.diagonalize(principal, btScalar(1e-9), 32);
    } else {
        b.computedCenterOfMass = Vector3::zero();
        if (rb._customCenterOfMass) center = ToBt(rb._centerOfMass);
    }
    // Bullet treats a zero moment as infinite inertia, so each axis gets a small positive minimum:
    // 0.001 for mass 1000.
    const float floor = std::max(mass * 1e-6f, 1e-9f);
    b.inertia = {std::max(static_cast<float>(tensor[0][0]), floor),
                 std::max(static_cast<float>(tensor[1][1]), floor),
                 std::max(static_cast<float>(tensor[2][2]), floor)};
    const btVector3 half = (aabbMax - aabbMin) * btScalar(0.5);
    // Half of the smallest extent: bounds of 2 x 1 x 4 give 0.5. The minimum of 0.01 also covers a
    // body with no children.
    b.ccdRadius = static_cast<float>(std::max(btScalar(0.01), std::min({half.x(), half.y(), half.z()})));
    b.ccdCenter = ToVector3((aabbMin + aabbMax) * btScalar(0.5));

    b.comFrame = btTransform(principal, center);
    UpdateCompoundTransforms(b);
    if (rb._isKinematic)
        b.body->setMassProps(0, btVector3(0, 0, 0));
    else
        b.body->setMassProps(mass, ToBt(b.inertia));
    b.body->updateInertiaTensor();
    // The saved poses are combined with the new frame, so Bullet's origin moves while the
    // transform's pose stays put.
    b.body->setWorldTransform(pose * b.comFrame);
    b.body->setInterpolationWorldTransform(interpolationPose * b.comFrame);
    for (ColliderState* f : b.followers)
        PlaceFollower(b, *f, true);
    if (b.inWorld) _dynamics->updateSingleAabb(b.body.get());
    // Sprung masses balance the wheels about the centre of mass, which may just have moved.
    b.sprungDirty = true;
}

void PhysicsWorld::UpdateCompoundTransforms(BodyState& b) {
    // World placement is pose * comFrame * child, so each child carries the inverse of `comFrame`
    // and ends up at pose * relative. Indices must match between `children` and the compound. The
    // bounds are recalculated once, with the last child.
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
    // Fixed arrays avoid allocating; wheels past the 64th are left out of the balance and get a
    // sprung mass of 0.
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
    // Each mass is written as m0 + l0 + l1 * x + l2 * z; putting that into the three constraints
    // gives this system. For M = 1200 and wheels at x = ±1, z = 1 and z = -3, m0 is 300, l0 and l2
    // are 75 and l1 is 0, so the front wheels carry 450 each and the rear ones 150.
    const double rhs[3] = {0, -m0 * sx, -m0 * sz};
    auto det3 = [](const double m[3][3]) {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
               m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    const double det = det3(a);
    const double scale = std::max(1.0, nn * (sxx + szz));
    // The determinant vanishes when the wheels lie on one line, as one or two wheels do. The
    // threshold grows with the layout's size; above it, Cramer's rule solves the system.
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
        // With no spread along the line either, as for a single wheel, the corrections stay zero
        // and the split is even.
        if (d2 > 1e-9 * std::max(1.0, nn * s2)) {
            const double r1 = alongX ? rhs[1] : rhs[2];
            lambda[0] = (0 * s2 - s1 * r1) / d2;
            (alongX ? lambda[1] : lambda[2]) = (nn * r1 - s1 * 0) / d2;
        }
    }
    double total = 0;
    std::array<double, 64> masses{};
    for (size_t i = 0; i < count; ++i) {
        // Wheels all on one side of the centre would need negative masses. At x = 1 and x = 3 with
        // M = 1000 the solution is 1500 and -500; clamping and the rescaling below make it 1000
        // and 0, so the sum holds although the balance does not.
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
    // This flag makes Bullet call the contact-added callback for the body's contacts.
    int flags = body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (rb._isKinematic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    // Without the disable flag, Bullet would give a dynamic body the world's gravity again when it
    // is added, undoing the zero set below.
    if (rb._useGravity && !rb._isKinematic) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(_gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    const int c = static_cast<int>(rb._constraints);
    // A frozen axis gets factor 0, which cancels impulses along it: freezing only position Y gives
    // (1, 0, 1).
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
        // Followers are placed before they are added, so that they enter at the body's present
        // pose.
        for (ColliderState* f : b.followers) {
            PlaceFollower(b, *f, true);
            _dynamics->addRigidBody(static_cast<btRigidBody*>(f->object.get()));
            f->object->forceActivationState(DISABLE_DEACTIVATION);
        }
        b.inWorld = true;
    } else {
        _dynamics->removeRigidBody(b.body.get());
        // A follower has a broadphase handle only while it is in the world, so one that was not
        // added is skipped.
        for (ColliderState* f : b.followers)
            if (f->object->getBroadphaseHandle()) _dynamics->removeCollisionObject(f->object.get());
        b.inWorld = false;
    }
}

void PhysicsWorld::BodyMassChanged(BodyState& b) {
    // Only marks the work; several changes in a row then cost a single recomputation.
    b.massDirty = true;
    _massDirty = true;
}

void PhysicsWorld::BodyKindChanged(BodyState& b) {
    // Bullet chooses a body's collision group and its list of simulated bodies when it is added,
    // so a change of kind needs removal and re-adding around it.
    const bool wasIn = b.inWorld;
    if (wasIn) {
        _dynamics->removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    ApplyBodyKind(b);
    // Comes after the kind is applied: setting the mass also recomputes the gravity force from the
    // acceleration set there.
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
    // A sleeping body would otherwise not respond to new gravity or released constraints.
    if (b.inWorld && !b.rigidbody->_isKinematic) b.body->activate(true);
}

void PhysicsWorld::BodyValidityChanged(BodyState& b) {
    // Mass first, so that a body whose mass has become valid enters with it and not with the
    // substitute.
    UpdateMassProperties(b);
    UpdateMembership(b);
}

void PhysicsWorld::TeleportBody(BodyState& b, const Vector3& position, const Quaternion& rotation) {
    // A non-finite pose never reaches Bullet, which keeps the last good transform. The error is
    // logged once, until a finite pose clears the flag.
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
    // Equal previous and current poses keep interpolation from sweeping the body across the jump.
    // Velocities are left as they are.
    b.previousPosition = b.currentPosition = position;
    b.previousRotation = b.currentRotation = q;
    b.badPose = false;
    // A finite pose also lets a diverged body return, unless its mass or velocity is still bad.
    b.diverged = false;
    if (b.inWorld) {
        _dynamics->updateSingleAabb(b.body.get());
        if (!b.rigidbody->_isKinematic) b.body->activate(true);
    }
    for (ColliderState* f : b.followers)
        PlaceFollower(b, *f, true);
    // Last, so that a body kept out until now re-enters at the new pose.
    UpdateMembership(b);
}

} // namespace Engine
