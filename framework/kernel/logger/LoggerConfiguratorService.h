#pragma once

#include "framework/kernel/logger/ILoggerConfiguratorService.h"
#include "framework/kernel/services/AsyncCoreService.h"

namespace Vantrel::FilteredLoggerConfigurator {

// Exposes the logger's configured output through the services; the configuration itself is loaded
// when the logger is built, independently of the service start.
class LoggerConfiguratorService final : public AsyncCoreService, public ILoggerConfiguratorService {
public:
    FilteredLogger::ILoggerOutputConfig* LoggerOutputConfig() override;

protected:
    void Initialize(std::function<void(bool)> callback) override;
    void Deinitialize(std::function<void()> callback) override;
};

} // namespace Vantrel::FilteredLoggerConfigurator
