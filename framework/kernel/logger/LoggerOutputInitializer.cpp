/*
 * Keeps the process-wide list of loader factories and, for one logger, creates the loaders,
 * subscribes to their changes and adds their configurations.
 */
#include "framework/kernel/logger/LoggerOutputInitializer.h"

#include "framework/kernel/logger/BuiltInOutputConfigLoader.h"
#include "framework/kernel/logger/Logger.h"

#include <algorithm>

namespace Vantrel::FilteredLogger {

LoggerOutputInitializer::LoggerOutputInitializer(Logger& logger) : _logger(logger) {}

LoggerOutputInitializer::~LoggerOutputInitializer() = default;

std::vector<LoggerOutputInitializer::LoaderFactory>& LoggerOutputInitializer::Factories() {
    // The built-in loader comes first, so its configuration is in place when later ones raise
    // warnings. The static is built on first use, so registration does not depend on
    // initialization order.
    static std::vector<LoaderFactory> factories{[] {
        return std::unique_ptr<ILoggerOutputConfigLoader>(std::make_unique<BuiltInOutputConfigLoader>());
    }};
    return factories;
}

void LoggerOutputInitializer::RegisterLoader(LoaderFactory factory) {
    if (factory == nullptr) return;
    std::vector<LoaderFactory>& factories = Factories();
    // Equal function pointers count as one, so repeated registration does not load a configuration
    // twice.
    if (std::find(factories.begin(), factories.end(), factory) == factories.end()) factories.push_back(factory);
}

void LoggerOutputInitializer::UnregisterLoader(LoaderFactory factory) {
    std::erase(Factories(), factory);
}

void LoggerOutputInitializer::Load() {
    for (LoaderFactory factory : Factories()) {
        if (auto loader = factory()) _loaders.push_back(std::move(loader));
    }
    if (_loaders.empty()) {
        _logger._autogenerateCategories = true;
        return;
    }
    bool autogenerate = false;
    Logger* logger = &_logger;
    for (const auto& loader : _loaders) {
        loader->LoggerOutputConfigChangedFrom() +=
            Engine::Delegate<void(ILoggerOutputConfig*, ILoggerOutputConfig*)>(
                [logger](ILoggerOutputConfig* newConfig, ILoggerOutputConfig* oldConfig) {
                    logger->OnLoaderConfigChanged(newConfig, oldConfig);
                });
        // AutogenerateCategories is asked after Load, because a loader may answer from what it has
        // just loaded. A loader without a configuration has no say.
        if (ILoggerOutputConfig* config = loader->Load()) {
            _logger.AddConfig(config);
            autogenerate = autogenerate || loader->AutogenerateCategories();
        }
    }
    // Set only after the loop, so warnings logged while a new logger loads are filtered without
    // generated categories.
    _logger._autogenerateCategories = autogenerate;
}

} // namespace Vantrel::FilteredLogger
