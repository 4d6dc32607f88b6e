#pragma once

#include "engine/core/Event.h"
#include "framework/data/DataOperationResult.h"
#include "framework/data/IDataProvider.h"
#include "framework/data/PropertyData.h"
#include "framework/data/configuration/DataContainerDefinition.h"
#include "framework/data/serialization/IDataSerializer.h"
#include "framework/kernel/logger/Log.h"

#include <any>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Vantrel::Data {

// Takes over the reporting of an unreadable text: calling `signalError(true)` logs it and keeps its
// backup, `signalError(false)` drops it.
using DeserializationExceptionHandler =
    std::function<void(const std::exception& exception, const std::function<void(bool)>& signalError)>;
using SerializedCallback = std::function<void(bool success, const std::string& textOrError)>;
using PropertyResultCallback = std::function<void(const std::shared_ptr<PropertyData>&, const DataResult&)>;

// The read-only view of a container, used to inspect data beside the live containers.
class IReadonlyDataContainer {
public:
    virtual ~IReadonlyDataContainer() = default;
    virtual bool IsInitialized() const = 0;
    // Initializes the provider read-only.
    virtual void InitializeReadOnly(DataResultCallback callback) = 0;
    // The stored value, or `defaultValue` (logged) when the key is not stored.
    template <class M> M GetPropertyValue(const std::string& key, M defaultValue = M());

protected:
    virtual bool TryLoadRecord(const std::string& key, std::shared_ptr<PropertyData>& propertyData) = 0;
};

// Carries the records of one configured container between the data service and its provider, with the
// serializer that turns records into text. The kinds differ in how records are grouped.
class DataContainer : public IReadonlyDataContainer {
public:
    ~DataContainer() override = default;

    bool IsInitialized() const override { return _provider && _provider->IsInitialized(); }
    bool IsAvailable() const { return _provider && _provider->IsAvailable(); }
    const std::shared_ptr<IDataProvider>& Provider() const { return _provider; }
    const std::shared_ptr<Serialization::IDataSerializer>& DataSerializer() const { return _dataSerializer; }
    bool SerializeOnThread() const { return _serializeOnThread; }
    void SetSerializeOnThread(bool value) { _serializeOnThread = value; }
    // The short class name, used in the backup entry's key.
    virtual std::string ClassName() const = 0;

    // Creates the provider the definition names and sets it up; failures go to the exceptions policy.
    void SetupProvider(const std::string& uniqueDataIdentifier, const std::string& profileIdentifier,
                       const Configuration::DataContainerDefinition* dataContainerDefinition);
    // Over a provider instance: creates the serializer and the formatter by type name.
    virtual bool SetupProvider(std::shared_ptr<IDataProvider> providerInstance,
                               const std::string& formatterTypeName,
                               const std::string& dataSerializerTypeName);

    void Initialize(DataResultCallback callback) { Initialize(false, std::move(callback)); }
    void Initialize(bool readOnly, DataResultCallback callback);
    void InitializeReadOnly(DataResultCallback callback) override { Initialize(true, std::move(callback)); }
    void Deinitialize();
    void CanSave(DataResultCallback callback);
    void IsProfileEmpty(const std::string& profileIdentifier, std::function<void(bool, bool)> callback);
    void ClearProfileData(const std::string& profileIdentifier, DataResultCallback callback);

    virtual bool TryLoadAll(PropertiesData& propertiesData,
                            const DeserializationExceptionHandler& handler) = 0;
    virtual bool TryLoad(const std::string& key, std::shared_ptr<PropertyData>& propertyData) = 0;
    virtual void SaveAll(const PropertiesData& propertiesData, bool forceSynchronousSerialization,
                         DataResultCallback callback) = 0;
    virtual void SaveProperties(const PropertiesData& propertiesData, bool forceSynchronousSerialization,
                                DataResultCallback callback) = 0;
    virtual void SaveProperty(const std::shared_ptr<PropertyData>& propertyData,
                              bool forceSynchronousSerialization, PropertyResultCallback callback) = 0;
    virtual void DeleteProperty(const std::string& key, bool forceSynchronousSerialization,
                                DataResultCallback callback) = 0;
    virtual void DeleteProperties(const std::vector<std::string>& keys, bool forceSynchronousSerialization,
                                  DataResultCallback callback) = 0;
    virtual void DeleteAll(DataResultCallback callback);

    // Serializes on a worker when the container does so and the call is not forced to be synchronous;
    // the callback runs on the main thread, exactly once, with the text or with the error.
    void TrySerialize(const void* objectToSerialize, const Engine::TypeInfo& type,
                      bool forceSynchronousSerialization, SerializedCallback callback);
    template <class M>
    bool TryDeserialize(const std::string& serializedData, std::shared_ptr<M>& deserializedObject,
                        const DeserializationExceptionHandler& handler);
    // Logs the error and keeps the unreadable text in the store's backup entry of this container.
    void SignalSerializationError(const std::exception& exception, const std::string& serializedData);
    // The store key of that backup: "dataContainerBackup_" + class name + "_" + data identifier, under
    // the profile's prefix.
    std::string BackupKey() const;

protected:
    bool TryLoadRecord(const std::string& key, std::shared_ptr<PropertyData>& propertyData) override {
        return TryLoad(key, propertyData);
    }
    // A new number for a save that is starting; a save whose snapshot is older than one already
    // pushed is dropped when it finishes.
    std::uint64_t NextSaveTicket() { return ++_lastSaveTicket; }

    const Configuration::DataContainerDefinition* ContainerDefinition() const {
        return _hasDefinition ? &_containerDefinition : nullptr;
    }

private:
    Configuration::DataContainerDefinition _containerDefinition;
    bool _hasDefinition = false;
    std::shared_ptr<IDataProvider> _provider;
    std::shared_ptr<Serialization::IDataSerializer> _dataSerializer;
    bool _serializeOnThread = false;
    std::uint64_t _lastSaveTicket = 0;
};

template <class M>
bool DataContainer::TryDeserialize(const std::string& serializedData, std::shared_ptr<M>& deserializedObject,
                                   const DeserializationExceptionHandler& handler) {
    deserializedObject = nullptr;
    if (serializedData.empty() || !_dataSerializer) return false;
    try {
        deserializedObject = _dataSerializer->template Deserialize<M>(serializedData);
        return deserializedObject != nullptr;
    } catch (const std::exception& exception) {
        if (handler) {
            // The handler may keep the action and run it after this call: it owns copies.
            handler(exception, [this, error = std::runtime_error(exception.what()), serializedData](bool signal) {
                if (signal) SignalSerializationError(error, serializedData);
            });
        } else {
            SignalSerializationError(exception, serializedData);
        }
        return false;
    }
}

template <class M> M IReadonlyDataContainer::GetPropertyValue(const std::string& key, M defaultValue) {
    std::shared_ptr<PropertyData> record;
    if (!TryLoadRecord(key, record) || !record || !record->property) {
        Log::Error("Property not found: " + key);
        return defaultValue;
    }
    return std::any_cast<M>(record->property->ObjectValue());
}

} // namespace Vantrel::Data
