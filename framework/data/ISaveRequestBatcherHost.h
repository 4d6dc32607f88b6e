#pragma once

#include "framework/data/DataOperationResult.h"
#include "framework/data/PropertyData.h"
#include "framework/data/configuration/DataContainerConfiguration.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vantrel {
class IEngineHostService;
}

namespace Vantrel::Data {

// What the save-request batcher needs of the data containers and of the save controller: the
// containers' configurations, and the explicit saves that run held requests. Each save reports once.
class ISaveRequestBatcherHost {
public:
    virtual ~ISaveRequestBatcherHost() = default;

    // Every container by key, in the controllers' order.
    virtual std::vector<std::pair<std::string, const Configuration::DataContainerConfiguration*>>
    BatchedContainers() const = 0;
    virtual void SaveContainerExplicit(const std::string& containerKey, bool isImmediate,
                                       KeyedDataResultCallback callback) = 0;
    virtual void SavePropertiesExplicit(const std::vector<std::shared_ptr<PropertyData>>& properties,
                                        bool isImmediate, DataResultCallback callback) = 0;
    // The engine host that runs batch routines; none where batches wait on timers only.
    virtual IEngineHostService* BatcherEngineHost() const { return nullptr; }
};

} // namespace Vantrel::Data
