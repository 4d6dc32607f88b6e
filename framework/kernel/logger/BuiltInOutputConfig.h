#pragma once

#include "framework/kernel/logger/EngineConsoleOutput.h"
#include "framework/kernel/logger/ILoggerOutputConfig.h"

namespace Vantrel::FilteredLogger {

// The configuration the logger always has: every severity to the engine console, no categories.
class BuiltInOutputConfig : public ILoggerOutputConfig {
public:
    Severity typeFilter = DefaultSeverityFilter;

    const std::vector<CategoryConfig>* Categories() override { return nullptr; }
    Severity TypeFilter() const override { return typeFilter; }
    LoggerOutputType OutputProviderType() const override { return _outputProviderType; }
    void SetOutputProviderType(LoggerOutputType type) { _outputProviderType = type; }
    bool DisableBuiltInOutput() const override { return false; }

private:
    LoggerOutputType _outputProviderType = LoggerOutputType::Of<EngineConsoleOutput>();
};

} // namespace Vantrel::FilteredLogger
