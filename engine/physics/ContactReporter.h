#pragma once
// Turns the contact manifolds of a step into OnCollisionEnter/Stay/Exit and OnTriggerEnter/Stay/Exit
// per pair of colliders. Pairs are kept sorted by the colliders' instance ids, so callbacks come in
// the same order on every run: first every trigger event, then every collision event. A pair whose
// two sides are both asleep (or static) keeps its state silently. Buffers keep their capacity, so a
// steady step allocates nothing.
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"

#include <cstdint>
#include <vector>

class btDispatcher;

namespace Engine {

class PhysicsWorld;
struct ColliderState;

class ContactReporter {
public:
    explicit ContactReporter(PhysicsWorld& world) : _world(world) {}

    void Report(btDispatcher& dispatcher);
    // Forgets every pair without raising anything (the scene is going away).
    void Clear();
    // Makes room for `pairs` touching pairs at once (with a few points each).
    void Reserve(size_t pairs);

private:
    struct RawPoint {
        uint64_t key;
        uint32_t sequence;
        ColliderState* a; // the side with the smaller id
        ColliderState* b;
        bool trigger;
        Vector3 point;
        Vector3 normal; // towards a
        float separation;
        Vector3 impulse; // applied to a
    };
    struct Pair {
        uint64_t key;
        ColliderState* a;
        ColliderState* b;
        bool trigger;
        uint32_t first; // into _points
        uint32_t count;
        Vector3 impulse;
    };
    enum class Phase : uint8_t { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        bool fromPrevious; // the pair is in _previous (an exit), else in _next
        uint32_t index;
    };

    void Gather(btDispatcher& dispatcher);
    void Merge();
    void Raise(const Event& event, bool triggers);
    void RaiseTrigger(Phase phase, const Pair& pair);
    void RaiseCollision(Phase phase, const Pair& pair, bool fromPrevious);

    PhysicsWorld& _world;
    std::vector<RawPoint> _raw;
    std::vector<Pair> _current, _previous, _next;
    std::vector<Event> _events;
    std::vector<ContactPoint> _viewA, _viewB;
};

} // namespace Engine
