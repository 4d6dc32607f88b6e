#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "framework/kernel/services/ICoreService.h"

#include <functional>

namespace Vantrel {

// The engine's frame and application events, delayed calls and routines for framework code, which is
// made of plain objects rather than engine components. Main thread only.
class IEngineHostService : public virtual ICoreService {
public:
    using Callback = ::Engine::Delegate<void()>;
    using RoutineFinished = std::function<void(const ::Engine::Routine&)>;

    // The events exist while the service is initialized.
    virtual ::Engine::Event<>& Update() = 0;
    virtual ::Engine::Event<>& LateUpdate() = 0;
    // True when the application goes to the background.
    virtual ::Engine::Event<bool>& ApplicationPause() = 0;
    // True when the application gains the focus.
    virtual ::Engine::Event<bool>& ApplicationFocus() = 0;
    virtual ::Engine::Event<>& ApplicationQuit() = 0;
    virtual ::Engine::Event<>& Disable() = 0;

    // Calls `callback` once `seconds` of real time (unaffected by the time scale) have passed.
    virtual void InvokeAfterRealtime(Callback callback, float seconds) = 0;
    // Calls `callback` once `seconds` of scaled time have passed: a paused game holds the call.
    virtual void InvokeAfter(Callback callback, float seconds) = 0;
    // Cancels the latest pending call of `callback`.
    virtual void CancelInvokeAfter(const Callback& callback) = 0;

    // The started routine, or an empty one when the service cannot run routines.
    virtual ::Engine::Routine StartRoutine(::Engine::Routine routine) = 0;
    // Starts `routine` and calls `finished` with it once it has ended (not when it is stopped); returns
    // the routine that hosts both.
    virtual ::Engine::Routine StartRoutine(::Engine::Routine routine, RoutineFinished finished) = 0;
    virtual void StopRoutine(const ::Engine::Routine& routine) = 0;
};

} // namespace Vantrel
