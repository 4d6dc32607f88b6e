/*
 * Gives code outside the scene access to frame events, routines and delayed calls through one
 * persistent component. Initialize creates that component and Deinitialize destroys it; in
 * between, the accessors hand out its events. A delayed call is a waiting routine with a finish
 * callback, so Schedule builds on StartRoutine and CancelInvokeAfter on StopRoutine. The
 * bookkeeping sits in a shared state that running routines reference only weakly, so they can
 * outlast the service without keeping it alive.
 */
#include "framework/kernel/enginehost/EngineHostService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/InvalidOperationException.h"
#include "framework/kernel/logger/ILoggerConfiguratorService.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"
#include "framework/kernel/utility/ThreadUtility.h"

#include <algorithm>
#include <limits>

namespace Vantrel {

ENGINE_REFLECT_BASES(
    EngineHostService, "Vantrel.Engine.EngineHostService", BASES(CoreService, IEngineHostService),
    ATTR(RequiredServicesAttribute(),
         InitializeAfterServicesAttribute(
             {ServiceTypeName::Of<FilteredLoggerConfigurator::ILoggerConfiguratorService>()})));

// Drains the main-thread queue once here, as no component exists yet to do it each frame.
EngineHostService::EngineHostService() {
    Utility::ThreadUtility::InvokeAwaitingCallbacks();
}

EngineHostService::~EngineHostService() {
    // At shutdown the world may be gone before the service, and then there is nothing left to
    // destroy the object in.
    if (EngineHostComponent* host = _state->host.get(); host != nullptr && ::Engine::World::HasCurrent()) {
        host->StopAllRoutines();
        ::Engine::Object::Destroy(host->gameObject());
    }
}

void EngineHostService::Initialize() {
    if (!::Engine::World::HasCurrent())
        throw InvalidOperationException("The engine-host service needs a running engine world.");
    ::Engine::GameObject* object = ::Engine::GameObject::Create("EngineHost");
    ::Engine::Object::DontDestroyOnLoad(object);
    _state->host = ::Engine::Ref<EngineHostComponent>(object->AddComponent<EngineHostComponent>());
}

void EngineHostService::Deinitialize() {
    EngineHostComponent* host = _state->host.get();
    // Makes a second call, or one without Initialize, do nothing.
    if (host == nullptr) return;
    host->StopAllRoutines();
    _state->routines.clear();
    ::Engine::Object::Destroy(host->gameObject());
    // With the reference cleared, the event accessors report the missing host and new routines are
    // refused with an empty one.
    _state->host = {};
}

::Engine::Event<>& EngineHostService::Missing() {
    Exceptions::Throw(InvalidOperationException(
        "The engine-host service is not initialized: its events exist only while it runs."));
    // Reached only if Throw returns; the caller then gets an event that the component does not
    // raise.
    return _detached;
}

::Engine::Event<bool>& EngineHostService::MissingFlag() {
    Exceptions::Throw(InvalidOperationException(
        "The engine-host service is not initialized: its events exist only while it runs."));
    return _detachedFlag;
}

::Engine::Event<>& EngineHostService::Update() {
    EngineHostComponent* host = _state->host.get();
    return host ? host->UpdateEvent : Missing();
}

::Engine::Event<>& EngineHostService::LateUpdate() {
    EngineHostComponent* host = _state->host.get();
    return host ? host->LateUpdateEvent : Missing();
}

::Engine::Event<bool>& EngineHostService::ApplicationPause() {
    EngineHostComponent* host = _state->host.get();
    return host ? host->ApplicationPauseEvent : MissingFlag();
}

::Engine::Event<bool>& EngineHostService::ApplicationFocus() {
    EngineHostComponent* host = _state->host.get();
    return host ? host->ApplicationFocusEvent : MissingFlag();
}

::Engine::Event<>& EngineHostService::ApplicationQuit() {
    EngineHostComponent* host = _state->host.get();
    return host ? host->ApplicationQuitEvent : Missing();
}

::Engine::Event<>& EngineHostService::Disable() {
    EngineHostComponent* host = _state->host.get();
    return host ? host->DisableEvent : Missing();
}

::Engine::Routine EngineHostService::StartOn(State& state, ::Engine::Routine routine) {
    EngineHostComponent* host = state.host.get();
    // An empty routine tells the caller that nothing was started.
    if (host == nullptr || !routine.IsValid()) return {};
    return host->StartRoutine(std::move(routine));
}

::Engine::Routine EngineHostService::StartRoutine(::Engine::Routine routine) {
    return StartOn(*_state, std::move(routine));
}

::Engine::Routine EngineHostService::Host(std::weak_ptr<State> state, ::Engine::Routine routine,
                                          RoutineFinished finished) {
    ::Engine::Routine started;
    // Passes a copy, because the routine is needed again below as the argument of the callback and
    // as the key of its entry. If nothing started, the wait is skipped and the callback runs at
    // once.
    if (auto alive = state.lock()) started = StartOn(*alive, routine);
    // No strong hold on the state while waiting: the state keeps this routine.
    if (started) co_yield started;
    if (finished) finished(routine);
    // Locked anew, since the service may have been destroyed during the wait or by the callback.
    auto alive = state.lock();
    if (!alive) co_return;
    auto& routines = alive->routines;
    routines.erase(std::remove_if(routines.begin(), routines.end(),
                                  [&](const auto& entry) { return entry.first == routine; }),
                   routines.end());
}

::Engine::Routine EngineHostService::StartRoutine(::Engine::Routine routine, RoutineFinished finished) {
    if (_state->host.get() == nullptr || !routine.IsValid()) return {};
    ::Engine::Routine hosting = Host(_state, routine, std::move(finished));
    auto& routines = _state->routines;
    const auto existing = std::find_if(routines.begin(), routines.end(),
                                       [&](const auto& entry) { return entry.first == routine; });
    // Starting the same routine again replaces its hosting routine, so each routine has at most
    // one entry.
    if (existing != routines.end()) {
        existing->second = hosting;
    } else {
        routines.emplace_back(routine, hosting);
    }
    // Started only after the entry is stored, so that a hosting routine which ends right away
    // finds its entry to remove.
    return StartOn(*_state, hosting);
}

void EngineHostService::StopRoutine(const ::Engine::Routine& routine) {
    EngineHostComponent* host = _state->host.get();
    if (host == nullptr || !routine.IsValid()) return;
    auto& routines = _state->routines;
    const auto entry = std::find_if(routines.begin(), routines.end(),
                                    [&](const auto& item) { return item.first == routine; });
    if (entry != routines.end()) {
        // Copied out first, because erasing the entry destroys the stored one.
        const ::Engine::Routine hosting = entry->second;
        routines.erase(entry);
        // The hosting routine goes first, so it cannot resume and call the finish callback for a
        // routine that was stopped.
        host->StopRoutine(hosting);
    }
    // Also covers routines started without a callback, which have no entry.
    host->StopRoutine(routine);
}

::Engine::Routine EngineHostService::WaitFor(float seconds, bool realtime) {
    // A delay of 0 (or less) is over at the first check.
    const auto step = [seconds, realtime] {
        // Infinity ends the wait after a single frame and avoids dividing by zero.
        if (seconds <= 0.0f) return std::numeric_limits<float>::infinity();
        return (realtime ? ::Engine::Time::unscaledDeltaTime() : ::Engine::Time::deltaTime()) / seconds;
    };
    // Progress is the fraction of the delay that has passed. With a delay of 1 second and frames
    // of 0.25 it starts at 0.25 and reaches 1.0 in the third pass of the loop, so the wait yields
    // four times.
    float progress = step();
    co_yield ::Engine::Wait::NextFrame();
    while (progress < 1.0f) {
        progress += step();
        co_yield ::Engine::Wait::NextFrame();
    }
}

void EngineHostService::Schedule(Callback callback, float seconds, bool realtime) {
    if (!callback) return;
    ::Engine::Routine waiting = WaitFor(seconds, realtime);
    auto& calls = _state->delayedCalls;
    const auto existing =
        std::find_if(calls.begin(), calls.end(), [&](const auto& entry) { return entry.first == callback; });
    // One entry per callback: it points to the latest wait, which is the one CancelInvokeAfter
    // stops.
    if (existing != calls.end()) {
        existing->second = waiting;
    } else {
        calls.emplace_back(callback, waiting);
    }
    // The state stores the hosting routine that holds this lambda, so a strong pointer would form
    // a cycle and keep the state alive.
    std::weak_ptr<State> state = _state;
    StartRoutine(waiting, [state, callback](const ::Engine::Routine&) {
        // The entry is removed before the callback runs, so a callback that schedules itself again
        // keeps its new entry.
        if (auto alive = state.lock()) {
            auto& pending = alive->delayedCalls;
            pending.erase(std::remove_if(pending.begin(), pending.end(),
                                         [&](const auto& entry) { return entry.first == callback; }),
                          pending.end());
        }
        callback();
    });
}

void EngineHostService::InvokeAfterRealtime(Callback callback, float seconds) {
    Schedule(std::move(callback), seconds, true);
}

void EngineHostService::InvokeAfter(Callback callback, float seconds) {
    Schedule(std::move(callback), seconds, false);
}

void EngineHostService::CancelInvokeAfter(const Callback& callback) {
    auto& calls = _state->delayedCalls;
    const auto entry =
        std::find_if(calls.begin(), calls.end(), [&](const auto& item) { return item.first == callback; });
    // Also the case for a callback that has already run, as its entry is gone by then.
    if (entry == calls.end()) {
        Log::Warning("Could not find delegate. Impossible to cancel invokation.");
        return;
    }
    const ::Engine::Routine waiting = entry->second;
    calls.erase(entry);
    // Stops the hosting routine along with the wait, so the callback is not invoked.
    StopRoutine(waiting);
}

} // namespace Vantrel
