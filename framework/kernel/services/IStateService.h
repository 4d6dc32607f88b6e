#pragma once

#include "framework/kernel/services/ICoreService.h"

#include <functional>

namespace Vantrel::States {

// The application state service. No implementation is part of the build; what Core asks of one:
class IStateService : public virtual ICoreService {
public:
    // After a successful start of the framework.
    virtual void StartUp() = 0;
    // Before the framework is deinitialized; must call `callback` when done.
    virtual void ShutDown(std::function<void()> callback) = 0;
    // A back request that no focused window took.
    virtual void ProcessBackRequest() = 0;
};

} // namespace Vantrel::States
