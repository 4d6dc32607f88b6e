/*
 * Runs effect routines on a single component that is created at the first start and marked to
 * survive scene loads.
 */
#include "framework/effects/internal/RoutineHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace Vantrel::Effects::Internal {

namespace {

class RoutineHostComponent final : public Engine::Component {
protected:
    // The component has no per-frame work of its own; it exists to own routines.
    bool ReceivesFrameCallbacks() const override { return false; }
};

RoutineHostComponent* Host() {
    static Engine::Ref<RoutineHostComponent> host;
    // Tested on every call and not just the first, so an empty reference leads to a new host
    // object.
    if (!host) {
        Engine::GameObject* go = Engine::GameObject::Create("[Effects]");
        Engine::Object::DontDestroyOnLoad(go);
        host = go->AddComponent<RoutineHostComponent>();
    }
    return host.get();
}

} // namespace

Engine::Routine RoutineHost::Start(const Engine::Routine& routine) {
    if (!routine.IsValid()) return {};
    return Host()->StartRoutine(routine);
}

void RoutineHost::Stop(const Engine::Routine& routine) {
    if (!routine.IsRunning()) return;
    // The stop goes to the component that owns the routine, which need not be the host; a routine
    // without an owner is left alone.
    if (Engine::Component* owner = routine.core()->owner) owner->StopRoutine(routine);
}

} // namespace Vantrel::Effects::Internal
