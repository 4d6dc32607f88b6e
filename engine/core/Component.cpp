/*
 * Connects a component to its game object and to the current world, and keeps the execution order
 * registered for each component type. The component holds only its own flags and routine list;
 * routines, delayed calls and enable changes are handed to World::Current(), with this component
 * passed as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace Engine {

namespace {
struct ExecutionOrders {
    std::mutex mutex;
    std::unordered_map<std::type_index, int> orders;
};
// Built on first use, because ENGINE_EXECUTION_ORDER registers from static initializers in other
// source files, which may run before this file's own statics are ready.
ExecutionOrders& Orders() {
    static ExecutionOrders orders;
    return orders;
}
} // namespace

void SetExecutionOrder(const std::type_info& type, int order) {
    auto& o = Orders();
    std::lock_guard lock(o.mutex);
    o.orders[std::type_index(type)] = order;
}

int GetExecutionOrder(const std::type_info& type) {
    auto& o = Orders();
    std::lock_guard lock(o.mutex);
    auto it = o.orders.find(std::type_index(type));
    // Types without a registered order get 0, so negative orders run before them and positive ones
    // after.
    return it == o.orders.end() ? 0 : it->second;
}

Component::Component() : Object("Component") {}
Component::~Component() = default;

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }
// Needs an attached game object, as does CompareTag; transform() returns null without one.
const std::string& Component::tag() const { return _gameObject->tag(); }
bool Component::CompareTag(std::string_view tag) const { return _gameObject->CompareTag(tag); }

void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    // While the object is inactive or the component is destroyed, only the flag changes and the
    // world is not told.
    if (!_gameObject || !_gameObject->activeInHierarchy() || IsDestroyed()) return;
    World& world = World::Current();
    // A component enabled before it ever awoke has to be added to the world first; one that has
    // awoken only switches between live and not live.
    if (value && !_awoken)
        world.ComponentAdded(this);
    else
        world.ComponentLive(this, value);
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy() && !IsDestroyed();
}

Routine Component::StartRoutine(Routine routine) { return World::Current().StartRoutine(this, {}, std::move(routine)); }

Routine Component::StartRoutine(std::string_view name, Routine routine) {
    return World::Current().StartRoutine(this, name, std::move(routine));
}

void Component::StopRoutine(const Routine& routine) {
    // A handle to another component's routine is ignored, so a component can stop only its own.
    if (routine.IsValid() && routine.core()->owner == this) World::Current().StopRoutine(*routine.core());
}

void Component::StopRoutine(std::string_view name) {
    // Stopping a routine takes it off the list: walk the list as it stands after each stop.
    for (size_t i = 0; i < _routines.size();) {
        RoutineCore& core = *_routines[i];
        const size_t before = _routines.size();
        if (core.name == name) World::Current().StopRoutine(core);
        // Moves on only when the list kept its size; after a removal, slot i is looked at again.
        if (_routines.size() == before) ++i;
    }
}

void Component::StopAllRoutines() { World::Current().StopRoutines(this); }

void Component::Invoke(std::string_view name, std::function<void()> call, float delay) {
    World::Current().AddInvoke(this, name, std::move(call), delay, -1.0f);
}

void Component::InvokeRepeating(std::string_view name, std::function<void()> call, float delay, float repeatRate) {
    // A rate of zero or less becomes -1, the value Invoke passes for a call that does not repeat.
    World::Current().AddInvoke(this, name, std::move(call), delay, repeatRate > 0.0f ? repeatRate : -1.0f);
}

void Component::CancelInvoke() { World::Current().CancelInvokes(this, {}, true); }
void Component::CancelInvoke(std::string_view name) { World::Current().CancelInvokes(this, name, false); }
bool Component::IsInvoking() const { return World::Current().HasInvoke(this, {}, true); }
bool Component::IsInvoking(std::string_view name) const { return World::Current().HasInvoke(this, name, false); }

} // namespace Engine
