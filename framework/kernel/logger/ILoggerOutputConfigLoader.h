#pragma once

#include "engine/core/Event.h"
#include "framework/kernel/logger/ILoggerOutputConfig.h"

namespace Vantrel::FilteredLogger {

// Supplies an output configuration to the logger and reports when it replaces it.
class ILoggerOutputConfigLoader {
public:
    virtual ~ILoggerOutputConfigLoader() = default;

    // Raised with (newConfig, oldConfig); either may be null.
    virtual Engine::Event<ILoggerOutputConfig*, ILoggerOutputConfig*>& LoggerOutputConfigChangedFrom() = 0;
    virtual bool AutogenerateCategories() const = 0;
    // The loader keeps ownership of the configuration; null when it has none.
    virtual ILoggerOutputConfig* Load() = 0;
};

} // namespace Vantrel::FilteredLogger
