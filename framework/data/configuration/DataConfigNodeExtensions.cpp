/*
 * Collects copies of a node's containers in a fixed order, so later changes to the node do not
 * reach a list already handed out.
 */
#include "framework/data/configuration/DataConfigNodeExtensions.h"

namespace Vantrel::Data::Configuration {

std::shared_ptr<const DataContainerList>
DataConfigNodeExtensions::GetAllDataContainers(const DataConfigNode* node) {
    auto all = std::make_shared<DataContainerList>();
    if (!node) return all;
    all->push_back(node->internalDataContainer);
    all->insert(all->end(), node->dataContainers.begin(), node->dataContainers.end());
    // The copy takes the DataContainerConfiguration part only; generatorId is not carried over.
    for (const GeneratedDataContainerConfiguration& generated : node->generatedDataContainers)
        all->push_back(generated);
    return all;
}

} // namespace Vantrel::Data::Configuration
