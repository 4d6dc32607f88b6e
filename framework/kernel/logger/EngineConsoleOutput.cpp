/*
 * Forwards logger messages to the engine's debug console, mapping each single severity to one
 * console log type; both overloads share one helper and ignore the priority.
 */
#include "framework/kernel/logger/EngineConsoleOutput.h"

#include "engine/core/Debug.h"

namespace Vantrel::FilteredLogger {

namespace {

void Write(std::string_view message, Severity severity, const void* context) {
    switch (severity) {
    case Severity::Error:
        Engine::Debug::LogMessage(Engine::LogType::Error, message, context);
        break;
    case Severity::Warning:
        Engine::Debug::LogMessage(Engine::LogType::Warning, message, context);
        break;
    case Severity::Info:
        Engine::Debug::LogMessage(Engine::LogType::Log, message, context);
        break;
    // None, All and combined masks, such as information plus warning, match no case and write
    // nothing.
    default:
        break;
    }
}

} // namespace

void EngineConsoleOutput::Log(std::string_view message, std::uint32_t, Severity severity,
                              LogContext context) {
    Write(message, severity, context);
}

void EngineConsoleOutput::Log(std::string_view message, std::uint32_t, Severity severity) {
    Write(message, severity, nullptr);
}

} // namespace Vantrel::FilteredLogger
