/*
 * Gives access to the node that the output loader last loaded, and completes its own start and
 * stop at once, having nothing to load or release.
 */
#include "framework/kernel/logger/LoggerConfiguratorService.h"

#include "engine/core/FormerlyKnownAsAttribute.h"
#include "engine/core/Reflect.h"
#include "framework/kernel/logger/LoggerConfiguratorOutputLoader.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"

namespace Vantrel::FilteredLoggerConfigurator {

ENGINE_REFLECT_BASES(
    LoggerConfiguratorService, "Vantrel.FilteredLoggerConfigurator.LoggerConfiguratorService",
    BASES(AsyncCoreService, ILoggerConfiguratorService),
    ATTR(::Engine::FormerlyKnownAsAttribute("FilteredLoggerConfigurator.LoggerConfigurator"),
         ::Engine::FormerlyKnownAsAttribute("FilteredLoggerConfigurator.LoggerConfiguratorService"),
         RequiredServicesAttribute()));

// Null until a loader has loaded a node, since this service does not trigger loading.
FilteredLogger::ILoggerOutputConfig* LoggerConfiguratorService::LoggerOutputConfig() {
    return LoggerConfiguratorOutputLoader::LoggerOutputConfig();
}

void LoggerConfiguratorService::Initialize(std::function<void(bool)> callback) {
    // Success is reported before Initialize returns; an empty callback is skipped, as calling it
    // would throw.
    if (callback) callback(true);
}

void LoggerConfiguratorService::Deinitialize(std::function<void()> callback) {
    if (callback) callback();
}

} // namespace Vantrel::FilteredLoggerConfigurator
