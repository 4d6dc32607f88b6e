/*
 * Ties a physics world to its owner's frame loop through two hooks, one that steps it and one that
 * interpolates.
 */
#include "engine/physics/PhysicsScene.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

PhysicsScene::PhysicsScene(World& world) : _owner(world), _world(std::make_unique<PhysicsWorld>(world)) {
    _stepHook =
        world.AddHook(FramePhase::PhysicsStep, [this] { _world->Step(_owner.time().fixedDeltaTime); });
    _interpolationHook = world.AddHook(FramePhase::FixedStepsDone, [this] { _world->Interpolate(); });
}

// The hooks capture this and use _world, so they are removed before the members are destroyed.
PhysicsScene::~PhysicsScene() {
    _owner.RemoveHook(_stepHook);
    _owner.RemoveHook(_interpolationHook);
}

PhysicsScene& PhysicsScene::Current() {
    return World::Current().Extension<PhysicsScene>();
}

void PhysicsScene::Simulate(float step) {
    _world->Step(step);
}

} // namespace Engine
