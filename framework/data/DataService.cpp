/*
 * Runs the data service's life cycle and guards the requests that need it to be initialized.
 * Initialize reads the configuration, opens the internal container first, takes the current
 * profile from it, and only then opens the other containers for that profile; Deinitialize
 * optionally saves everything and takes the controllers down in a fixed order. Between the two,
 * saves go to the save controller, and profile and clearing requests go to the container
 * controllers. Work that finishes later holds a weak reference to the service through `alive`, so
 * it can tell when the service is gone. Profile switches and the clear-and-reinitialize calls end
 * in a restart of the framework.
 */
#include "framework/data/DataService.h"

#include "engine/core/Reflect.h"
#include "framework/data/DataErrorCodes.h"
#include "framework/data/configuration/DataConfigNodeExtensions.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"
#include "framework/kernel/utility/ReflectionUtility.h"

#include <algorithm>

namespace Vantrel::Data {

// Names the engine host service as required, since automatic saving depends on its pause and quit
// events.
ENGINE_REFLECT_BASES(DataService, "Vantrel.Data.DataService", BASES(AsyncCoreService, IDataService),
                     ATTR(RequiredServicesAttribute({ServiceTypeName::Of<IEngineHostService>()})));

namespace {

// A null result counts as a failure, so callers need no separate null check.
bool Succeeded(const DataResult& result) {
    return result && result->IsSuccess();
}

} // namespace

// Members are built in the order the class declares them, whatever the order of this list. Each
// controller takes references to members declared before it, so moving a declaration can hand a
// constructor an object that does not exist yet.
DataService::DataService()
    : dataConflictController(profiles), dataContainerControllers(properties, dataConflictController),
      dataSaveController(properties, dataContainerControllers),
      automaticSaveController(properties, dataContainerControllers, dataSaveController),
      alive(std::make_shared<DataService*>(this)) {
    // Passed as a function because no profile is known during construction. Each call looks the
    // key up again, so a later profile switch is seen.
    dataConflictController.SetCurrentProfileKeySource([this] { return CurrentProfileKey(); });
}

DataService::~DataService() {
    // Reset before the rest, so pending callbacks that lock their weak reference from here on get
    // null and do not touch a service that is being torn down.
    alive.reset();
    properties.PropertyCreated() -= {this, &DataService::OnPropertyCreated};
    properties.PropertyRemoved() -= {this, &DataService::OnPropertyRemoved};
    // Null if Initialize never ran. After a regular Deinitialize the handler has been removed
    // already, and this removal covers destruction without one.
    if (dataConfigNode)
        dataConfigNode->UpdatedExternally -= {this, &DataService::OnDataConfigUpdatedExternally};
}

void DataService::SetCoreAccess(CoreAccess access) {
    core = std::move(access);
    // An access without an engine host leaves the controllers' current source alone. Setting one
    // access with a host and then another without it keeps the first host in both controllers.
    if (core.engineHost) {
        automaticSaveController.SetEngineHostSource(core.engineHost);
        dataSaveController.SetEngineHostSource(core.engineHost);
    }
}

// Tries the replaced reader first and the framework's config only when there is no such reader. A
// reader that returns null does not lead on to the framework's config but to the default node.
std::shared_ptr<Configuration::DataConfigNode> DataService::ReadDataConfig() const {
    std::shared_ptr<Configuration::DataConfigNode> node;
    if (core.readDataConfig)
        node = core.readDataConfig();
    else if (auto* config = Core::Config())
        node = config->GetDeserializedPropertyTree<Configuration::DataConfigNode>("data");
    // Falls back to a default-constructed node, so Initialize can use the result without a null
    // check.
    return node ? node : std::make_shared<Configuration::DataConfigNode>();
}

// A replaced restart takes over completely and is then responsible for calling `done`.
void DataService::Restart(std::function<void(bool)> done) {
    if (core.restart) return core.restart(std::move(done));
    // The start is requested only from the callback of the stop, so the two do not overlap. The
    // lambda holds `done` and not `this`, because the stop may end this service.
    Core::Deinitialize([done = std::move(done)] { Core::Initialize(done); });
}

// The order of the steps matters: type names and properties come before containers, the internal
// container before the others, and the save controllers last.
void DataService::Initialize(std::function<void(bool)> callback) {
    dataConfigNode = ReadDataConfig();
    if (dataConfigNode->formerTypeNameDefinitions) {
        for (const auto& definition : *dataConfigNode->formerTypeNameDefinitions) {
            const ::Engine::TypeInfo* type =
                Utility::ReflectionUtility::GetTypeIncludingFormerNames(definition.typeName);
            // An unknown type costs only its own definition: it is logged and skipped, and the
            // start goes on.
            if (!type) {
                Log::WarningFormat(
                    "Data Service unable to load type '{0}' from former type name definition. Check '{1}'.",
                    definition.typeName, "DataConfigNode");
                continue;
            }
            Utility::ReflectionUtility::AddFormerTypeName(*type, definition.formerTypeName);
        }
    }
    // Subscribed before the registry is initialized, so properties created during that step are
    // announced as well.
    properties.PropertyCreated() += {this, &DataService::OnPropertyCreated};
    properties.PropertyRemoved() += {this, &DataService::OnPropertyRemoved};
    properties.Initialize(dataConfigNode);
    profiles.Initialize(dataConfigNode->profiles);
    dataConfigNode->UpdatedExternally += {this, &DataService::OnDataConfigUpdatedExternally};

    auto all = Configuration::DataConfigNodeExtensions::GetAllDataContainers(dataConfigNode.get());
    // Works on a copy, because the internal container is erased from the list below and the
    // configuration's own list must keep it. The conflict controller receives a pointer to this
    // same vector, so a holder of that pointer sees the erasure too.
    conflictConfigurations = std::make_shared<std::vector<Configuration::DataContainerConfiguration>>(*all);
    dataConflictController.Initialize(conflictConfigurations);

    // A new start opens new controllers; the old ones were deinitialized with the service.
    dataContainerControllers.RemoveControllers();
    // The internal container has to open before the others, because it stores the identifier of
    // the current profile, which the others are opened with.
    const std::string internalKey = dataConfigNode->internalDataContainer.key;
    auto internal = std::find_if(conflictConfigurations->begin(), conflictConfigurations->end(),
                                 [&](const auto& configuration) { return configuration.key == internalKey; });
    if (internal != conflictConfigurations->end()) {
        // Copied out first, since erasing the element invalidates the iterator.
        Configuration::DataContainerConfiguration internalConfiguration = *internal;
        conflictConfigurations->erase(internal);
        dataContainerControllers.InitializeDataContainerController(internalConfiguration, std::string());
    }

    // Reads a property of the internal container, so this cannot move above the block that opens
    // it.
    const std::string identifier = CurrentProfileIdentifier();
    // Stays empty when the stored identifier matches no configured profile, for example after that
    // profile was taken out of the configuration. The containers then open without a profile
    // instead of with an unknown one.
    std::optional<std::string> profileIdentifier;
    if (const IProfile* profile = profiles.GetProfileByIdentifier(identifier))
        profileIdentifier = profile->UniqueIdentifier();
    dataContainerControllers.InitializeDataContainerControllers(*conflictConfigurations, profileIdentifier);

    // Automatic saving works through the save controller, so its events are attached only once
    // that controller is initialized.
    dataSaveController.Initialize(internalKey, dataConfigNode->saveRequestBatcherTypeName);
    automaticSaveController.AttachSaveEvents();
    // No step above feeds into this result: a skipped type definition or an internal key without a
    // configuration still reports true.
    if (callback) callback(true);
}

// Stops announcing property changes first, then optionally saves, then tears down. The teardown is
// one closure, so it runs the same way with and without the final save.
void DataService::Deinitialize(std::function<void()> callback) {
    properties.PropertyCreated() -= {this, &DataService::OnPropertyCreated};
    properties.PropertyRemoved() -= {this, &DataService::OnPropertyRemoved};
    // The final save may end after the service has been destroyed. The weak reference then skips
    // the teardown, while the caller's callback still runs.
    std::weak_ptr<DataService*> owner = alive;
    auto finish = [owner, callback] {
        if (auto self = owner.lock()) {
            DataService& service = **self;
            // Automatic saving ends first so that it cannot ask for new saves, then the save
            // controller, and the containers last because both work on them.
            service.automaticSaveController.Deinitialize();
            service.dataSaveController.Deinitialize();
            if (service.dataConfigNode)
                service.dataConfigNode->UpdatedExternally -=
                    {&service, &DataService::OnDataConfigUpdatedExternally};
            service.dataContainerControllers.DeinitializeDataContainerControllers();
        }
        if (callback) callback();
    };
    if (dataConfigNode && dataConfigNode->saveAllDataOnDeinitialization) {
        // The result is ignored on purpose: a failed or refused save must not keep the framework
        // from stopping.
        SaveAll(false, [finish](const DataResult&) { finish(); });
        return;
    }
    finish();
}

void DataService::OnPropertyCreated(PropertyData& data) {
    propertyCreated(data.Key);
}

void DataService::OnPropertyRemoved(PropertyData& data) {
    // Copied because a handler of the first event might release the property data, and the second
    // event still needs the key.
    const std::string key = data.Key;
    // One removal raises both events, removed before deleted, whether or not a save follows.
    propertyRemoved(key);
    propertyDeleted(key);
}

void DataService::OnDataConfigUpdatedExternally() {
    // The controllers keep their own copy of their configuration; a remote change of a saving mode
    // reaches them here, and then the automatic saving follows it.
    std::vector<const Configuration::DataContainerConfiguration*> current{
        &dataConfigNode->internalDataContainer};
    // The pointers refer to elements inside the node, so the node's lists must not change before
    // the loop below is done.
    for (const auto& configuration : dataConfigNode->dataContainers)
        current.push_back(&configuration);
    for (const auto& configuration : dataConfigNode->generatedDataContainers)
        current.push_back(&configuration);
    // Configurations without a controller are passed over. Only the saving mode is taken from the
    // update here; other changed fields do not reach the controllers through this handler.
    for (const auto* configuration : current)
        if (DataContainerController* controller = dataContainerControllers.Find(configuration->key))
            controller->SetSavingMode(configuration->savingMode);
    // Comes after the loop, because the automatic saving has to see the new modes.
    automaticSaveController.UpdateConfigSettings();
}

// Translates the stored unique identifier into the profile's key. There is no value when the
// identifier belongs to no known profile.
std::optional<std::string> DataService::CurrentProfileKey() {
    const IProfile* profile = profiles.GetProfileByIdentifier(CurrentProfileIdentifier());
    return profile ? std::optional<std::string>(profile->Key()) : std::nullopt;
}

// Like the two getters below, gives an empty string until the configuration has been read.
std::string DataService::DefaultContainerKey() const {
    return dataConfigNode ? dataConfigNode->defaultDataContainerKey : std::string();
}
std::string DataService::DefaultLocalContainerKey() const {
    return dataConfigNode ? dataConfigNode->defaultLocalDataContainerKey : std::string();
}
std::string DataService::DefaultCloudContainerKey() const {
    return dataConfigNode ? dataConfigNode->defaultCloudDataContainerKey : std::string();
}
// Unlike the default keys, a missing configuration gives no value here, so callers can tell it
// from a key that happens to be empty.
std::optional<std::string> DataService::InternalContainerKey() const {
    if (!dataConfigNode) return std::nullopt;
    return dataConfigNode->internalDataContainer.key;
}

std::shared_ptr<SmartProperty<std::string>> DataService::CurrentProfileIdentifierProperty() {
    // Fetched from the registry on first use and then kept. A null result is not kept, so the next
    // call tries again. The internal container's key ties the property to that container.
    if (!currentProfileIdentifierProperty)
        currentProfileIdentifierProperty = properties.GetProperty<std::string>(
            CurrentProfileIdentifierPropertyKey, std::string(), InternalContainerKey());
    return currentProfileIdentifierProperty;
}

std::string DataService::CurrentProfileIdentifier() {
    auto property = CurrentProfileIdentifierProperty();
    return property ? property->Value() : std::string();
}

// Changes the value in memory first and then asks for a save that is not immediate. If the service
// is not initialized, the save is refused with a warning and the new value remains unsaved.
void DataService::SetCurrentProfileIdentifier(const std::string& identifier) {
    if (auto property = CurrentProfileIdentifierProperty()) property->SetValue(identifier);
    SaveProperty(CurrentProfileIdentifierPropertyKey, false, {});
}

// Answers from the configuration, not from the controllers, so true does not mean that the
// container is open.
bool DataService::HasContainer(const std::string& containerKey) const {
    if (!dataConfigNode) return false;
    const auto all = Configuration::DataConfigNodeExtensions::GetAllDataContainers(dataConfigNode.get());
    return std::any_of(all->begin(), all->end(),
                       [&](const auto& configuration) { return configuration.key == containerKey; });
}

// A request made too early is refused and reported, not queued until the service is ready.
void DataService::InitializeDataContainer(const std::string& containerKey, DataResultCallback callback) {
    if (!IsInitialized()) {
        std::string text =
            "Cannot initialize data container '" + containerKey + "'. Data module is not yet initialized.";
        Log::Warning(text);
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::InitializationFailed, text));
    }
    dataContainerControllers.InitializeDataContainer(containerKey, std::move(callback));
}

void DataService::DeinitializeDataContainer(const std::string& containerKey, BoolCallback callback) {
    if (!IsInitialized()) {
        Log::WarningFormat("Cannot deinitialize data container '{0}'. Data module is not initialized.",
                           containerKey);
        // The callback carries only a bool, so the reason for the refusal appears in the log
        // alone.
        if (callback) callback(false);
        return;
    }
    dataContainerControllers.DeinitializeDataContainer(containerKey, std::move(callback));
}

void DataService::CanSave(const std::string& containerKey, KeyedDataResultCallback callback) {
    if (!IsInitialized()) {
        std::string text = "Cannot save data of data container '" + containerKey +
                           "' until all data containers are initialized";
        Log::Warning(text);
        // Callbacks are optional, and calling an empty std::function would throw. The refusal
        // carries the requested key, so one callback can serve several containers.
        if (callback)
            callback(containerKey, DataOperationResult::Failure(DataErrorCodes::CannotSaveData, text));
        return;
    }
    dataContainerControllers.CanSave(containerKey, std::move(callback));
}

// The public SaveAll and SaveAllImmediately both end here, so the check for initialization stands
// in one place.
void DataService::SaveAll(bool isImmediate, DataResultCallback callback) {
    if (!IsInitialized()) {
        std::string text = "Cannot save all data until 'DataService' is initialized.";
        Log::Warning(text);
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData, text));
    }
    dataSaveController.SaveAll(isImmediate, std::move(callback));
}

void DataService::Save(const std::string& containerKey, bool isImmediate, KeyedDataResultCallback callback) {
    if (!IsInitialized()) {
        std::string text =
            "Cannot save data container '" + containerKey + "' until 'DataService' is initialized.";
        Log::Warning(text);
        if (callback)
            callback(containerKey, DataOperationResult::Failure(DataErrorCodes::CannotSaveData, text));
        return;
    }
    dataSaveController.SaveContainer(containerKey, isImmediate, std::move(callback));
}

void DataService::SaveProperty(const std::string& propertyKey, bool isImmediate,
                               KeyedDataResultCallback callback) {
    if (!IsInitialized()) {
        std::string text = "Cannot save property '" + propertyKey + "' until 'DataService' is initialized.";
        Log::Warning(text);
        if (callback)
            callback(propertyKey, DataOperationResult::Failure(DataErrorCodes::CannotSaveData, text));
        return;
    }
    dataSaveController.SaveProperty(propertyKey, isImmediate, std::move(callback));
}

// Deletes in three stages: look up all the keys, let the container controllers prepare the
// affected containers, then save those containers one after another. `single` changes only the
// wording of messages.
void DataService::Delete(const std::vector<std::string>& keys, bool isImmediate, bool single,
                         DataResultCallback callback) {
    if (!IsInitialized()) {
        std::string text = single
                               ? "Cannot delete property '" + (keys.empty() ? std::string() : keys[0]) +
                                     "' until 'DataService' is initialized."
                               : std::string("Cannot delete properties until 'DataService' is initialized.");
        Log::Warning(text);
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData, text));
    }
    std::vector<std::shared_ptr<PropertyData>> found;
    for (const auto& key : keys) {
        auto data = properties.GetPropertyData(key);
        if (data && std::find(found.begin(), found.end(), data) == found.end()) found.push_back(data);
    }
    // One unknown key stops the whole request before a container is touched. With keys a, b and c
    // where b does not exist, two of three are found and nothing is deleted. An empty list is
    // refused too.
    if (found.size() < keys.size() || keys.empty()) {
        std::string text =
            single ? "Unable to remove property '" + (keys.empty() ? std::string() : keys[0]) +
                         "'.Property does not exist."
                   : std::string("Unable to remove all properties. Trying to remove properties that "
                                 "do not exist.");
        Log::Warning(text);
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::PropertyNotFound, text));
    }
    // Returns the keys of the containers that must be saved for the deletion to take effect, or no
    // value when the preparation failed.
    auto containers = dataContainerControllers.SetupContainersToToDeletePropertiesAndSave(found);
    if (!containers) return Report(callback, DataOperationResult::Failure(DataErrorCodes::ContainerNotFound));
    auto list = std::make_shared<std::vector<std::string>>(std::move(*containers));
    std::weak_ptr<DataService*> owner = alive;
    // An asynchronous loop: each call saves one container, and its callback calls the next index.
    // With two containers, step 0 and step 1 save and step 2 reports success. The function holds
    // itself only weakly, because a shared_ptr to itself would form a cycle and never be freed;
    // the pending save callback holds the strong reference that keeps the loop alive.
    auto step = std::make_shared<std::function<void(std::size_t)>>();
    *step = [owner, list, found, isImmediate, callback, weak = std::weak_ptr(step)](std::size_t index) {
        // If the service is gone between two saves, the loop ends without calling the callback.
        auto self = owner.lock();
        if (!self) return;
        // Reached after the last container, and at once when the list is empty.
        if (index >= list->size()) return Report(callback, DataOperationResult::Success());
        auto next = weak.lock();
        (*self)->dataSaveController.SaveContainer(
            (*list)[index], isImmediate,
            [owner, found, callback, next, index](const std::string&, const DataResult& result) {
                // The first failure ends the loop, so later containers are not saved and earlier
                // saves are not rolled back here. The reset gets the whole list of properties, and
                // it is skipped when the service is gone, while the failure is still reported.
                if (!Succeeded(result)) {
                    if (auto service = owner.lock())
                        (*service)->dataContainerControllers.ResetContainerPropertiesToDelete(found);
                    return Report(callback, result);
                }
                (*next)(index + 1);
            });
    };
    (*step)(0);
}

// The move happens in the registry first. Only the target is named for the save, because the save
// controller stores a container touched by moves together with the others involved, so the source
// is covered as well.
void DataService::MoveProperties(const std::string& sourceContainerKey, const std::string& targetContainerKey,
                                 DataResultCallback callback) {
    properties.MoveProperties(sourceContainerKey, targetContainerKey);
    dataSaveController.SaveContainer(
        targetContainerKey, false,
        [callback](const std::string&, const DataResult& result) { Report(callback, result); });
}

void DataService::SwitchProfile(const std::string& profileKey) {
    // With no current profile the comparison is false, so the switch goes ahead.
    if (CurrentProfileKey() == profileKey) {
        Log::WarningFormat("Profile already set to '{0}'", profileKey);
        return;
    }
    const IProfile* profile = profiles.GetProfile(profileKey);
    if (!profile) {
        Log::WarningFormat("Profile does not exist '{0}'", profileKey);
        return;
    }
    SetCurrentProfileIdentifier(profile->UniqueIdentifier());
    // Without the restart, the new identifier is only stored; Initialize reads it on the next
    // start and opens the containers for it then.
    if (dataConfigNode && !dataConfigNode->reinitializeCoreOnProfileSwitch) return;
    // The restart stops the framework without the pause or quit events: the automatically saved
    // containers are stored now, under the old profile, so that nothing written before is lost.
    if (IsInitialized()) {
        // The save requested by the setter was not immediate and may still be waiting, so it is
        // repeated as an immediate one. Otherwise the restart could read the old identifier.
        dataSaveController.SaveProperty(CurrentProfileIdentifierPropertyKey, true, {});
        automaticSaveController.SaveContainer();
    }
    Restart([](bool) {});
}

void DataService::GetProfileState(const std::string& profileKey, ProfileStateCallback callback) {
    const IProfile* profile = profiles.GetProfile(profileKey);
    if (!profile) {
        Log::WarningFormat("Profile does not exist '{0}'", profileKey);
        // The state passed along only carries the requested key; the false beside it tells the
        // caller that the lookup failed.
        if (callback) callback(false, ProfileState(profileKey, false));
        return;
    }
    dataContainerControllers.GetProfileState(*profile, std::move(callback));
}

void DataService::GetProfileState(const std::string& profileKey, const std::string& containerKey,
                                  ProfileStateCallback callback) {
    const IProfile* profile = profiles.GetProfile(profileKey);
    if (!profile) {
        Log::WarningFormat("Profile does not exist '{0}'", profileKey);
        if (callback) callback(false, ProfileState(profileKey, true));
        return;
    }
    dataContainerControllers.GetProfileState(*profile, containerKey, std::move(callback));
}

void DataService::GetProfilesStates(ProfileStatesCallback callback) {
    dataContainerControllers.CheckProfilesStatesSequential(profiles.GetProfiles(), {}, std::move(callback));
}

// Clearing one profile's data does not consult the configuration's `allowClear` switch, which
// guards only ClearAll and Clear.
void DataService::ClearProfileData(const std::string& profileKey, DataResultCallback callback) {
    const IProfile* profile = profiles.GetProfile(profileKey);
    if (!profile) {
        Log::WarningFormat("Profile does not exist '{0}'", profileKey);
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::ProfileNotFound));
    }
    dataContainerControllers.ClearProfileData(*profile, std::move(callback));
}

void DataService::ClearProfileData(const std::string& profileKey, const std::string& containerKey,
                                   DataResultCallback callback) {
    const IProfile* profile = profiles.GetProfile(profileKey);
    if (!profile) {
        Log::WarningFormat("Profile does not exist '{0}'", profileKey);
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::ProfileNotFound));
    }
    dataContainerControllers.ClearProfileData(*profile, containerKey, std::move(callback));
}

// No value means go ahead, which includes the case without a configuration. A refusal is logged
// here and returned ready to be reported.
std::optional<DataResult> DataService::CheckClearAllowed() const {
    if (!dataConfigNode || dataConfigNode->allowClear) return std::nullopt;
    std::string text =
        "'DataService' clearing properties is disabled in 'DataConfigNode'. Check remote config to change "
        "this.";
    Log::Warning(text);
    return DataOperationResult::Failure(DataErrorCodes::InvalidOperation, text);
}

void DataService::ClearAll(DataResultCallback callback) {
    if (auto refused = CheckClearAllowed()) return Report(callback, *refused);
    dataContainerControllers.ClearAll(std::move(callback));
}

void DataService::Clear(const std::string& containerKey, DataResultCallback callback) {
    if (auto refused = CheckClearAllowed()) return Report(callback, *refused);
    dataContainerControllers.Clear(containerKey, std::move(callback));
}

// Runs `clear` right away and restarts from its completion. If clearing is disabled, the refusal
// arrives as the result: the framework still restarts, and the caller gets false.
void DataService::ClearAndRestart(std::function<void(DataResultCallback)> clear, BoolCallback callback) {
    std::weak_ptr<DataService*> owner = alive;
    clear([owner, callback](const DataResult& cleared) {
        auto self = owner.lock();
        // Without the service there is no restart, and the callback is not called.
        if (!self) return;
        // Reduced to a bool and copied, because the restart may finish long after the referenced
        // result is gone. The outcome of the restart itself is ignored.
        const bool clearSucceeded = cleared && cleared->IsSuccess();
        // The framework restarts either way; the caller learns whether the clearing happened.
        (*self)->Restart([callback, clearSucceeded](bool) {
            if (callback) callback(clearSucceeded);
        });
    });
}

void DataService::ClearAllAndReinitialize(BoolCallback callback) {
    // Capturing `this` is enough here, since ClearAndRestart calls the lambda before it returns.
    // The part that runs later goes through the weak reference.
    ClearAndRestart([this](DataResultCallback done) { ClearAll(std::move(done)); }, std::move(callback));
}

void DataService::ClearAndReinitialize(const std::string& containerKey, BoolCallback callback) {
    ClearAndRestart([this, containerKey](DataResultCallback done) { Clear(containerKey, std::move(done)); },
                    std::move(callback));
}

} // namespace Vantrel::Data
