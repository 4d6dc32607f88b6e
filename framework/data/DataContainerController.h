#pragma once

#include "framework/data/DataContainerConflictEvents.h"
#include "framework/data/IDataContainerController.h"
#include "framework/data/Properties.h"
#include "framework/data/configuration/DataContainerConfiguration.h"
#include "framework/data/containers/DataContainer.h"

#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vantrel::Data {

// Stands between one configured container and the shared property registry: creates and initializes
// the container, loads its stored data into the registry (falling back to earlier storage definitions),
// saves and deletes the registry's properties of the container, and marks the container corrupted when
// its data cannot be read. Relays the container's conflict events with its key added.
class DataContainerController : public DataContainerConflictEvents, public IDataContainerController {
public:
    DataContainerController(const Configuration::DataContainerConfiguration& dataContainerConfiguration,
                            std::optional<std::string> profileIdentifier, Properties& properties);
    ~DataContainerController() override;
    DataContainerController(const DataContainerController&) = delete;
    DataContainerController& operator=(const DataContainerController&) = delete;

    ::Engine::Event<DataContainerController&> WillInitialize;
    ::Engine::Event<DataContainerController&> InitializationSucceeded;
    ::Engine::Event<DataContainerController&> InitializationFailed;
    ::Engine::Event<const std::string&> DataFormatError;

    const std::string& Key() const override { return dataContainerConfiguration.key; }
    const Configuration::DataContainerConfiguration& Configuration() const {
        return dataContainerConfiguration;
    }
    // A remote configuration change of the container's saving mode.
    void SetSavingMode(Configuration::SavingMode mode) { dataContainerConfiguration.savingMode = mode; }
    const std::optional<std::string>& ProfileIdentifier() const { return profileIdentifier; }
    std::shared_ptr<IDataProvider> DataProvider() const {
        return dataContainer ? dataContainer->Provider() : nullptr;
    }
    bool IsDataCorrupted() const { return isDataCorrupted; }
    bool IsInitialized() const;
    bool IsInitializing() const { return isInitializing; }
    void SetIsInitializing(bool value) { isInitializing = value; }
    bool IsFallbackProvider() const { return isFallbackProvider; }
    void SetIsFallbackProvider(bool value) { isFallbackProvider = value; }

    void Initialize(DataResultCallback callback);
    void Deinitialize();
    void IsProfileEmpty(const std::string& profileIdentifier,
                        std::function<void(bool success, bool isEmpty)> callback);
    void ClearProfileData(const std::string& profileIdentifier, DataResultCallback callback);
    void CanSave(DataResultCallback callback);
    void SaveAllProperties(bool isImmediate, DataResultCallback callback);
    void SaveProperties(const std::vector<std::shared_ptr<PropertyData>>& propertiesData,
                        bool forceSynchronousSerialization, DataResultCallback callback);
    void SaveProperty(const std::shared_ptr<PropertyData>& propertyData, bool isImmediate,
                      PropertyResultCallback callback);
    void SaveProperty(const std::string& propertyKey, KeyedDataResultCallback callback) override;
    using IDataContainerController::GetProperty;
    void DeleteAllProperties(DataResultCallback callback);
    void SetPropertiesToDelete(const std::vector<std::shared_ptr<PropertyData>>& properties);
    void ResetPropertiesToDelete(const std::vector<std::shared_ptr<PropertyData>>& properties);
    // The live properties whose current container is this one.
    PropertiesData GetContainerProperties() const;

protected:
    Properties& PropertyRegistry() override { return properties; }

private:
    std::shared_ptr<DataContainer>
    CreateContainer(const Configuration::DataContainerDefinition* definition) const;
    void CreateDataContainer();
    void LoadProperties(const DataResult& initializationResult, DataResultCallback callback);
    bool TryMigrate(PropertiesData& loaded);
    void FinishInitialization(const DataResult& result, DataResultCallback callback);
    // True when a stored value was brought up to date by its converters.
    bool SetProperties(const PropertiesData& properties);
    bool SetProperty(const std::string& key, const std::shared_ptr<PropertyData>& propertyData);
    // Runs the converters the data has not passed yet; false, with the data unchanged, when one fails.
    bool UpdatePropertyFormat(PropertyData& propertyData, const Configuration::PropertyDefinition& definition);
    void FinishLoading(const DataResult& result, DataResultCallback callback);
    void MarkCorrupted(const std::string& message);
    // The refusal text of a save, or none when saving is possible now.
    std::optional<std::string> CheckSave() const;
    void OnDataUpdated();
    void OnPropertyDataUpdated(const std::string& key);
    void OnProviderWillCheckDataConflict();
    void OnProviderDataConflictChecked();
    void OnProviderDataConflict(const ConflictingProvidersMap& providers, ConflictAction useCurrent,
                                ConflictAction useAlternative, ConflictAction failed);
    void OnProviderDataConflictResolutionFinished(bool requiresCoreRestart, const std::string& error);
    void AttachProviderConflictEvents();
    void DetachProviderConflictEvents();
    void AttachDataEvents();
    void DetachDataEvents();

    std::shared_ptr<DataContainer> dataContainer;
    Properties& properties;
    std::vector<std::shared_ptr<PropertyData>> propertiesQueuedForDelete;
    Configuration::DataContainerConfiguration dataContainerConfiguration;
    std::optional<std::string> profileIdentifier;
    bool isSettingProperties = false;
    bool isDataCorrupted = false;
    bool isLoadingProperties = false;
    bool isInitializing = false;
    bool isFallbackProvider = false;
    bool dataEventsAttached = false;
    std::function<void(bool)> currentSerializationErrorResponse;
    // Guards callbacks that may arrive after the controller is gone.
    std::shared_ptr<DataContainerController*> alive;
};

} // namespace Vantrel::Data
