/*
 * Hands out its public events by reference, so a test raises update, pause, focus or quit directly
 * and the subscribers run. Update, LateUpdate and Disable return the same event, so raising update
 * reaches the listeners of all three. Nothing here keeps time or runs routines: StartRoutine just
 * gives its argument back.
 */
#pragma once
// An engine host for tests of services that listen to the application's events: the test raises them.
#include "engine/core/Event.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/services/CoreService.h"

namespace Vantrel::Testing {

class FakeEngineHost final : public CoreService, public IEngineHostService {
public:
    ::Engine::Event<>& Update() override { return update; }
    ::Engine::Event<>& LateUpdate() override { return update; }
    ::Engine::Event<bool>& ApplicationPause() override { return pause; }
    ::Engine::Event<bool>& ApplicationFocus() override { return focus; }
    ::Engine::Event<>& ApplicationQuit() override { return quit; }
    ::Engine::Event<>& Disable() override { return update; }
    // Delayed callbacks are dropped, not stored, so they never run and there is nothing for
    // CancelInvokeAfter to remove.
    void InvokeAfterRealtime(Callback, float) override {}
    void InvokeAfter(Callback, float) override {}
    void CancelInvokeAfter(const Callback&) override {}
    ::Engine::Routine StartRoutine(::Engine::Routine routine) override { return routine; }
    ::Engine::Routine StartRoutine(::Engine::Routine routine, RoutineFinished) override { return routine; }
    void StopRoutine(const ::Engine::Routine&) override {}

    ::Engine::Event<> update;
    ::Engine::Event<bool> pause;
    ::Engine::Event<bool> focus;
    ::Engine::Event<> quit;

protected:
    void Initialize() override {}
    void Deinitialize() override {}
};

} // namespace Vantrel::Testing
