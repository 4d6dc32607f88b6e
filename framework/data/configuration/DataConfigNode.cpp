/*
 * Supplies the starting values of the data section, checks its container keys, upgrades older
 * nodes and registers the configuration types for reflection. The constructor builds one local and
 * one internal container and takes the default keys from the local one. UpgradeVersion rewrites
 * type names inside the definition histories in place and is gated by version, so a node already
 * at CurrentVersion is left untouched. Validate looks at container keys before handing over to the
 * base class.
 */
#include "framework/data/configuration/DataConfigNode.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/utility/ReflectionUtility.h"

#include <algorithm>

namespace Vantrel::Data::Configuration {

// The single history entry makes this definition the current one, since
// CurrentDataContainerDefinition takes the last element and gives null for an empty history.
DataContainerConfiguration DataConfigNode::DefaultLocalContainer() {
    DataContainerConfiguration local;
    local.key = "Local";
    local.uniqueDataIdentifier = "0";
    local.savingMode = SavingMode::Minimal;
    local.serializeOnThread = true;
    DataContainerDefinition definition;
    definition.providerTypeName = DataContainerDefinition::PrefsProviderTypeName;
    definition.formatterTypeName = DataContainerDefinition::StringFormatterTypeName;
    definition.dataSerializerTypeName = DataContainerDefinition::BinarySerializerTypeName;
    definition.serializationFormat = SerializationFormat::Binary;
    definition.enableProfileSupport = true;
    local.dataContainerDefinitionHistory.push_back(std::move(definition));
    return local;
}

// Unlike the local default, this container is saved only on request, serializes synchronously and
// has profile support off, so its provider is given an empty profile identifier whichever profile
// is active.
DataContainerConfiguration DataConfigNode::DefaultInternalContainer() {
    DataContainerConfiguration internal;
    internal.key = "Internal";
    internal.uniqueDataIdentifier = "-1";
    internal.savingMode = SavingMode::ManualOnly;
    internal.serializeOnThread = false;
    DataContainerDefinition definition;
    definition.providerTypeName = DataContainerDefinition::PrefsProviderTypeName;
    definition.formatterTypeName = DataContainerDefinition::DictionaryFormatterTypeName;
    definition.dataSerializerTypeName = DataContainerDefinition::JsonSerializerTypeName;
    definition.serializationFormat = SerializationFormat::Binary;
    definition.enableProfileSupport = false;
    internal.dataContainerDefinitionHistory.push_back(std::move(definition));
    return internal;
}

DataConfigNode::DataConfigNode()
    : dataContainers{DefaultLocalContainer()}, internalDataContainer(DefaultInternalContainer()) {
    // The default keys come from the default list, not from one the configuration supplies later.
    if (!dataContainers.empty()) {
        // With the default list both keys become "Local"; defaultCloudDataContainerKey stays
        // empty.
        defaultDataContainerKey = dataContainers.front().key;
        defaultLocalDataContainerKey = dataContainers.front().key;
    }
}

// Only dataContainers takes part in the comparison; the internal and generated containers are not
// looked at. Keys are compared exactly, so case matters, and two empty keys count as a duplicate.
bool DataConfigNode::Validate() {
    std::vector<std::string> seen;
    std::vector<std::string> duplicated;
    for (const DataContainerConfiguration& container : dataContainers) {
        // Keys Local, Cloud, Local, Local leave Local and Cloud in seen and Local once in
        // duplicated, so a key used three times is reported a single time.
        if (std::find(seen.begin(), seen.end(), container.key) == seen.end()) {
            seen.push_back(container.key);
        } else if (std::find(duplicated.begin(), duplicated.end(), container.key) == duplicated.end()) {
            duplicated.push_back(container.key);
        }
    }
    if (!duplicated.empty()) {
        std::string keys;
        for (const std::string& key : duplicated)
            keys += (keys.empty() ? "" : ", ") + key;
        Log::Error(
            "DataConfigNode: Data Container keys must be unique. Found duplicated Data Container keys: " +
            keys);
        return false;
    }
    return ConfigNode::Validate();
}

// A node at version 0 or below goes through both steps, one at version 1 through the serializer
// step only. True means the version was raised, even if no type name had to change.
bool DataConfigNode::UpgradeVersion() {
    if (version >= CurrentVersion) return false;

    // These pointers refer to the node's own members, so edits land in the node; dataContainers
    // must not grow or shrink while they are in use, as that could leave them dangling.
    std::vector<DataContainerConfiguration*> containers{&internalDataContainer};
    for (DataContainerConfiguration& container : dataContainers)
        containers.push_back(&container);

    if (version <= 0) {
        for (DataContainerConfiguration* container : containers) {
            for (DataContainerDefinition& definition : container->dataContainerDefinitionHistory) {
                // A name that resolves directly is kept. Otherwise a former name is replaced by
                // the full name of the type it leads to, and a name that leads nowhere stays as it
                // was.
                if (::Vantrel::Utility::ReflectionUtility::GetType(definition.providerTypeName)) continue;
                if (const Engine::TypeInfo* type =
                        ::Vantrel::Utility::ReflectionUtility::GetTypeIncludingFormerNames(
                            definition.providerTypeName))
                    definition.providerTypeName = type->FullName();
            }
        }
    }
    // Each entry of a history is visited, not just the current one at its end.
    for (DataContainerConfiguration* container : containers) {
        for (DataContainerDefinition& definition : container->dataContainerDefinitionHistory) {
            Log::InfoFormat("Changing serialization format for Data Container '{0}'", container->key);
            // The format decides and overwrites whatever serializer name was there: a Json entry
            // still carrying the default binary serializer name ends up with the JSON one. Another
            // format value would leave the name alone.
            if (definition.serializationFormat == SerializationFormat::Binary) {
                definition.dataSerializerTypeName = DataContainerDefinition::BinarySerializerTypeName;
                Log::InfoFormat("Found current format to be Binary. Changing serializer type to '{0}'",
                                definition.dataSerializerTypeName);
            } else if (definition.serializationFormat == SerializationFormat::Json) {
                definition.dataSerializerTypeName = DataContainerDefinition::JsonSerializerTypeName;
                Log::InfoFormat("Found current format to be JSON. Changing serializer type to '{0}'",
                                definition.dataSerializerTypeName);
            }
        }
    }
    // Raising the version makes a second call return false at the top.
    version = CurrentVersion;
    return true;
}

ENGINE_REFLECT_ENUM(SavingMode, "Vantrel.Data.Configuration.SavingMode", VALUE(Minimal), VALUE(Aggresive),
                    VALUE(ManualOnly));
// serializationFormat stays registered beside dataSerializerTypeName because UpgradeVersion
// derives the second from the first.
ENGINE_REFLECT(DataContainerDefinition, "Vantrel.Data.Configuration.DataContainerDefinition",
               FIELD(providerTypeName), FIELD(formatterTypeName), FIELD(serializationFormat),
               FIELD(dataSerializerTypeName), FIELD(enableProfileSupport),
               FIELD(ignoreEmptyPropertiesWhenLoading));
ENGINE_REFLECT(PropertyDefinition, "Vantrel.Data.Configuration.PropertyDefinition", FIELD(key),
               FIELD(converters));
ENGINE_REFLECT_BASES(GeneratedPropertyDefinition, "Vantrel.Data.Configuration.GeneratedPropertyDefinition",
                     BASES(PropertyDefinition));
ENGINE_REFLECT(GeneratedPropertiesDefinition, "Vantrel.Data.Configuration.GeneratedPropertiesDefinition",
               FIELD(generatorId), FIELD(propertiesDefinitions));
ENGINE_REFLECT(ProfileDefinition, "Vantrel.Data.Configuration.ProfileDefinition", FIELD(key),
               FIELD(uniqueIdentifier));
ENGINE_REFLECT(FormerTypeNameDefinition, "Vantrel.Data.Configuration.FormerTypeNameDefinition",
               FIELD(typeName), FIELD(formerTypeName));
ENGINE_REFLECT(DataContainerConfiguration, "Vantrel.Data.Configuration.DataContainerConfiguration",
               FIELD(key), FIELD(initializeAutomatically), FIELD(uniqueDataIdentifier), FIELD(savingMode),
               FIELD(enableSaveBatching), FIELD(saveBatchingDuration), FIELD(serializeOnThread),
               FIELD(initializeConflictingContainers), FIELD(propertiesDefinitions),
               FIELD(generatedPropertiesDefinitions), FIELD(dataContainerDefinitionHistory));
ENGINE_REFLECT_BASES(GeneratedDataContainerConfiguration,
                     "Vantrel.Data.Configuration.GeneratedDataContainerConfiguration",
                     BASES(DataContainerConfiguration), FIELD(generatorId));
ENGINE_REFLECT_BASES(DataConfigNode, "Vantrel.Data.Configuration.DataConfigNode",
                     BASES(::Vantrel::Config::ConfigNode, ::Vantrel::Config::IVersionedConfigNode),
                     FIELD(version), FIELD(allowClear), FIELD(defaultDataContainerKey),
                     FIELD(defaultLocalDataContainerKey), FIELD(defaultCloudDataContainerKey),
                     FIELD(dataContainers), FIELD(generatedDataContainers), FIELD(internalDataContainer),
                     FIELD(reinitializeCoreOnProfileSwitch), FIELD(profiles),
                     FIELD(saveAllDataOnDeinitialization), FIELD(formerTypeNameDefinitions),
                     FIELD(saveRequestBatcherTypeName));

} // namespace Vantrel::Data::Configuration
