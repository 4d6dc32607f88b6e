#include "framework/kernel/logger/EngineConsoleOutput.h"

#include "engine/core/Debug.h"

namespace Vantrel::FilteredLogger {

void EngineConsoleOutput::Log(std::string_view message, std::uint32_t priority, Severity severity,
                              LogContext) {
    Log(message, priority, severity);
}

void EngineConsoleOutput::Log(std::string_view message, std::uint32_t, Severity severity) {
    switch (severity) {
    case Severity::Error:
        Engine::Debug::LogError(message);
        break;
    case Severity::Warning:
        Engine::Debug::LogWarning(message);
        break;
    case Severity::Info:
        Engine::Debug::Log(message);
        break;
    default:
        break;
    }
}

} // namespace Vantrel::FilteredLogger
