#pragma once

#include "framework/data/configuration/DataConfigNode.h"

#include <memory>
#include <vector>

namespace Vantrel::Data::Configuration {

using DataContainerList = std::vector<DataContainerConfiguration>;

class DataConfigNodeExtensions {
public:
    // Every container a node defines: the internal one, then dataContainers, then the generated ones,
    // read from the node on every call (a null node gives an empty list).
    static std::shared_ptr<const DataContainerList> GetAllDataContainers(const DataConfigNode* node);
};

} // namespace Vantrel::Data::Configuration
