#pragma once

#include "engine/core/Event.h"
#include "framework/kernel/activity/IActivityState.h"

#include <string_view>

namespace Vantrel {

// What the activity service needs of the application state service, when one is installed. The
// state service registers an implementation for this contract (CoreSeam).
class IActivityStates {
public:
    virtual ~IActivityStates() = default;

    virtual bool IsStarted() const = 0;
    virtual bool IsShuttingDown() const = 0;
    virtual bool IsSwitchingState() const = 0;
    virtual ::Engine::Event<>& StartSucceeded() = 0;
    // Raised with (previous active state, current active state); either may be null.
    virtual ::Engine::Event<IActivityState*, IActivityState*>& ActiveStateChanged() = 0;
    virtual void EnterState(std::string_view stateIdentifier) = 0;
    virtual void ExitState(IActivityState* state) = 0;
};

} // namespace Vantrel
