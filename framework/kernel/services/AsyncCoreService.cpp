/*
 * Wraps a concrete service's asynchronous start and stop. Each entry point checks the flag,
 * announces the step with an event, then passes the concrete overload a completion that updates
 * the flag and raises the outcome. The completions capture `this`, so the service must outlive a
 * pending start or stop.
 */
#include "framework/kernel/services/AsyncCoreService.h"

#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/ServiceFullName.h"

#include "engine/core/Reflect.h"

namespace Vantrel {

ENGINE_REFLECT_INTERFACE(IAsyncCoreService, "Vantrel.IAsyncCoreService", BASES(ICoreService));
ENGINE_REFLECT_BASES(AsyncCoreService, "Vantrel.AsyncCoreService", BASES(IAsyncCoreService));

void AsyncCoreService::InitializeService() {
    if (_isInitialized) {
        Log::WarningFormat("Cannot initialize service of type '{0}'. It's already initialized.", ServiceFullName(*this));
        return;
    }
    _willInitialize.Invoke();
    Initialize([this](bool result) {
        // Set before the event, so a handler already reads the new state; after a failure the flag
        // stays false and another start is accepted.
        _isInitialized = result;
        if (result)
            _initializationSucceeded.Invoke();
        else
            _initializationFailed.Invoke();
    });
}

void AsyncCoreService::DeinitializeService() {
    // Deinitialized is raised even here, without WillDeinitialize, so a caller waiting for it
    // still gets its signal.
    if (!_isInitialized) {
        Log::WarningFormat("Cannot deinitialize service of type '{0}'. It is not initialized.", ServiceFullName(*this));
        _isInitialized = false;
        _deinitialized.Invoke();
        return;
    }
    _willDeinitialize.Invoke();
    Deinitialize([this] {
        _isInitialized = false;
        _deinitialized.Invoke();
    });
}

} // namespace Vantrel
