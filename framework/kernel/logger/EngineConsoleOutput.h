#pragma once

#include "framework/kernel/logger/ILoggerOutput.h"

namespace Vantrel::FilteredLogger {

// Writes messages to the engine's console as plain, warning or error entries.
class EngineConsoleOutput : public ILoggerOutput {
public:
    void Log(std::string_view message, std::uint32_t priority, Severity severity,
             LogContext context) override;
    void Log(std::string_view message, std::uint32_t priority, Severity severity) override;
};

} // namespace Vantrel::FilteredLogger
