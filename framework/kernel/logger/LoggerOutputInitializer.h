#pragma once

#include "framework/kernel/logger/ILoggerOutputConfigLoader.h"

#include <memory>
#include <vector>

namespace Vantrel::FilteredLogger {

class Logger;

// Finds the program's output-configuration loaders and loads their configurations into a logger.
// Loaders are found through a registry of factories: the built-in loader comes first, then those
// registered, in registration order. A loader must be registered before the logger is first used.
class LoggerOutputInitializer {
public:
    using LoaderFactory = std::unique_ptr<ILoggerOutputConfigLoader> (*)();

    explicit LoggerOutputInitializer(Logger& logger);
    ~LoggerOutputInitializer();

    // Creates every loader, subscribes the logger to its changes and adds what it loads.
    void Load();

    const std::vector<std::unique_ptr<ILoggerOutputConfigLoader>>& Loaders() const { return _loaders; }

    // Makes a loader class known to loggers created from now on.
    static void RegisterLoader(LoaderFactory factory);
    static void UnregisterLoader(LoaderFactory factory);

private:
    static std::vector<LoaderFactory>& Factories();

    std::vector<std::unique_ptr<ILoggerOutputConfigLoader>> _loaders;
    Logger& _logger;
};

} // namespace Vantrel::FilteredLogger
