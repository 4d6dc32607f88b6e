/*
 * Creates data containers from configuration and initializes groups of them. The formatter type
 * decides the container class; CreateAndSetupDataContainer looks up a configuration by key, builds
 * that class around a provider the caller supplies and hands it back through the read-only
 * interface. For conflicting data, SelectUninitializedDataContainers yields a list that fits
 * InitializeContainersSequentially, which starts a container only after the one before it has
 * succeeded.
 */
#include "framework/data/containers/DataContainerUtility.h"

#include "framework/data/IDictionaryContainerFormatter.h"
#include "framework/data/IStringContainerFormatter.h"
#include "framework/data/configuration/DataConfigNodeExtensions.h"
#include "framework/data/containers/DictionaryDataContainer.h"
#include "framework/data/containers/StringSerializedDataContainer.h"
#include "framework/kernel/utility/ReflectionUtility.h"

namespace Vantrel::Data {

// The string formatter is tested first, so a type implementing both interfaces gives a
// StringSerializedDataContainer. Null comes back for an unknown name, which is logged, and for a
// type implementing neither, which is not.
std::shared_ptr<DataContainer>
DataContainerUtility::CreateDataContainer(const std::string& formatterTypeName) {
    const Engine::TypeInfo* type = Utility::ReflectionUtility::GetType(formatterTypeName);
    if (!type) {
        Log::Error("Invalid formatter type.");
        return nullptr;
    }
    if (Engine::TypeOf<IStringContainerFormatter>()->IsAssignableFrom(*type))
        return std::make_shared<StringSerializedDataContainer>();
    if (Engine::TypeOf<IDictionaryContainerFormatter>()->IsAssignableFrom(*type))
        return std::make_shared<DictionaryDataContainer>();
    return nullptr;
}

std::shared_ptr<IReadonlyDataContainer>
DataContainerUtility::CreateAndSetupDataContainer(const std::string& dataContainerKey,
                                                  std::shared_ptr<IDataProvider> provider,
                                                  const Configuration::DataConfigNode& dataConfiguration) {
    const auto all = Configuration::DataConfigNodeExtensions::GetAllDataContainers(&dataConfiguration);
    // Points into the list held by all, which therefore has to outlive the last use of found and
    // definition.
    const Configuration::DataContainerConfiguration* found = nullptr;
    // The first match wins; the internal container leads the list, so it takes precedence over
    // another with the same key.
    for (const auto& container : *all) {
        if (container.key == dataContainerKey) {
            found = &container;
            break;
        }
    }
    if (!found) {
        Log::ErrorFormat("Data Container Config with key '{0}' not found.", dataContainerKey);
        return nullptr;
    }
    // An empty history gives null here and ends in the same error as an unusable formatter.
    const Configuration::DataContainerDefinition* definition = found->CurrentDataContainerDefinition();
    std::shared_ptr<DataContainer> container =
        definition ? CreateDataContainer(definition->formatterTypeName) : nullptr;
    if (!container) {
        Log::Error("Could not create data container from provided config.");
        return nullptr;
    }
    // This overload sets no identifiers, so the provider should arrive with the ones it needs.
    container->SetupProvider(std::move(provider), definition->formatterTypeName,
                             definition->dataSerializerTypeName);
    return container;
}

std::vector<std::shared_ptr<DataContainer>> DataContainerUtility::SelectUninitializedDataContainers(
    const std::map<std::string, ConflictingDataContainers>& conflictingDataContainers) {
    std::vector<std::shared_ptr<DataContainer>> selected;
    // Neither initialized gives the alternative followed by the current one, one initialized gives
    // just the other, both give nothing. A null container counts as uninitialized and is added as
    // null, which InitializeContainersSequentially skips.
    for (const auto& [profile, pair] : conflictingDataContainers) {
        const bool current = pair.CurrentDataContainer && pair.CurrentDataContainer->IsInitialized();
        const bool alternative =
            pair.AlternativeDataContainer && pair.AlternativeDataContainer->IsInitialized();
        if (!alternative) selected.push_back(pair.AlternativeDataContainer);
        if (!current && alternative) selected.push_back(pair.CurrentDataContainer);
        if (!current && !alternative) selected.push_back(pair.CurrentDataContainer);
    }
    return selected;
}

void DataContainerUtility::InitializeContainersSequentially(
    std::vector<std::shared_ptr<DataContainer>> containers, bool readOnly, DataResultCallback callback) {
    // List and step are shared because a container may report back after this method has returned.
    auto list = std::make_shared<std::vector<std::shared_ptr<DataContainer>>>(std::move(containers));
    auto next = std::make_shared<std::function<void(std::size_t)>>();
    *next = [list, next, readOnly, callback](std::size_t index) {
        while (index < list->size() && !(*list)[index])
            ++index;
        if (index >= list->size()) {
            *next = nullptr;
            return Report(callback, DataOperationResult::Success());
        }
        (*list)[index]->Initialize(readOnly, [list, next, index, callback](const DataResult& result) {
            // A null result counts as failure; the containers after this one are then not started.
            if (!result || !result->IsSuccess()) {
                *next = nullptr;
                return Report(callback, result);
            }
            if (*next) (*next)(index + 1);
        });
    };
    (*next)(0);
}

} // namespace Vantrel::Data
