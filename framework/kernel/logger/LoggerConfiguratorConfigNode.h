#pragma once

#include "framework/kernel/config/JsonConfigNode.h"
#include "framework/kernel/logger/BuildFilterSettings.h"
#include "framework/kernel/logger/CategoryGroup.h"
#include "framework/kernel/logger/ILoggerOutputConfig.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Vantrel::FilteredLoggerConfigurator {

// The logger's output configuration as the framework configuration document holds it. A device
// build reads the release settings; the development and editor settings are carried along.
class LoggerConfiguratorConfigNode : public Config::JsonConfigNode,
                                     public FilteredLogger::ILoggerOutputConfig {
public:
    static constexpr std::string_view DefaultNodeFileName = "Logger Config Node";

    BuildFilterSettings releaseBuildFilterSettings{
        FilteredLogger::Severity::Warning | FilteredLogger::Severity::Error, false};
    BuildFilterSettings devBuildFilterSettings{FilteredLogger::DefaultSeverityFilter, true};
    BuildFilterSettings editorFilterSettings{FilteredLogger::DefaultSeverityFilter, true};
    CategoryGroup predefinedCategories{"Predefined Categories", true};
    std::vector<FilteredLogger::CategoryConfig> customCategories;
    std::vector<CategoryGroup> groupedCategories;

    // The predefined, custom and grouped categories in that order, duplicates kept; built on first
    // request and kept.
    const std::vector<FilteredLogger::CategoryConfig>* Categories() override;
    FilteredLogger::Severity TypeFilter() const override { return releaseBuildFilterSettings.typeFilter; }
    FilteredLogger::LoggerOutputType OutputProviderType() const override {
        return releaseBuildFilterSettings.OutputProviderType();
    }
    bool DisableBuiltInOutput() const override { return true; }
    const BuildFilterSettings& CurrentBuildFilterSettings() const { return releaseBuildFilterSettings; }

    // A remote change may change the category lists: the combined list is built again.
    void OnContentExternallyUpdated() override { _categories.reset(); }

private:
    std::optional<std::vector<FilteredLogger::CategoryConfig>> _categories;
};

// Older name of the node.
class [[deprecated(
    "LoggerOutputConfig is obsolete. Use LoggerConfiguratorConfigNode instead.")]] LoggerOutputConfig
    : public LoggerConfiguratorConfigNode{};

} // namespace Vantrel::FilteredLoggerConfigurator
