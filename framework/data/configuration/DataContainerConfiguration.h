#pragma once

#include "framework/data/configuration/DataContainerDefinition.h"
#include "framework/data/configuration/PropertyDefinition.h"
#include "framework/data/configuration/SavingMode.h"

#include <string>
#include <vector>

namespace Vantrel::Data::Configuration {

// One configured data container: how and when it is saved, which properties it owns, and the history
// of its storage definitions (oldest first; the last is the current one).
struct DataContainerConfiguration {
    std::string key;
    bool initializeAutomatically = true;
    std::string uniqueDataIdentifier;
    SavingMode savingMode = SavingMode::Minimal;
    bool enableSaveBatching = false;
    float saveBatchingDuration = 0.0333f; // seconds
    bool serializeOnThread = true;
    bool initializeConflictingContainers = false;
    std::vector<PropertyDefinition> propertiesDefinitions;
    std::vector<GeneratedPropertiesDefinition> generatedPropertiesDefinitions;
    std::vector<DataContainerDefinition> dataContainerDefinitionHistory;

    // The last definition of the history; null when the history is empty.
    const DataContainerDefinition* CurrentDataContainerDefinition() const {
        return dataContainerDefinitionHistory.empty() ? nullptr : &dataContainerDefinitionHistory.back();
    }
};

// A container added by a generator.
struct GeneratedDataContainerConfiguration : DataContainerConfiguration {
    std::string generatorId;
};

// A run-time change of a container's settings.
struct DataContainerConfigurationChange {
    float SaveBatchingDuration = 0.0333f;
};

} // namespace Vantrel::Data::Configuration
