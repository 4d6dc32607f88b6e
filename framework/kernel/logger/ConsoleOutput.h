#pragma once

#include "framework/kernel/logger/ILoggerOutput.h"

namespace Vantrel::FilteredLogger {

// Writes each message as one line to the process's standard output.
class ConsoleOutput : public ILoggerOutput {
public:
    void Log(std::string_view message, std::uint32_t priority, Severity severity,
             LogContext context) override;
    void Log(std::string_view message, std::uint32_t priority, Severity severity) override;
};

} // namespace Vantrel::FilteredLogger
