#pragma once

#include "engine/core/Event.h"
#include "framework/kernel/services/ICoreService.h"

namespace Vantrel {

// A service whose start and stop finish later; it reports through five events, raised on the main
// thread.
class IAsyncCoreService : public virtual ICoreService {
public:
    virtual ::Engine::Event<>& WillInitialize() = 0;
    virtual ::Engine::Event<>& InitializationSucceeded() = 0;
    virtual ::Engine::Event<>& InitializationFailed() = 0;
    virtual ::Engine::Event<>& WillDeinitialize() = 0;
    virtual ::Engine::Event<>& Deinitialized() = 0;
};

// Older name of the contract.
using IAsyncCoreModule [[deprecated("Use IAsyncCoreService")]] = IAsyncCoreService;

} // namespace Vantrel
