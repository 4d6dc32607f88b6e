#pragma once
// What the PhysicsWorld sources share: the dispatcher hook and small helpers.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <cstdint>
#include <string>

namespace Engine {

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

namespace {

inline std::string Describe(const Component& c) {
    return "'" + c.gameObject()->name() + "'";
}

inline uint32_t LayerBit(int layer) {
    return 1u << (static_cast<unsigned>(layer) & 31u);
}

} // namespace

} // namespace Engine
