#pragma once

#include "framework/kernel/services/ICoreService.h"

namespace Vantrel {

// Base of a service whose start finishes inside the call. A concrete service overrides the protected
// Initialize() and Deinitialize(); callers use the contract's entry points, which skip a second start
// or a stop of a service that is not running with a warning.
class CoreService : public virtual ICoreService {
public:
    bool IsInitialized() const final { return _isInitialized; }
    // The public Initialize() and Deinitialize() are the contract's: call them through a contract
    // reference (ICoreServiceBase, ICoreService or the service's own contract).

protected:
    // The concrete start. An exception leaves the service not initialized and reaches the caller.
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;

private:
    void InitializeService() final;
    void DeinitializeService() final;

    bool _isInitialized = false;
};

// Older name of the base.
class [[deprecated("Use CoreService")]] CoreModule : public CoreService {};

} // namespace Vantrel
