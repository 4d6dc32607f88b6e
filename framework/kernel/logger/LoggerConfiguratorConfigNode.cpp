/*
 * Registers the configuration node's fields for reflection and joins its three category sources
 * into the one list that the logger reads.
 */
#include "framework/kernel/logger/LoggerConfiguratorConfigNode.h"

#include "engine/core/Reflect.h"

namespace Vantrel::FilteredLoggerConfigurator {

ENGINE_REFLECT(CategoryGroup, "Vantrel.FilteredLoggerConfigurator.CategoryGroup", FIELD(name),
               FIELD(categories));
// The module name is part of the node's key in the configuration document.
ENGINE_REFLECT_BASES(LoggerConfiguratorConfigNode,
                     "Vantrel.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode",
                     BASES(Config::JsonConfigNode), MODULE("LoggerConfigurator"),
                     FIELD(releaseBuildFilterSettings), FIELD(devBuildFilterSettings),
                     FIELD(editorFilterSettings), FIELD(predefinedCategories), FIELD(customCategories),
                     FIELD(groupedCategories));

const std::vector<FilteredLogger::CategoryConfig>* LoggerConfiguratorConfigNode::Categories() {
    if (!_categories) {
        // The order matters: the logger keeps the first of equal names, so a predefined category
        // wins over a custom one, and a custom one over a grouped one. Later edits to the sources
        // stay unseen until OnContentExternallyUpdated clears the list, which also invalidates the
        // returned pointer.
        std::vector<FilteredLogger::CategoryConfig> all = predefinedCategories.categories;
        all.insert(all.end(), customCategories.begin(), customCategories.end());
        for (const CategoryGroup& group : groupedCategories)
            all.insert(all.end(), group.categories.begin(), group.categories.end());
        _categories = std::move(all);
    }
    return &*_categories;
}

} // namespace Vantrel::FilteredLoggerConfigurator
