#pragma once
// The physics simulation of one world, made on first use as the world's extension. Each fixed step
// it takes moved transforms into the simulation, steps it by the fixed time step, writes the
// bodies' poses back to their transforms and raises the trigger and contact callbacks. Between
// steps (once per frame) it places interpolated bodies. The static Physics facade works on the
// current world's scene.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <memory>

namespace Engine {

class PhysicsWorld;
class World;

class PhysicsScene {
public:
    explicit PhysicsScene(World& world);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // The scene of the current world.
    static PhysicsScene& Current();

    // One simulation step of `step` seconds, callbacks included.
    void Simulate(float step);

    PhysicsWorld& world() { return *_world; }
    const PhysicsWorld& world() const { return *_world; }

private:
    World& _owner;
    std::unique_ptr<PhysicsWorld> _world;
    int _stepHook = 0;
    int _interpolationHook = 0;
};

} // namespace Engine
