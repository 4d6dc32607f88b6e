#pragma once

#include "framework/kernel/services/ICoreService.h"

namespace Vantrel::FilteredLoggerConfigurator {

// The logger configurator: applies the configured filters and outputs to the framework's logger.
class ILoggerConfiguratorService : public virtual ICoreService {};

} // namespace Vantrel::FilteredLoggerConfigurator
