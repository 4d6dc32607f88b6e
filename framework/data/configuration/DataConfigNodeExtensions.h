#pragma once

#include "framework/data/configuration/DataConfigNode.h"

#include <memory>
#include <vector>

namespace Vantrel::Data::Configuration {

using DataContainerList = std::vector<DataContainerConfiguration>;

class DataConfigNodeExtensions {
public:
    // Every container a node defines: the internal one, then dataContainers, then the generated ones.
    // The list of the first node asked about is kept for the process and returned for every later
    // node too; a null node gives a new empty list. Callers copy the list before changing it.
    static std::shared_ptr<const DataContainerList> GetAllDataContainers(const DataConfigNode* node);

    // Forgets the kept list, so that the next call builds it from its node (a restarted data service).
    static void ClearCache();
};

} // namespace Vantrel::Data::Configuration
