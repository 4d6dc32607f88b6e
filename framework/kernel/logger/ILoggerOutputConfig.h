#pragma once

#include "framework/kernel/logger/CategoryConfig.h"
#include "framework/kernel/logger/LoggerOutputType.h"
#include "framework/kernel/logger/Severity.h"

#include <vector>

namespace Vantrel::FilteredLogger {

// Which messages one output shows: a severity mask, optional category filters and the output class.
class ILoggerOutputConfig {
public:
    virtual ~ILoggerOutputConfig() = default;

    // Null when the configuration has no category filters.
    virtual const std::vector<CategoryConfig>* Categories() = 0;
    virtual Severity TypeFilter() const = 0;
    virtual LoggerOutputType OutputProviderType() const = 0;
    // While a configuration with this flag is loaded the built-in configuration is taken out.
    virtual bool DisableBuiltInOutput() const = 0;
};

} // namespace Vantrel::FilteredLogger
