/*
 * Connects a container to its provider and serializer and forwards provider operations.
 * SetupProvider has to succeed before the other calls do useful work: until then the forwarding
 * methods answer through the callback at once or, for Deinitialize, do nothing. After setup the
 * caller's callback is passed on to the provider. Serialization takes a separate path through the
 * container's own serializer, and text reported as unreadable is logged and copied to the
 * preference store.
 */
#include "framework/data/containers/DataContainer.h"

#include "engine/io/PreferenceStore.h"
#include "framework/data/DataErrorCodes.h"
#include "framework/kernel/ArgumentNullException.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/utility/ReflectionUtility.h"

#include <stdexcept>

namespace Vantrel::Data {

namespace {

using Utility::ReflectionUtility;

// Raised by both SetupProvider overloads when a configured type name yields no instance.
class TypeLoadException : public Exception {
public:
    using Exception::Exception;
};

} // namespace

void DataContainer::SetupProvider(const std::string& uniqueDataIdentifier,
                                  const std::string& profileIdentifier,
                                  const Configuration::DataContainerDefinition* dataContainerDefinition) {
    // The return after Throw keeps a null definition from being dereferenced should Throw come
    // back.
    if (!dataContainerDefinition) {
        Exceptions::Throw(ArgumentNullException("dataContainerDefinition"));
        return;
    }
    // The definition is copied before the provider is created, so ContainerDefinition() gives it
    // even when a later step fails.
    _containerDefinition = *dataContainerDefinition;
    _hasDefinition = true;
    std::shared_ptr<IDataProvider> provider =
        ReflectionUtility::CreateInstance<IDataProvider>(dataContainerDefinition->providerTypeName);
    if (!provider) {
        Exceptions::Throw(
            TypeLoadException("Could not load provider type '" + dataContainerDefinition->providerTypeName +
                              "'. Check configuration of Data Containers in Data Config to fix the issue."));
        return;
    }
    provider->SetDataIdentifier(uniqueDataIdentifier);
    // Without profile support the identifier is empty for any profile, and BackupKey then adds no
    // profile prefix.
    provider->SetProfileIdentifier(dataContainerDefinition->enableProfileSupport ? profileIdentifier
                                                                                 : std::string());
    SetupProvider(std::move(provider), dataContainerDefinition->formatterTypeName,
                  dataContainerDefinition->dataSerializerTypeName);
}

bool DataContainer::SetupProvider(std::shared_ptr<IDataProvider> providerInstance,
                                  const std::string& formatterTypeName,
                                  const std::string& dataSerializerTypeName) {
    if (formatterTypeName.empty()) {
        Exceptions::Throw(ArgumentNullException("formatterTypeName"));
        return false;
    }
    // The new serializer stays local until the checks have passed, so a setup refused here leaves
    // the previous provider and serializer in place.
    std::shared_ptr<Serialization::IDataSerializer> serializer =
        ReflectionUtility::CreateInstance<Serialization::IDataSerializer>(dataSerializerTypeName);
    if (!serializer) {
        Exceptions::Throw(
            TypeLoadException("Could not load data serializer type '" + dataSerializerTypeName +
                              "'. Check configuration of Data Containers in Data Config to fix the issue."));
        return false;
    }
    if (!providerInstance) return false;
    _dataSerializer = std::move(serializer);
    _provider = std::move(providerInstance);
    // The provider takes its format from the serializer instance, not from the definition's older
    // serializationFormat field.
    _provider->SetSerializationFormat(_dataSerializer->SerializationFormat());
    _provider->SetFormatterObject(ReflectionUtility::CreateInstance<IFormatter>(formatterTypeName));
    return true;
}

void DataContainer::Initialize(bool readOnly, DataResultCallback callback) {
    if (!_provider)
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::InitializationFailed,
                                                             "The container has no provider."));
    _provider->Initialize(readOnly, std::move(callback));
}

void DataContainer::Deinitialize() {
    if (_provider) _provider->Deinitialize();
}

void DataContainer::CanSave(DataResultCallback callback) {
    if (!_provider)
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData,
                                                             "The container has no provider."));
    _provider->CanSave(std::move(callback));
}

void DataContainer::IsProfileEmpty(const std::string& profileIdentifier,
                                   std::function<void(bool, bool)> callback) {
    if (!_provider) {
        if (callback) callback(false, true);
        return;
    }
    _provider->IsProfileEmpty(profileIdentifier, std::move(callback));
}

void DataContainer::ClearProfileData(const std::string& profileIdentifier, DataResultCallback callback) {
    if (!_provider)
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData,
                                                             "The container has no provider."));
    _provider->DeleteProfileData(profileIdentifier, std::move(callback));
}

void DataContainer::DeleteAll(DataResultCallback callback) {
    if (!_provider)
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData,
                                                             "The container has no provider."));
    _provider->DeleteAll(std::move(callback));
}

// Picks one of two routes. The threaded one needs the container's setting, an unforced call and a
// serializer that implements IDataThreadedSerializer; otherwise the work runs synchronously before
// this method returns. A missing callback throws directly instead of going through
// Exceptions::Throw, while a missing serializer or a serialization error arrives as
// callback(false, error text).
void DataContainer::TrySerialize(const void* objectToSerialize, const Engine::TypeInfo& type,
                                 bool forceSynchronousSerialization, SerializedCallback callback) {
    if (!callback) throw ArgumentNullException("callback");
    if (!_dataSerializer) return callback(false, "The container has no serializer.");
    if (_serializeOnThread && !forceSynchronousSerialization) {
        if (auto* threaded = dynamic_cast<Serialization::IDataThreadedSerializer*>(_dataSerializer.get())) {
            try {
                // The lambda holds its own copy of callback because it may run after this method
                // has returned. A missing text marks failure; an empty but present text is still a
                // success.
                threaded->SerializeOnThread(
                    objectToSerialize, type,
                    [callback](std::optional<std::string> text, const std::string& error) {
                        if (text) return callback(true, *text);
                        callback(false, error);
                    });
            } catch (const std::exception& exception) {
                callback(false, exception.what());
            }
            return;
        }
        // Reached only when threading was wanted but the serializer lacks it; after the warning
        // the work goes on synchronously. An unregistered serializer is named by its typeid.
        const Engine::TypeInfo* serializerType =
            Engine::TypeRegistry::Instance().Get(typeid(*_dataSerializer));
        Log::WarningFormat("Serialization on thread is not supported by '{0}' serializer.",
                           serializerType ? serializerType->FullName()
                                          : std::string(typeid(*_dataSerializer).name()));
    }
    std::string text;
    try {
        text = _dataSerializer->Serialize(objectToSerialize, type);
    } catch (const std::exception& exception) {
        return callback(false, exception.what());
    }
    // Called outside the try block, so an exception from the callback itself is not mistaken for a
    // serialization error and does not call it twice.
    callback(true, text);
}

// For class name Sample, data identifier 0 and profile p1 the key is
// p1#dataContainerBackup_Sample_0; with no provider it is dataContainerBackup_Sample.
std::string DataContainer::BackupKey() const {
    std::string key = "dataContainerBackup_" + ClassName();
    if (_provider && !_provider->DataIdentifier().empty()) key += "_" + _provider->DataIdentifier();
    if (_provider && !_provider->ProfileIdentifier().empty())
        key = _provider->ProfileIdentifier() + "#" + key;
    return key;
}

// The error is logged first, so it is on record even when the backup cannot be written. The key
// depends only on the class name and the two identifiers, so a later unreadable text with the same
// ones replaces the earlier backup.
void DataContainer::SignalSerializationError(const std::exception& exception,
                                             const std::string& serializedData) {
    Log::Error(exception.what());
    // The unreadable text stays in the store itself, beside the data it copies, never in a loose file.
    const std::string key = BackupKey();
    auto& store = Engine::PreferenceStore::Default();
    store.SetString(key, serializedData);
    if (!store.Save()) {
        Log::Error("Unable to save the backup of unreadable data in '" + key + "'.");
        return;
    }
    Log::ErrorFormat("Saved unreadable data backup in store entry '{0}'", key);
}

} // namespace Vantrel::Data
