/*
 * Compares the pairs touching in this step with those of the last one and calls the matching
 * callbacks on both sides. Report runs the whole path: Gather turns Bullet's manifolds into sorted
 * points and groups them in _current, Merge walks _previous and _current together to fill _next
 * and _events, and Raise delivers. Events are indexes into _previous and _next, and fresh pairs
 * index into _raw, so these buffers must not change until the last event is raised. Then _next
 * becomes _previous for the following step.
 */
#include "engine/physics/ContactReporter.h"

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <exception>

namespace Engine {

namespace {

// Points closer than this count as touching (the surfaces of resting bodies hover around zero).
constexpr btScalar kContactOffset = btScalar(0.01);

// The state can outlast its collider, so the handle and its object are checked before the collider
// pointer is used.
bool Alive(const ColliderState* c) {
    return c && c->handle && c->handle->object;
}

// A collider without a body counts as not awake, so a static collider alone never keeps a pair
// active.
bool Awake(const ColliderState* c) {
    const BodyState* b = c->body;
    return b && !b->removed && b->inWorld && b->body->isActive();
}

Rigidbody* BodyOf(const ColliderState* c) {
    const BodyState* b = c->body;
    if (!b || !b->handle || !b->handle->object) return nullptr;
    return b->rigidbody;
}

// Stops an exception inside one callback, so that the remaining components and events still get
// their turn.
template <class F> void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError("Unknown exception in a physics callback");
    }
}

// Calls `call` on every active and enabled component of the collider's object and, when the
// collider belongs to a body on another object, of the body's object.
template <class F> void Deliver(const ColliderState* side, F&& call) {
    GameObject* objects[2] = {nullptr, nullptr};
    if (Alive(side)) objects[0] = side->collider->gameObject();
    if (Rigidbody* body = BodyOf(side)) objects[1] = body->gameObject();
    // A body on the collider's own object would otherwise have its components called twice.
    if (objects[1] == objects[0]) objects[1] = nullptr;
    for (GameObject* go : objects) {
        if (!go || go->IsDestroyed() || !go->activeInHierarchy()) continue;
        const auto& components = go->components();
        // Goes by index and reads the size on each pass, since a callback may add components while
        // the loop runs.
        for (size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (c->isActiveAndEnabled()) Guarded([&] { call(*c); });
        }
    }
}

} // namespace

// With _previous empty, the next Report raises Enter for whatever touches then and no Exit for the
// pairs dropped here.
void ContactReporter::Clear() {
    _raw.clear();
    _current.clear();
    _previous.clear();
    _next.clear();
    _events.clear();
    _viewA.clear();
    _viewB.clear();
}

void ContactReporter::Reserve(size_t pairs) {
    // A manifold holds up to four points.
    constexpr size_t kPointsPerPair = 4;
    _raw.reserve(pairs * kPointsPerPair);
    _current.reserve(pairs);
    _previous.reserve(pairs);
    _next.reserve(pairs);
    // Every pair of this step and of the last can raise an event.
    _events.reserve(pairs * 2);
    // One pair's points at a time.
    _viewA.reserve(kPointsPerPair * 4);
    _viewB.reserve(kPointsPerPair * 4);
}

// Events must be raised before the swap, because an exit still reads its pair from _previous.
void ContactReporter::Report(btDispatcher& dispatcher) {
    Gather(dispatcher);
    Merge();
    // Trigger events first, then contact events; each in pair order.
    for (const Event& e : _events)
        Raise(e, true);
    for (const Event& e : _events)
        Raise(e, false);
    _previous.swap(_next);
    _next.clear();
    _current.clear();
    _events.clear();
}

// Two colliders may share several manifolds, or one manifold may hold points of several child
// shapes. Each point is therefore resolved to its own pair of colliders first, and the points are
// grouped afterwards.
void ContactReporter::Gather(btDispatcher& dispatcher) {
    _raw.clear();
    _current.clear();
    uint32_t sequence = 0;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* objectA = manifold->getBody0();
        const btCollisionObject* objectB = manifold->getBody1();
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Bullet keeps points whose surfaces have moved slightly apart: a distance of 0.005
            // still counts, 0.02 does not.
            if (point.getDistance() > kContactOffset) continue;
            ColliderState* a = PhysicsWorld::ResolveCollider(objectA, point.m_index0);
            ColliderState* b = PhysicsWorld::ResolveCollider(objectB, point.m_index1);
            if (!a || !b || a == b || a->removed || b->removed) continue;
            RawPoint raw;
            raw.trigger = a->trigger || b->trigger;
            raw.point =
                ToVector3((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5));
            raw.normal = ToVector3(point.m_normalWorldOnB); // from b's surface towards a
            raw.separation = static_cast<float>(point.getDistance());
            raw.impulse = raw.normal * static_cast<float>(point.getAppliedImpulse());
            // The smaller id always becomes a, so a pair has one key whichever way Bullet orders
            // it. Normal and impulse are seen from a and must flip with it: for ids 7 and 3 with
            // normal (0, 1, 0), a becomes 3 and the normal (0, -1, 0).
            if (a->id > b->id) {
                std::swap(a, b);
                raw.normal = -raw.normal;
                raw.impulse = -raw.impulse;
            }
            raw.a = a;
            raw.b = b;
            // The smaller id fills the high 32 bits, so sorting by key sorts by a first and then
            // by b.
            raw.key =
                (static_cast<uint64_t>(static_cast<uint32_t>(a->id)) << 32) | static_cast<uint32_t>(b->id);
            raw.sequence = sequence++;
            _raw.push_back(raw);
        }
    }
    // std::sort does not keep equal elements in order; the sequence number does, so a pair's
    // points stay in the order they were found.
    std::sort(_raw.begin(), _raw.end(), [](const RawPoint& x, const RawPoint& y) {
        return x.key != y.key ? x.key < y.key : x.sequence < y.sequence;
    });
    // After the sort a pair's points lie side by side, so first and count describe them as a range
    // of _raw. Three points with keys 5, 5, 8 give pair 5 with first 0, count 2 and pair 8 with
    // first 2, count 1.
    for (uint32_t i = 0; i < _raw.size(); ++i) {
        const RawPoint& raw = _raw[i];
        if (_current.empty() || _current.back().key != raw.key)
            _current.push_back({raw.key, raw.a, raw.b, raw.trigger, i, 0, Vector3::zero()});
        Pair& pair = _current.back();
        ++pair.count;
        pair.impulse += raw.impulse;
    }
}

// Both lists are sorted by key and hold a key at most once, so one walk finds every change. With
// previous keys 5 and 9 and current keys 5 and 7, it yields Stay for 5, Enter for 7 and Exit for 9
// (if awake). _next is filled in key order too, which the next step's walk relies on.
void ContactReporter::Merge() {
    _next.clear();
    _events.clear();
    auto asleep = [](const Pair& p) { return !Awake(p.a) && !Awake(p.b); };
    size_t i = 0, j = 0;
    while (i < _previous.size() || j < _current.size()) {
        const bool takeCurrent =
            j < _current.size() && (i >= _previous.size() || _current[j].key < _previous[i].key);
        const bool takePrevious =
            i < _previous.size() && (j >= _current.size() || _previous[i].key < _current[j].key);
        if (takeCurrent) {
            // The index is taken before the push, so it is the place the pair is about to get in
            // _next.
            _events.push_back({Phase::Enter, false, static_cast<uint32_t>(_next.size())});
            _next.push_back(_current[j++]);
        } else if (takePrevious) {
            const Pair& gone = _previous[i];
            // Sleeping bodies are not looked at; what touched before still touches.
            if (asleep(gone) && !gone.a->removed && !gone.b->removed) {
                Pair kept = gone;
                // The old first refers to points of an earlier step, so the carried pair must not
                // claim any.
                kept.count = 0;
                kept.impulse = Vector3::zero();
                _next.push_back(kept);
            } else {
                _events.push_back({Phase::Exit, true, static_cast<uint32_t>(i)});
            }
            ++i;
        } else {
            const Pair& before = _previous[i++];
            const Pair& now = _current[j++];
            // Two events are needed because one pair carries only one trigger flag: the exit reads
            // the old flag from _previous, the enter the new one from _next. Index i has already
            // moved on, hence i - 1.
            if (before.trigger != now.trigger) {
                // A collider switched between trigger and solid: the old kind of contact ends.
                _events.push_back({Phase::Exit, true, static_cast<uint32_t>(i - 1)});
                _events.push_back({Phase::Enter, false, static_cast<uint32_t>(_next.size())});
            } else if (!asleep(now)) {
                _events.push_back({Phase::Stay, false, static_cast<uint32_t>(_next.size())});
            }
            _next.push_back(now);
        }
    }
}

// Report passes over the events twice, and the flag stored in the pair decides which pass handles
// an event.
void ContactReporter::Raise(const Event& event, bool triggers) {
    const Pair& pair = event.fromPrevious ? _previous[event.index] : _next[event.index];
    if (pair.trigger != triggers) return;
    if (triggers)
        RaiseTrigger(event.phase, pair);
    else
        RaiseCollision(event.phase, pair, event.fromPrevious);
}

void ContactReporter::RaiseTrigger(Phase phase, const Pair& pair) {
    // A destroyed collider cannot be handed over: its partner hears nothing.
    if (!Alive(pair.a) || !Alive(pair.b)) return;
    Collider* a = pair.a->collider;
    Collider* b = pair.b->collider;
    auto raise = [phase](Component& c, Collider* other) {
        switch (phase) {
        case Phase::Enter:
            ComponentCallbacks::TriggerEnter(c, other);
            break;
        case Phase::Stay:
            ComponentCallbacks::TriggerStay(c, other);
            break;
        case Phase::Exit:
            ComponentCallbacks::TriggerExit(c, other);
            break;
        }
    };
    Deliver(pair.a, [&](Component& c) { raise(c, b); });
    // The callbacks of the first side may have destroyed either collider, so both are checked
    // again.
    if (Alive(pair.b) && Alive(pair.a)) Deliver(pair.b, [&](Component& c) { raise(c, a); });
}

// Builds two mirrored views of one contact. The Collision objects only refer to _viewA and _viewB,
// which are refilled for the next pair.
void ContactReporter::RaiseCollision(Phase phase, const Pair& pair, bool fromPrevious) {
    if (!Alive(pair.a) || !Alive(pair.b)) return;
    Collider* a = pair.a->collider;
    Collider* b = pair.b->collider;
    _viewA.clear();
    _viewB.clear();
    // A pair from _previous refers to points that Gather has since replaced, so an exit is handed
    // over without contacts and without impulse.
    if (!fromPrevious) {
        for (uint32_t k = pair.first; k < pair.first + pair.count; ++k) {
            const RawPoint& raw = _raw[k];
            _viewA.emplace_back(raw.point, raw.normal, raw.separation, a, b);
            _viewB.emplace_back(raw.point, -raw.normal, raw.separation, b, a);
        }
    }
    // Uses the velocity from before the step, since the solver has already changed the current
    // one. If a rests and b falls at (0, -3, 0), a sees (0, -3, 0) and b sees (0, 3, 0).
    const Vector3 velocityA = pair.a->body ? pair.a->body->preStepVelocity : Vector3::zero();
    const Vector3 velocityB = pair.b->body ? pair.b->body->preStepVelocity : Vector3::zero();
    const Vector3 impulse = fromPrevious ? Vector3::zero() : pair.impulse;
    const Collision seenByA(b, BodyOf(pair.b), velocityB - velocityA, impulse, _viewA);
    const Collision seenByB(a, BodyOf(pair.a), velocityA - velocityB, -impulse, _viewB);
    auto raise = [phase](Component& c, const Collision& collision) {
        switch (phase) {
        case Phase::Enter:
            ComponentCallbacks::CollisionEnter(c, collision);
            break;
        case Phase::Stay:
            ComponentCallbacks::CollisionStay(c, collision);
            break;
        case Phase::Exit:
            ComponentCallbacks::CollisionExit(c, collision);
            break;
        }
    };
    Deliver(pair.a, [&](Component& c) { raise(c, seenByA); });
    if (Alive(pair.b) && Alive(pair.a)) Deliver(pair.b, [&](Component& c) { raise(c, seenByB); });
}

} // namespace Engine
