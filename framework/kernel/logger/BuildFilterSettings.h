#pragma once

#include "framework/kernel/logger/LoggerOutputType.h"
#include "framework/kernel/logger/Severity.h"

#include <string>

namespace Vantrel::FilteredLoggerConfigurator {

// The logger settings of one build type: the output class, the severities that pass and whether
// categories are generated from the calling methods.
class BuildFilterSettings {
public:
    static constexpr const char* EngineConsoleOutputTypeName =
        "Vantrel.FilteredLogger.Output.EngineConsoleOutput";

    std::string outputType = EngineConsoleOutputTypeName;
    FilteredLogger::Severity typeFilter = FilteredLogger::DefaultSeverityFilter;
    bool autogenerateCategories = true;

    BuildFilterSettings() = default;
    BuildFilterSettings(FilteredLogger::Severity customFilter, bool autogenerateCategories)
        : typeFilter(customFilter), autogenerateCategories(autogenerateCategories) {}

    // The output class `outputType` names (former names included); invalid when it names no
    // registered, creatable output.
    FilteredLogger::LoggerOutputType OutputProviderType() const;
    // Stores the class's full name.
    void SetOutputProviderType(const Engine::TypeInfo& type);
};

} // namespace Vantrel::FilteredLoggerConfigurator
