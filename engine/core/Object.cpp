/*
 * Gives each object its id and handle block, and forwards destruction and scene moves to the
 * current World.
 */
#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <atomic>

namespace Engine {

namespace {
// Atomic, so objects built on different threads get distinct ids; the pre-increment makes the
// first one 1.
std::atomic<int> g_nextInstanceId{0};
}

Object::Object(std::string name)
    : _handle(std::make_shared<ObjectHandle>()), _name(std::move(name)), _instanceId(++g_nextInstanceId) {
    _handle->object = this;
}

// Refs share ownership of the block, so they can still read the null after the object's memory is
// gone.
Object::~Object() { _handle->object = nullptr; }

void Object::Destroy(Object* object, float delay) {
    if (object && World::HasCurrent()) World::Current().Destroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (object && World::HasCurrent()) World::Current().DestroyImmediate(object);
}

void Object::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    World& world = World::Current();
    Transform* root = object->transform()->root();
    // Moves the root, so passing a child keeps its whole tree.
    world.MoveToScene(root->gameObject(), world.dontDestroyOnLoadScene());
}

} // namespace Engine
