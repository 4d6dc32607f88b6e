#pragma once

#include "engine/core/Object.h"
#include "framework/kernel/enginehost/EngineHostComponent.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/services/CoreService.h"

#include <memory>
#include <utility>
#include <vector>

namespace Vantrel {

// The engine-host service: one persistent engine object "EngineHost" whose component raises the frame
// and application events, runs the routines and delayed calls of the framework and drains the
// main-thread queue once a frame.
class EngineHostService final : public CoreService, public IEngineHostService {
public:
    // Runs what other threads queued before the service existed.
    EngineHostService();
    ~EngineHostService() override;

    ::Engine::Event<>& Update() override;
    ::Engine::Event<>& LateUpdate() override;
    ::Engine::Event<bool>& ApplicationPause() override;
    ::Engine::Event<bool>& ApplicationFocus() override;
    ::Engine::Event<>& ApplicationQuit() override;
    ::Engine::Event<>& Disable() override;

    void InvokeAfterRealtime(Callback callback, float seconds) override;
    void InvokeAfter(Callback callback, float seconds) override;
    void CancelInvokeAfter(const Callback& callback) override;

    ::Engine::Routine StartRoutine(::Engine::Routine routine) override;
    ::Engine::Routine StartRoutine(::Engine::Routine routine, RoutineFinished finished) override;
    void StopRoutine(const ::Engine::Routine& routine) override;

    // The host component; null before initialization and after deinitialization.
    EngineHostComponent* HostComponent() const { return _state->host.get(); }

protected:
    // Needs a running engine world.
    void Initialize() override;
    void Deinitialize() override;

private:
    // Shared with the routines the service starts, which may outlive a call into the service.
    struct State {
        ::Engine::Ref<EngineHostComponent> host;
        // Each routine started with a `finished` callback, and the routine that hosts it.
        std::vector<std::pair<::Engine::Routine, ::Engine::Routine>> routines;
        // Each scheduled callback and its waiting routine.
        std::vector<std::pair<Callback, ::Engine::Routine>> delayedCalls;
    };

    static ::Engine::Routine StartOn(State& state, ::Engine::Routine routine);
    static ::Engine::Routine Host(std::weak_ptr<State> state, ::Engine::Routine routine,
                                  RoutineFinished finished);
    static ::Engine::Routine WaitFor(float seconds, bool realtime);
    void Schedule(Callback callback, float seconds, bool realtime);
    ::Engine::Event<>& Missing();
    ::Engine::Event<bool>& MissingFlag();

    std::shared_ptr<State> _state = std::make_shared<State>();
    // Handed out while there is no host component: never raised.
    ::Engine::Event<> _detached;
    ::Engine::Event<bool> _detachedFlag;
};

} // namespace Vantrel
