#include "framework/data/configuration/DataConfigNodeExtensions.h"

#include <mutex>

namespace Vantrel::Data::Configuration {

namespace {

std::mutex cacheMutex;
std::shared_ptr<const DataContainerList> cache;

} // namespace

std::shared_ptr<const DataContainerList>
DataConfigNodeExtensions::GetAllDataContainers(const DataConfigNode* node) {
    if (!node) return std::make_shared<const DataContainerList>();
    std::lock_guard lock(cacheMutex);
    if (!cache) {
        auto all = std::make_shared<DataContainerList>();
        all->push_back(node->internalDataContainer);
        all->insert(all->end(), node->dataContainers.begin(), node->dataContainers.end());
        for (const GeneratedDataContainerConfiguration& generated : node->generatedDataContainers)
            all->push_back(generated);
        cache = std::move(all);
    }
    return cache;
}

void DataConfigNodeExtensions::ClearCache() {
    std::lock_guard lock(cacheMutex);
    cache.reset();
}

} // namespace Vantrel::Data::Configuration
