/*
 * Forwards the engine's callbacks to events that other code subscribes to.
 */
#include "framework/kernel/enginehost/EngineHostComponent.h"

#include "framework/kernel/utility/ThreadUtility.h"

namespace Vantrel {

void EngineHostComponent::Update() {
    UpdateEvent.Invoke();
    // Comes after the event, so callbacks that its subscribers queue are already waiting when the
    // queue is drained.
    Utility::ThreadUtility::InvokeAwaitingCallbacks();
}

void EngineHostComponent::LateUpdate() {
    LateUpdateEvent.Invoke();
}

void EngineHostComponent::OnApplicationPause(bool paused) {
    ApplicationPauseEvent.Invoke(paused);
}

void EngineHostComponent::OnApplicationFocus(bool focused) {
    ApplicationFocusEvent.Invoke(focused);
}

void EngineHostComponent::OnApplicationQuit() {
    ApplicationQuitEvent.Invoke();
}

void EngineHostComponent::OnDisable() {
    DisableEvent.Invoke();
}

} // namespace Vantrel
