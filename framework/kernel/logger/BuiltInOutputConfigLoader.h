#pragma once

#include "framework/kernel/logger/BuiltInOutputConfig.h"
#include "framework/kernel/logger/ILoggerOutputConfigLoader.h"

namespace Vantrel::FilteredLogger {

// Loads the built-in configuration; it never changes, so its change event is never raised.
class BuiltInOutputConfigLoader : public ILoggerOutputConfigLoader {
public:
    Engine::Event<ILoggerOutputConfig*, ILoggerOutputConfig*>& LoggerOutputConfigChangedFrom() override {
        return _changed;
    }
    bool AutogenerateCategories() const override { return _config.Categories() != nullptr; }
    ILoggerOutputConfig* Load() override { return &_config; }

private:
    mutable BuiltInOutputConfig _config;
    Engine::Event<ILoggerOutputConfig*, ILoggerOutputConfig*> _changed;
};

} // namespace Vantrel::FilteredLogger
