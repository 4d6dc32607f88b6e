/*
 * Runs a concrete service's start and stop inside the call and keeps the flag that guards them, so
 * a repeated start or a stop without a start only logs a warning.
 */
#include "framework/kernel/services/CoreService.h"

#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/ServiceFullName.h"

#include "engine/core/Reflect.h"

namespace Vantrel {

ENGINE_REFLECT_INTERFACE(ICoreServiceBase, "Vantrel.ICoreServiceBase");
ENGINE_REFLECT_INTERFACE(ICoreService, "Vantrel.ICoreService", BASES(ICoreServiceBase));
ENGINE_REFLECT_BASES(CoreService, "Vantrel.CoreService", BASES(ICoreService));

void CoreService::InitializeService() {
    if (_isInitialized) {
        Log::WarningFormat("Cannot initialize service of type '{0}'. It's already initialized.", ServiceFullName(*this));
        return;
    }
    Initialize();
    // Set only after the concrete start returns, so IsInitialized() still reads false while it
    // runs.
    _isInitialized = true;
}

void CoreService::DeinitializeService() {
    if (!_isInitialized) {
        Log::WarningFormat("Cannot deinitialize service of type '{0}'. It is not initialized.", ServiceFullName(*this));
        return;
    }
    Deinitialize();
    // If the concrete stop throws, this is not reached and the service still counts as
    // initialized.
    _isInitialized = false;
}

} // namespace Vantrel
