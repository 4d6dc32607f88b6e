#pragma once

#include "framework/data/configuration/DataContainerConfiguration.h"
#include "framework/data/configuration/FormerTypeNameDefinition.h"
#include "framework/data/configuration/ProfileDefinition.h"
#include "framework/kernel/config/ConfigNode.h"
#include "framework/kernel/config/IVersionedConfigNode.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Data::Configuration {

// The "data" section: the data containers, how each is stored and saved, and the service-wide switches.
class DataConfigNode : public ::Vantrel::Config::ConfigNode, public ::Vantrel::Config::IVersionedConfigNode {
public:
    static constexpr std::string_view ConfigKey = "data";
    static constexpr int CurrentVersion = 2;

    DataConfigNode();

    int version = CurrentVersion;
    bool allowClear = true;
    std::string defaultDataContainerKey;
    std::string defaultLocalDataContainerKey;
    std::string defaultCloudDataContainerKey;
    std::vector<DataContainerConfiguration> dataContainers;
    std::vector<GeneratedDataContainerConfiguration> generatedDataContainers;
    DataContainerConfiguration internalDataContainer;
    bool reinitializeCoreOnProfileSwitch = true;
    std::optional<std::vector<ProfileDefinition>> profiles;
    bool saveAllDataOnDeinitialization = false;
    std::optional<std::vector<FormerTypeNameDefinition>> formerTypeNameDefinitions;
    std::string saveRequestBatcherTypeName = "TaskSaveRequestBatcher";

    std::string Key() const override { return std::string(ConfigKey); }
    bool SupportsGoogleSheets() const override { return false; }
    // False, with the duplicated keys logged, when two entries of dataContainers share a key.
    bool Validate() override;
    // Brings a node of an older layout to the current one; true when it changed anything.
    bool UpgradeVersion() override;

    // The defaults of a new node.
    static DataContainerConfiguration DefaultLocalContainer();
    static DataContainerConfiguration DefaultInternalContainer();
};

} // namespace Vantrel::Data::Configuration
