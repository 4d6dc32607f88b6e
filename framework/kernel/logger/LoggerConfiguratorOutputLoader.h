#pragma once

#include "engine/core/Delegate.h"
#include "framework/kernel/logger/ILoggerOutputConfigLoader.h"
#include "framework/kernel/logger/LoggerConfiguratorConfigNode.h"

#include <memory>

namespace Vantrel::FilteredLoggerConfigurator {

// Gives the logger its output configuration from the framework configuration document, and tells it
// when a remote update changed that configuration. The loaded node is one for the whole process.
class LoggerConfiguratorOutputLoader : public FilteredLogger::ILoggerOutputConfigLoader {
public:
    LoggerConfiguratorOutputLoader() = default;
    ~LoggerConfiguratorOutputLoader() override;
    LoggerConfiguratorOutputLoader(const LoggerConfiguratorOutputLoader&) = delete;
    LoggerConfiguratorOutputLoader& operator=(const LoggerConfiguratorOutputLoader&) = delete;

    // Makes the loader known to the loggers created from now on; the framework's start-up calls it
    // before the first message. Calling it again changes nothing.
    static void Register();
    static void Unregister();

    // Reads the node from the framework configuration, listening to its remote updates.
    FilteredLogger::ILoggerOutputConfig* Load() override;
    bool AutogenerateCategories() const override;
    ::Engine::Event<FilteredLogger::ILoggerOutputConfig*, FilteredLogger::ILoggerOutputConfig*>&
    LoggerOutputConfigChangedFrom() override {
        return _changed;
    }
    void OnLoggerOutputConfigChangedFrom(FilteredLogger::ILoggerOutputConfig* newConfig,
                                         FilteredLogger::ILoggerOutputConfig* oldConfig) {
        _changed(newConfig, oldConfig);
    }

    // The node last loaded by any loader; null before the first load.
    static LoggerConfiguratorConfigNode* LoggerOutputConfig();

private:
    void StopListening();

    ::Engine::Event<FilteredLogger::ILoggerOutputConfig*, FilteredLogger::ILoggerOutputConfig*> _changed;
    std::shared_ptr<LoggerConfiguratorConfigNode> _listenedNode;
    ::Engine::Delegate<void()> _updatedHandler;
};

} // namespace Vantrel::FilteredLoggerConfigurator
