#pragma once

#include "framework/data/configuration/DataConfigNode.h"
#include "framework/data/containers/ConflictingDataContainers.h"
#include "framework/data/containers/DataContainer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vantrel::Data {

// Makes containers of the kind their formatter asks for, and starts containers one after another.
class DataContainerUtility {
public:
    // A string-serialized container for a string formatter (tested first), a dictionary container for a
    // dictionary formatter, else null.
    static std::shared_ptr<DataContainer> CreateDataContainer(const std::string& formatterTypeName);
    // The container configured under `dataContainerKey`, set up over `provider`, not initialized.
    static std::shared_ptr<IReadonlyDataContainer>
    CreateAndSetupDataContainer(const std::string& dataContainerKey, std::shared_ptr<IDataProvider> provider,
                                const Configuration::DataConfigNode& dataConfiguration);
    static std::vector<std::shared_ptr<DataContainer>> SelectUninitializedDataContainers(
        const std::map<std::string, ConflictingDataContainers>& conflictingDataContainers);
    // One after another, each when the previous succeeded; the first failure ends the sequence.
    static void InitializeContainersSequentially(std::vector<std::shared_ptr<DataContainer>> containers,
                                                 bool readOnly, DataResultCallback callback);
    static void InitializeContainersSequentially(std::vector<std::shared_ptr<DataContainer>> containers,
                                                 DataResultCallback callback) {
        InitializeContainersSequentially(std::move(containers), false, std::move(callback));
    }
};

} // namespace Vantrel::Data
