// Settings of PhysicsWorld: gravity, the layer collision matrix and ignored collider pairs.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldInternal.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace Engine {

// ---- settings ---------------------------------------------------------------------------------

void PhysicsWorld::SetGravity(const Vector3& value) {
    if (!IsFinite(value)) {
        Debug::LogError("Physics gravity must be a finite vector; it is left unchanged.");
        return;
    }
    _gravity = value;
    _dynamics->setGravity(ToBt(value));
    // Sleeping bodies are not simulated, so those in the world are woken when gravity changes.
    // Kinematic bodies don't fall and are left as they are.
    for (BodyState* b : _bodies)
        if (b->inWorld && !b->rigidbody->_isKinematic) b->body->activate();
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Debug::LogError("Physics layers are numbered 0 to 31.");
        return;
    }
    // The old rows are kept to detect a call that changes nothing, which then skips the costly
    // pair refresh.
    const uint32_t before1 = _layerMatrix[static_cast<size_t>(layer1)];
    const uint32_t before2 = _layerMatrix[static_cast<size_t>(layer2)];
    // Both rows are written so that the matrix stays symmetric: ignoring layers 3 and 8 clears bit
    // 8 in row 3 and bit 3 in row 8.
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
    // Covers the static and follower colliders, which have objects of their own. Compound children
    // have none and were reached through their body.
    for (ColliderState* c : _colliders)
        if (c->object && (c->layer == layer1 || c->layer == layer2)) RefreshPairs(*c->object);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !LayersCollide(layer1, layer2);
}

namespace {
// Sorting the ids makes the key independent of argument order: 7 and 5 as well as 5 and 7 give 5
// in the upper half and 7 in the lower.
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
    // The list stays sorted because the binary searches rely on it; lower_bound gives both the
    // presence test and the place to insert.
    auto it = std::lower_bound(_ignoredPairs.begin(), _ignoredPairs.end(), key);
    const bool present = it != _ignoredPairs.end() && *it == key;
    if (ignore == present) return;
    if (ignore)
        _ignoredPairs.insert(it, key);
    else
        _ignoredPairs.erase(it);
    // Contact filtering is on while an ignored pair or a body with children on different layers
    // exists. UpdateBodyLayers applies the same rule, so the two must be changed together.
    _pointFiltering =
        !_ignoredPairs.empty() ||
        std::any_of(_bodies.begin(), _bodies.end(), [](const BodyState* b) { return b->mixedLayers; });
    for (Collider* c : {collider1, collider2}) {
        ColliderState* s = c->_state;
        if (!s) continue;
        // A compound child has no object of its own, so its body's object is refreshed.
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
    // This works only as long as the states' ids are the instance ids that IgnoreCollision stored.
    return std::binary_search(_ignoredPairs.begin(), _ignoredPairs.end(), PairKey(a.id, b.id));
}

} // namespace Engine
