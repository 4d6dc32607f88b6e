#pragma once

#include "framework/kernel/logger/ILoggerOutputConfig.h"
#include "framework/kernel/services/ICoreService.h"

namespace Vantrel::FilteredLoggerConfigurator {

// The logger configurator: makes the output configuration the logger loaded from the framework
// configuration reachable as a service.
class ILoggerConfiguratorService : public virtual ICoreService {
public:
    // Null before the logger loaded it.
    virtual FilteredLogger::ILoggerOutputConfig* LoggerOutputConfig() = 0;
};

// Older name of the contract.
class [[deprecated("ILoggerConfiguratorModule is obsolete. Use ILoggerConfiguratorService "
                   "instead.")]] ILoggerConfiguratorModule{};

} // namespace Vantrel::FilteredLoggerConfigurator
