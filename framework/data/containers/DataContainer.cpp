#include "framework/data/containers/DataContainer.h"

#include "framework/data/DataErrorCodes.h"
#include "framework/kernel/Application.h"
#include "framework/kernel/ArgumentNullException.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/files/FileUtility.h"
#include "framework/kernel/utility/ReflectionUtility.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

namespace Vantrel::Data {

namespace {

using Utility::FileUtility;
using Utility::ReflectionUtility;
using Utility::TargetDirectory;

constexpr std::string_view DumpFolder = "DataContainerDump/";

class TypeLoadException : public Exception {
public:
    using Exception::Exception;
};

// Local time as 2024-01-31T13:45:12.
std::string SortableLocalTime() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

} // namespace

void DataContainer::SetupProvider(const std::string& uniqueDataIdentifier,
                                  const std::string& profileIdentifier,
                                  const Configuration::DataContainerDefinition* dataContainerDefinition) {
    if (!dataContainerDefinition) {
        Exceptions::Throw(ArgumentNullException("dataContainerDefinition"));
        return;
    }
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

void DataContainer::TrySerialize(const void* objectToSerialize, const Engine::TypeInfo& type,
                                 bool forceSynchronousSerialization, SerializedCallback callback) {
    if (!callback) throw ArgumentNullException("callback");
    if (!_dataSerializer) return callback(false, "The container has no serializer.");
    if (_serializeOnThread && !forceSynchronousSerialization) {
        if (auto* threaded = dynamic_cast<Serialization::IDataThreadedSerializer*>(_dataSerializer.get())) {
            try {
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
    callback(true, text);
}

void DataContainer::SignalSerializationError(const std::exception& exception,
                                             const std::string& serializedData) {
    Log::Error(exception.what());
    try {
        if (!FileUtility::CreateDirectory(DumpFolder, TargetDirectory::PersistentDataPath))
            throw std::runtime_error("The folder '" + std::string(DumpFolder) + "' cannot be created.");
        // Dumps made within the same second get a number, so none overwrites another.
        const std::string stem = ClassName() + "_" + SortableLocalTime();
        std::string fileName = stem + ".txt";
        for (int copy = 1;
             FileUtility::FileExists(std::string(DumpFolder) + fileName, TargetDirectory::PersistentDataPath);
             ++copy)
            fileName = stem + "_" + std::to_string(copy) + ".txt";
        const std::string relativePath = std::string(DumpFolder) + fileName;
        if (!FileUtility::WriteTextFile(relativePath, serializedData, TargetDirectory::PersistentDataPath))
            throw std::runtime_error("The file '" + relativePath + "' cannot be written.");
        Log::ErrorFormat("Saved invalid data dump at '{0}'",
                         Application::PersistentDataPath() + "/" + relativePath);
    } catch (const std::exception& dumpError) {
        Log::Error(std::string("Unable to save data dump. Exception:\n") + dumpError.what());
    }
}

} // namespace Vantrel::Data
