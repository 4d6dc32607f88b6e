#pragma once

#include "engine/core/Event.h"
#include "framework/kernel/services/ICoreService.h"
#include "framework/testplugins/IConfig.h"
#include "framework/testplugins/ISystem.h"
#include "framework/testplugins/ITracking.h"

namespace Vantrel::Plugins {

// The native-plugins service: remote parameters, tracking and system notifications.
class IPluginsService : public virtual ICoreService {
public:
    // Raised when the service has finished initializing.
    virtual ::Engine::Event<>& Initialized() = 0;
    virtual IConfig& Config() = 0;
    virtual ITracking& Tracking() = 0;
    virtual ISystem& System() = 0;
};

} // namespace Vantrel::Plugins
