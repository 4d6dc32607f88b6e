#pragma once

#include "framework/kernel/logger/CategoryConfig.h"

#include <string>
#include <vector>

namespace Vantrel::FilteredLoggerConfigurator {

// A named list of category filters. The two flags only lock the group in the editing tool.
class CategoryGroup {
public:
    bool disableNameChanges = false;
    bool disableCategoriesChanges = false;
    std::string name = "New Group";
    std::vector<FilteredLogger::CategoryConfig> categories;

    CategoryGroup() = default;
    explicit CategoryGroup(std::string name) : disableNameChanges(true), name(std::move(name)) {}
    CategoryGroup(std::string name, bool disableCategoriesChanges)
        : disableNameChanges(true), disableCategoriesChanges(disableCategoriesChanges),
          name(std::move(name)) {}
};

} // namespace Vantrel::FilteredLoggerConfigurator
