#pragma once

#include "framework/kernel/logger/LogContext.h"
#include "framework/kernel/logger/Severity.h"

#include <cstdint>
#include <string_view>

namespace Vantrel::FilteredLogger {

// Writes accepted messages somewhere (a console). Outputs receive the text exactly as logged.
class ILoggerOutput {
public:
    virtual ~ILoggerOutput() = default;

    virtual void Log(std::string_view message, std::uint32_t priority, Severity severity,
                     LogContext context) = 0;
    virtual void Log(std::string_view message, std::uint32_t priority, Severity severity) = 0;
};

} // namespace Vantrel::FilteredLogger
