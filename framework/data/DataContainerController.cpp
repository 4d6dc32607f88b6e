/*
 * Connects one configured data container with the property store: it creates the container, loads
 * its data, converts old values and hands them to Properties, and later saves or deletes the
 * properties that belong to its key. Initialization is a chain of callbacks from Initialize
 * through LoadProperties and FinishLoading to FinishInitialization, and the state flags set along
 * it decide whether CheckSave lets a save through. Continuations that need the controller hold a
 * weak reference to it, so they can arrive after its destruction. Provider updates reload values,
 * and provider conflicts are relayed with the container key added.
 */
#include "framework/data/DataContainerController.h"

#include "engine/core/Reflect.h"
#include "framework/data/DataErrorCodes.h"
#include "framework/data/ISmartPropertyConverter.h"
#include "framework/data/containers/DataContainerUtility.h"
#include "framework/kernel/ArgumentNullException.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/utility/ReflectionUtility.h"

#include <algorithm>

namespace Vantrel::Data {

namespace {

// A null result counts as a failure, so callers need no separate check.
bool Succeeded(const DataResult& result) {
    return result && result->IsSuccess();
}

// A property without a current container key belongs to no container, so whole-container saves and
// deletions leave it out.
bool BelongsTo(const PropertyData& data, const std::string& containerKey) {
    auto current = data.CurrentDataContainerKey();
    return current && *current == containerKey;
}

// Called only in builds without NDEBUG, hence the maybe_unused. The pointer form of any_cast needs
// the exact stored type and gives null otherwise: a bool true becomes "True", while a 64-bit
// integer falls through to its type name.
[[maybe_unused]] std::string DescribeValue(const std::shared_ptr<PropertyData>& data) {
    if (!data || !data->property) return {};
    const std::any value = data->property->ObjectValue();
    if (const auto* text = std::any_cast<std::string>(&value)) return *text;
    if (const auto* flag = std::any_cast<bool>(&value)) return *flag ? "True" : "False";
    if (const auto* number = std::any_cast<std::int32_t>(&value)) return std::to_string(*number);
    if (const auto* real = std::any_cast<float>(&value)) return std::to_string(*real);
    if (const auto* real = std::any_cast<double>(&value)) return std::to_string(*real);
    return value.has_value() ? value.type().name() : std::string();
}

} // namespace

// Callbacks take a weak_ptr to alive; once the destructor has reset it, their lock fails and they
// leave the controller alone.
DataContainerController::DataContainerController(
    const Configuration::DataContainerConfiguration& configuration,
    std::optional<std::string> profileIdentifier_, Properties& properties_)
    : properties(properties_), dataContainerConfiguration(configuration),
      profileIdentifier(std::move(profileIdentifier_)),
      alive(std::make_shared<DataContainerController*>(this)) {}

DataContainerController::~DataContainerController() {
    // Dropped first, so that a callback arriving during teardown already finds the controller
    // gone. The event handlers are bound to the raw this and have to be detached explicitly.
    alive.reset();
    DetachDataEvents();
    DetachProviderConflictEvents();
}

bool DataContainerController::IsInitialized() const {
    return dataContainer && dataContainer->IsInitialized() && !isDataCorrupted && !isLoadingProperties;
}

// Serves the configured, the fallback and the historical definitions alike, so it stores nothing
// in the controller. Null covers a missing definition, an empty formatter name, a container that
// could not be made and one left without a provider.
std::shared_ptr<DataContainer>
DataContainerController::CreateContainer(const Configuration::DataContainerDefinition* definition) const {
    if (!definition || definition->formatterTypeName.empty()) return nullptr;
    std::shared_ptr<DataContainer> container =
        DataContainerUtility::CreateDataContainer(definition->formatterTypeName);
    if (!container) return nullptr;
    container->SetupProvider(dataContainerConfiguration.uniqueDataIdentifier, profileIdentifier.value_or(""),
                             definition);
    return container->Provider() ? container : nullptr;
}

void DataContainerController::CreateDataContainer() {
    const Configuration::DataContainerDefinition* definition =
        dataContainerConfiguration.CurrentDataContainerDefinition();
    if (!definition || definition->formatterTypeName.empty()) {
        Log::Error("Invalid formatter type. Check Data Config's Data Storing Config and Storing Config "
                   "History of each "
                   "provider.");
    } else {
        dataContainer = CreateContainer(definition);
    }
    if (!dataContainer || !dataContainer->IsAvailable()) {
        // Works on a copy, so the configuration keeps its values. Fields not overwritten below
        // come from the configured definition, or are defaults if there is none.
        Configuration::DataContainerDefinition fallback =
            definition ? *definition : Configuration::DataContainerDefinition{};
        fallback.providerTypeName = Configuration::DataContainerDefinition::PrefsProviderTypeName;
        fallback.formatterTypeName = Configuration::DataContainerDefinition::StringFormatterTypeName;
        fallback.dataSerializerTypeName = Configuration::DataContainerDefinition::BinarySerializerTypeName;
        fallback.enableProfileSupport = true;
        dataContainer = CreateContainer(&fallback);
        isFallbackProvider = true;
        Log::ErrorFormat(
            "Data provider '{0}' is unavailable. Data dataContainerKey '{1}' will use default data "
            "dataContainerKey",
            definition ? definition->providerTypeName : std::string(), Key());
    }
    // The fallback can fail as well; Initialize checks for the null container and reports the
    // failure.
    if (!dataContainer) return;
    dataContainer->SetSerializeOnThread(dataContainerConfiguration.serializeOnThread);
    // Attached before the container is initialized, so that a conflict check the provider runs
    // during initialization is already relayed.
    AttachProviderConflictEvents();
}

// The outcome arrives through the callback and through InitializationSucceeded or
// InitializationFailed. A call during a running initialization or after a successful one is
// refused through the callback alone, without raising an event.
void DataContainerController::Initialize(DataResultCallback callback) {
    if (isInitializing || IsInitialized()) {
        Report(callback,
               DataOperationResult::Failure(DataErrorCodes::CannotSaveData,
                                            "Data Container is already initialized or initialization is in "
                                            "progress."));
        return;
    }
    Log::InfoFormat("Initialize Data Container Controller for Data Container '{0}'", Key());
    WillInitialize(*this);
    isInitializing = true;
    if (!dataContainer) CreateDataContainer();
    if (!dataContainer) {
        // Cleared before the failure is reported, so that a handler may call Initialize again.
        isInitializing = false;
        FinishInitialization(
            DataOperationResult::Failure(DataErrorCodes::InitializationFailed,
                                         "Data container '" + Key() + "' could not be created."),
            std::move(callback));
        return;
    }
    std::weak_ptr<DataContainerController*> owner = alive;
    dataContainer->Initialize([owner, callback = std::move(callback)](const DataResult& result) {
        // If the controller is gone, the chain ends here and the caller's callback is not called.
        auto self = owner.lock();
        if (!self) return;
        (*self)->isInitializing = false;
        (*self)->LoadProperties(result, callback);
    });
}

// Tries the current layout first, then an earlier one if loading failed or gave nothing, and fails
// only if neither worked. A successful but empty load with nothing to migrate stays a success, so
// a store without data yet initializes normally.
void DataContainerController::LoadProperties(const DataResult& initializationResult,
                                             DataResultCallback callback) {
    if (!Succeeded(initializationResult)) {
        FinishInitialization(initializationResult, std::move(callback));
        return;
    }
    // Makes IsInitialized false and CheckSave refuse, so that a half-loaded state cannot be saved
    // from outside. The saves in this method go to dataContainer directly and are not held up by
    // it.
    isLoadingProperties = true;
    currentSerializationErrorResponse = nullptr;
    PropertiesData loaded;
    bool success = dataContainer->TryLoadAll(
        loaded, [this](const std::exception&, const std::function<void(bool)>& signalError) {
            // Only kept for now: whether the error matters is known after migration has been
            // tried.
            currentSerializationErrorResponse = signalError;
        });
    if (!success || loaded.empty()) {
        PropertiesData migrated;
        if (TryMigrate(migrated)) {
            loaded = std::move(migrated);
            success = true;
            // The data of the earlier layout is kept there; the current layout gets its own copy.
            dataContainer->SaveAll(loaded, true, {});
        }
    }
    DataResult result = DataOperationResult::Success();
    if (success) {
        currentSerializationErrorResponse = nullptr;
        // Converted values are stored in their new format at once, so no later start converts again.
        if (SetProperties(loaded)) dataContainer->SaveAll(GetContainerProperties(), true, {});
    } else {
        if (currentSerializationErrorResponse) {
            // Taken out and cleared before the call, so that code reached from the response does
            // not meet it a second time.
            auto respond = std::move(currentSerializationErrorResponse);
            currentSerializationErrorResponse = nullptr;
            respond(true);
        }
        const std::string message =
            "Unable to load data from container '" + Key() + "'. Marking container as corrupted.";
        MarkCorrupted(message);
        result = DataOperationResult::Failure(DataErrorCodes::InitializationFailed, message);
    }
    // Cleared before FinishLoading, so that listeners told of success already see IsInitialized as
    // true and can save.
    isLoadingProperties = false;
    FinishLoading(success ? initializationResult : result, std::move(callback));
}

// Gives a provider that implements the properties-loaded interface one more step before success is
// announced; if that step fails, its result replaces the earlier one. For a null provider
// dynamic_cast yields null, which leads straight to FinishInitialization.
void DataContainerController::FinishLoading(const DataResult& result, DataResultCallback callback) {
    auto* loadedCallback = dynamic_cast<IDataContainerControllerPropertiesLoadedCallback*>(DataProvider().get());
    if (!Succeeded(result) || !loadedCallback) {
        FinishInitialization(result, std::move(callback));
        return;
    }
    std::weak_ptr<DataContainerController*> owner = alive;
    loadedCallback->OnPropertiesLoaded(
        *this, [owner, result, callback = std::move(callback)](const DataResult& stepResult) {
            auto self = owner.lock();
            if (!self) return;
            (*self)->FinishInitialization(Succeeded(stepResult) ? result : stepResult, callback);
        });
}

// Finds the newest earlier layout that can be read and is not empty; layouts that fail on the way
// are skipped. It only returns the data, and LoadProperties stores it in the current layout.
bool DataContainerController::TryMigrate(PropertiesData& loaded) {
    const auto& history = dataContainerConfiguration.dataContainerDefinitionHistory;
    if (history.size() < 2) return false;
    // With three entries the index starts at 2 and the test lowers it before each pass, so entries
    // 1 and 0 are tried in that order and the last entry is left out. Fewer than two entries leave
    // nothing to try.
    for (std::size_t index = history.size() - 1; index-- > 0;) {
        std::shared_ptr<DataContainer> earlier = CreateContainer(&history[index]);
        if (!earlier) continue;
        // Read right after Initialize returns, so the outcome has to be reported within that call;
        // the callback refers to this local variable.
        bool initialized = false;
        earlier->Initialize(true,
                            [&initialized](const DataResult& result) { initialized = Succeeded(result); });
        PropertiesData data;
        const bool read =
            initialized &&
            earlier->TryLoadAll(
                data, [](const std::exception&, const std::function<void(bool)>& signal) { signal(false); });
        // Its data has moved to the current layout; the earlier container is not used again.
        if (initialized) earlier->Deinitialize();
        if (read && !data.empty()) {
            loaded = std::move(data);
            return true;
        }
    }
    return false;
}

// Data events are attached only on success and before anyone is told, so provider updates are not
// handled until the first load is complete. The event is raised before the callback runs.
void DataContainerController::FinishInitialization(const DataResult& result, DataResultCallback callback) {
    if (Succeeded(result)) {
        AttachDataEvents();
        Log::InfoFormat("Data container controller '{0}' initialization succeeded", Key());
        InitializationSucceeded(*this);
    } else {
        Log::InfoFormat("Data container controller '{0}' initialization failed", Key());
        InitializationFailed(*this);
    }
    Report(callback, result);
}

// The flag is set before DataFormatError is raised, so its handlers already see IsInitialized as
// false and saves refused.
void DataContainerController::MarkCorrupted(const std::string& message) {
    isDataCorrupted = true;
    Log::Error(message);
    DataFormatError(Key());
}

bool DataContainerController::SetProperties(const PropertiesData& loaded) {
    // While this is set, CheckSave and DeleteAllProperties refuse, so code that reacts to a new
    // value cannot save or delete a partly filled container. The returned flag tells
    // LoadProperties whether the data must be written back.
    isSettingProperties = true;
    bool converted = false;
    if (Log::CanDisplayLog(FilteredLogger::Severity::Info)) {
        // Stored values may be private to the player: release builds name the keys only.
        std::string text = "SetProperties in container '" + Key() + "':";
        for (const auto& [key, data] : loaded) {
#ifdef NDEBUG
            text += "\n'" + key + "'";
#else
            text += "\n'" + key + "' : '" + DescribeValue(data) + "'";
#endif
        }
        Log::Info(text);
    }
    for (const auto& [key, data] : loaded)
        if (data && SetProperty(key, data)) converted = true;
    isSettingProperties = false;
    return converted;
}

// The data must not be null. Container keys and format are settled first, because SetPropertyData
// then hands the entry to the store.
bool DataContainerController::SetProperty(const std::string& key, const std::shared_ptr<PropertyData>& data) {
    data->Key = key;
    data->LoadingDataContainerKey = Key();
    const Configuration::PropertyDefinition* definition = nullptr;
    const Configuration::DataContainerConfiguration* configured =
        properties.TryGetPropertyConfig(key, definition);
    // The configuration may assign the property to another container than the one it was stored
    // in: a property loaded from container A but configured for B gets B in both fields.
    if (configured && configured->key != Key()) {
        data->RequestDataContainerKey = configured->key;
        data->LoadingDataContainerKey = configured->key;
        Log::InfoFormat(
            "Changing dataContainerKey for Property '{0}' from '{1}' to '{2}' based on change in config.",
            key, Key(), configured->key);
    }
    bool converted = false;
    if (definition && data->version < definition->converters.size())
        converted = UpdatePropertyFormat(*data, *definition);
    properties.SetPropertyData(data);
    return converted;
}

// The version is the number of converters already applied: with version 1 and three converters,
// those at index 1 and 2 run and the version becomes 3. The steps work on a local value, so if a
// converter cannot be created, the data keeps its old value and version and false is returned.
bool DataContainerController::UpdatePropertyFormat(PropertyData& data,
                                                   const Configuration::PropertyDefinition& definition) {
    std::shared_ptr<ISmartProperty<>> value = data.property;
    for (std::size_t index = data.version; index < definition.converters.size(); ++index) {
        const std::string& typeName = definition.converters[index];
        std::shared_ptr<ISmartPropertyConverter> converter =
            Utility::ReflectionUtility::CreateInstance<ISmartPropertyConverter>(typeName);
        if (!converter) {
            Log::ErrorFormat("Unable to create converter '{0}'. Data of property '{1}' will not be updated",
                             typeName, data.Key);
            return false;
        }
        value = converter->ConvertSmartProperty(value);
    }
    data.SetProperty(std::move(value));
    data.version = static_cast<std::uint32_t>(definition.converters.size());
    return true;
}

// Looks the property up and passes it to the other overload as an immediate save. An unknown key
// is reported through the callback only, not logged.
void DataContainerController::SaveProperty(const std::string& propertyKey, KeyedDataResultCallback callback) {
    std::shared_ptr<PropertyData> data = properties.GetPropertyData(propertyKey);
    if (!data) {
        if (callback) callback(propertyKey, DataOperationResult::Failure(DataErrorCodes::PropertyNotFound));
        return;
    }
    SaveProperty(data, true, [propertyKey, callback](const std::shared_ptr<PropertyData>&, const DataResult& result) {
        if (result && !result->IsSuccess())
            Log::ErrorFormat("Failed to save property. Error: '{0}'. Error Details: '{1}'",
                             result->ErrorCode().value_or(""), result->ErrorDetails().value_or(""));
        if (callback) callback(propertyKey, result);
    });
}

// Does nothing while initialization is running or when IsInitialized is false, which includes a
// corrupted container. Only the data events end here; the conflict events stay attached until the
// destructor.
void DataContainerController::Deinitialize() {
    if (!IsInitialized() || isInitializing) return;
    DetachDataEvents();
    dataContainer->Deinitialize();
}

// Without a definition, profile support or a container the answer comes at once, with true for
// both arguments; otherwise the container answers.
void DataContainerController::IsProfileEmpty(const std::string& profile,
                                             std::function<void(bool, bool)> callback) {
    const auto* definition = dataContainerConfiguration.CurrentDataContainerDefinition();
    if (!definition || !definition->enableProfileSupport || !dataContainer) {
        Log::InfoFormat("Is Profile Empty Profile support disabled for container '{0}'.", Key());
        if (callback) callback(true, true);
        return;
    }
    dataContainer->IsProfileEmpty(profile, std::move(callback));
}

void DataContainerController::ClearProfileData(const std::string& profile, DataResultCallback callback) {
    if (!dataContainer)
        return Report(callback,
                      DataOperationResult::Failure(DataErrorCodes::ContainerNotFound,
                                                   "Data container '" + Key() + "' is not created."));
    dataContainer->ClearProfileData(profile, std::move(callback));
}

void DataContainerController::CanSave(DataResultCallback callback) {
    if (!dataContainer)
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData,
                                                             "Trying to save data container '" + Key() +
                                                                 "' before it is initialized."));
    dataContainer->CanSave(std::move(callback));
}

// Gate for the save methods: returns the reason for a refusal, which callers pass on as error
// details, or nothing if saving may go on. Corruption needs its own test because MarkCorrupted
// changes only the controller's flag, so the container may still call itself initialized.
std::optional<std::string> DataContainerController::CheckSave() const {
    if (isDataCorrupted) {
        std::string text = "Trying to save properties of data container '" + Key() +
                           "'. Saving is not possible after data has been corrupted.";
        Log::Error(text);
        return text;
    }
    if (!dataContainer || isLoadingProperties || !dataContainer->IsInitialized()) {
        std::string text = "Trying to save data container '" + Key() + "' before it is initialized.";
        Log::Warning(text);
        return text;
    }
    if (isSettingProperties) {
        std::string text = "Trying to save properties of data container '" + Key() +
                           "'. Saving is not possible while properties are being set up.";
        Log::Warning(text);
        return text;
    }
    return std::nullopt;
}

// The map is a copy, so callers may remove properties from the store while walking it. Its entries
// are the same PropertyData objects the store holds.
PropertiesData DataContainerController::GetContainerProperties() const {
    PropertiesData result;
    for (const auto& [key, data] : properties.PropertyData())
        if (data && BelongsTo(*data, Key())) result.emplace(key, data);
    return result;
}

// Carries out queued deletions along with the save. With a, b and c in the container and b queued,
// only a and c go to SaveAll; b leaves the store once the save has succeeded. If it fails, b stays
// in both the store and the queue, and the next save tries again.
void DataContainerController::SaveAllProperties(bool isImmediate, DataResultCallback callback) {
    Log::InfoFormat("Saving data container '{0}'", Key());
    if (auto refused = CheckSave())
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData, *refused));
    PropertiesData toSave = GetContainerProperties();
    for (const auto& queued : propertiesQueuedForDelete)
        if (queued) toSave.erase(queued->Key);
    std::weak_ptr<DataContainerController*> owner = alive;
    dataContainer->SaveAll(toSave, isImmediate,
                           [owner, callback = std::move(callback)](const DataResult& result) {
                               auto self = owner.lock();
                               if (self && Succeeded(result) && !(*self)->propertiesQueuedForDelete.empty()) {
                                   // Moved out before the loop, so that code reached from
                                   // RemoveProperty can queue more entries without changing the
                                   // list being walked. The clear that follows gives the
                                   // moved-from vector a definite empty state.
                                   auto queued = std::move((*self)->propertiesQueuedForDelete);
                                   (*self)->propertiesQueuedForDelete.clear();
                                   for (const auto& data : queued)
                                       if (data) (*self)->properties.RemoveProperty(data->Key);
                               }
                               Report(callback, result);
                           });
}

void DataContainerController::SaveProperties(const std::vector<std::shared_ptr<PropertyData>>& propertiesData,
                                             bool forceSynchronousSerialization,
                                             DataResultCallback callback) {
    if (auto refused = CheckSave())
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData, *refused));
    // Null entries are dropped, and if a key occurs twice the last entry wins.
    PropertiesData keyed;
    for (const auto& data : propertiesData)
        if (data) keyed[data->Key] = data;
    dataContainer->SaveProperties(keyed, forceSynchronousSerialization, std::move(callback));
}

void DataContainerController::SaveProperty(const std::shared_ptr<PropertyData>& propertyData,
                                           bool isImmediate, PropertyResultCallback callback) {
    Log::InfoFormat("Saving property '{0}' in data container '{1}'", propertyData->Key, Key());
    if (auto refused = CheckSave()) {
        if (callback)
            callback(propertyData, DataOperationResult::Failure(DataErrorCodes::CannotSaveData, *refused));
        return;
    }
    dataContainer->SaveProperty(propertyData, isImmediate, std::move(callback));
}

// The properties leave the store before the container deletes its data, so they are gone from
// memory even if that deletion fails or there is no container.
void DataContainerController::DeleteAllProperties(DataResultCallback callback) {
    if (isSettingProperties) {
        Log::Warning("Deleting properties is not possible while properties are being set up.");
        // A caller waiting for the outcome learns of the refusal instead of waiting for ever.
        Report(callback, DataOperationResult::Failure(
                             DataErrorCodes::InvalidOperation,
                             "Deleting properties is not possible while properties are being set up."));
        return;
    }
    // Uses the raw this, so the callback below may call it only after owner has been locked.
    auto removeOwn = [this](bool log) {
        for (const auto& [key, data] : GetContainerProperties()) {
            if (log) Log::InfoFormat("Remove property '{0}' of container '{1}'.", key, Key());
            properties.RemoveProperty(key);
        }
    };
    removeOwn(true);
    if (!dataContainer)
        return Report(callback,
                      DataOperationResult::Failure(DataErrorCodes::ContainerNotFound,
                                                   "Data container '" + Key() + "' is not created."));
    std::weak_ptr<DataContainerController*> owner = alive;
    dataContainer->DeleteAll([owner, removeOwn, callback = std::move(callback)](const DataResult& result) {
        // The second pass removes properties that came to belong to the container while the
        // deletion was running.
        if (owner.lock() && Succeeded(result)) removeOwn(false);
        Report(callback, result);
    });
}

void DataContainerController::SetPropertiesToDelete(const std::vector<std::shared_ptr<PropertyData>>& list) {
    propertiesQueuedForDelete.insert(propertiesQueuedForDelete.end(), list.begin(), list.end());
}

// Compares pointers, not keys, and takes out one occurrence for each listed entry; entries that
// are not queued are ignored.
void DataContainerController::ResetPropertiesToDelete(
    const std::vector<std::shared_ptr<PropertyData>>& list) {
    for (const auto& data : list) {
        auto found = std::find(propertiesQueuedForDelete.begin(), propertiesQueuedForDelete.end(), data);
        if (found != propertiesQueuedForDelete.end()) propertiesQueuedForDelete.erase(found);
    }
}

// The flag keeps a repeated call from subscribing twice, which would handle each update twice.
void DataContainerController::AttachDataEvents() {
    auto provider = DataProvider();
    if (!provider || dataEventsAttached) return;
    provider->DataUpdated() += {this, &DataContainerController::OnDataUpdated};
    provider->PropertyDataUpdated() += {this, &DataContainerController::OnPropertyDataUpdated};
    dataEventsAttached = true;
}

void DataContainerController::DetachDataEvents() {
    auto provider = DataProvider();
    if (!provider || !dataEventsAttached) return;
    provider->DataUpdated() -= {this, &DataContainerController::OnDataUpdated};
    provider->PropertyDataUpdated() -= {this, &DataContainerController::OnPropertyDataUpdated};
    dataEventsAttached = false;
}

// Reloads the whole set through the same SetProperties as at the start, conversions included.
// Unlike LoadProperties it does not turn to earlier layouts: a failed load marks the container as
// corrupted.
void DataContainerController::OnDataUpdated() {
    PropertiesData loaded;
    if (dataContainer->TryLoadAll(loaded, {})) {
        SetProperties(loaded);
        return;
    }
    MarkCorrupted("Unable to load data from container '" + Key() +
                  "' on data update. Marking container as corrupted.");
}

void DataContainerController::OnPropertyDataUpdated(const std::string& key) {
    std::shared_ptr<PropertyData> data;
    // A load that reports success but yields no data counts as a failure too, and a single failing
    // property marks the whole container as corrupted.
    if (dataContainer->TryLoad(key, data) && data) {
        Log::InfoFormat("Set Property data '{0}' in Data Container '{1}'", key,
                        data->CurrentDataContainerKey().value_or(Key()));
        SetProperty(key, data);
        return;
    }
    MarkCorrupted("Unable to load data of property '" + key + "' from container '" + Key() +
                  "'. Marking container as corrupted.");
}

// Has no guard flag of its own; CreateDataContainer calls it once for the container it has just
// made. DetachProviderConflictEvents must name the same four handlers.
void DataContainerController::AttachProviderConflictEvents() {
    auto provider = DataProvider();
    if (!provider) return;
    provider->WillCheckDataConflict() += {this, &DataContainerController::OnProviderWillCheckDataConflict};
    provider->DataConflictChecked() += {this, &DataContainerController::OnProviderDataConflictChecked};
    provider->DataUpdateConflict() += {this, &DataContainerController::OnProviderDataConflict};
    provider->DataConflictResolutionFinished() +=
        {this, &DataContainerController::OnProviderDataConflictResolutionFinished};
}

void DataContainerController::DetachProviderConflictEvents() {
    auto provider = DataProvider();
    if (!provider) return;
    provider->WillCheckDataConflict() -= {this, &DataContainerController::OnProviderWillCheckDataConflict};
    provider->DataConflictChecked() -= {this, &DataContainerController::OnProviderDataConflictChecked};
    provider->DataUpdateConflict() -= {this, &DataContainerController::OnProviderDataConflict};
    provider->DataConflictResolutionFinished() -=
        {this, &DataContainerController::OnProviderDataConflictResolutionFinished};
}

void DataContainerController::OnProviderWillCheckDataConflict() {
    WillCheckDataConflict();
}
void DataContainerController::OnProviderDataConflictChecked() {
    DataConflictChecked();
}

// Turns the two providers of each profile into containers that a listener can read. If one cannot
// be built, the pair is still passed on with null in its place.
void DataContainerController::OnProviderDataConflict(const ConflictingProvidersMap& providers,
                                                     ConflictAction useCurrent, ConflictAction useAlternative,
                                                     ConflictAction failed) {
    // Without a listener no containers are built and none of the three actions is called.
    if (DataConflict.IsEmpty()) return;
    const auto* definition = dataContainerConfiguration.CurrentDataContainerDefinition();
    auto over =
        [this, definition](const std::shared_ptr<IDataProvider>& provider) -> std::shared_ptr<DataContainer> {
        if (!provider || !definition) return nullptr;
        // The provider already in use keeps its existing container; any other gets a new one with
        // the configured formatter and serializer.
        if (provider == DataProvider()) return dataContainer;
        auto container = DataContainerUtility::CreateDataContainer(definition->formatterTypeName);
        if (container && !container->SetupProvider(provider, definition->formatterTypeName,
                                                   definition->dataSerializerTypeName))
            return nullptr;
        return container;
    };
    ConflictingReadonlyDataContainersList pairs;
    for (const auto& [profile, conflicting] : providers) {
        if (!conflicting) continue;
        pairs.emplace_back(profile,
                           ConflictingReadonlyDataContainers{over(conflicting->CurrentDataProvider()),
                                                             over(conflicting->AlternativeDataProvider())});
    }
    DataConflict(Key(), pairs, std::move(useCurrent), std::move(useAlternative), std::move(failed));
}

void DataContainerController::OnProviderDataConflictResolutionFinished(bool requiresCoreRestart,
                                                                       const std::string& error) {
    DataConflictResolutionFinished(Key(), requiresCoreRestart, error);
}

} // namespace Vantrel::Data

// Ties the converter interface to a name for the reflection layer; UpdatePropertyFormat asks that
// layer for converters of this interface by their configured type names.
ENGINE_REFLECT_INTERFACE(Vantrel::Data::ISmartPropertyConverter, "Vantrel.Data.ISmartPropertyConverter");
