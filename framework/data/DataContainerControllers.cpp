/*
 * Keeps the container controllers in an ordered list of key and controller pairs and routes each
 * request to the one whose key matches, answering with a failure result, false or null when none
 * does. Creating a controller also hooks its events, which are passed on to this object's own
 * listeners, and registers it for conflict resolution; Unwire takes both back before a controller
 * is dropped. Operations over several containers either start them all and count the answers, as
 * ClearAll does, or visit them one after another, each step started from the callback of the one
 * before. Property lists are first grouped by current container, so that each controller receives
 * its own share in one call.
 */
#include "framework/data/DataContainerControllers.h"

#include "framework/data/DataErrorCodes.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::Data {

namespace {

// A null result counts as a failure, so callers need no separate null check.
bool Succeeded(const DataResult& result) {
    return result && result->IsSuccess();
}

// Runs `step(index, next)` for 0..count-1, each after the previous called `next`.
void Sequence(std::size_t count, std::function<void(std::size_t, std::function<void()>)> step,
              std::function<void()> done) {
    // The runner refers to itself through a weak pointer, because a strong one stored inside its
    // own function would form a cycle and never be freed. What keeps it alive between asynchronous
    // steps is the strong `self` inside each `next`. A step that drops `next` without calling it
    // ends the run, and `done` is not called.
    auto run = std::make_shared<std::function<void(std::size_t)>>();
    *run = [count, step = std::move(step), done = std::move(done),
            weak = std::weak_ptr(run)](std::size_t index) {
        // With a count of 0 this is reached on the first call, so `done` runs at once. With a
        // count of 2 the steps get index 0 and 1, and the `next` of step 1 arrives here with index
        // 2.
        if (index >= count) {
            done();
            return;
        }
        // The lock succeeds because whoever is calling holds a strong reference: the local `run`
        // for index 0, the previous step's `next` afterwards.
        auto self = weak.lock();
        step(index, [self, index] { (*self)(index + 1); });
    };
    (*run)(0);
}

} // namespace

DataContainerControllers::DataContainerControllers(Properties& properties_, DataConflictController& conflicts)
    : dataConflictController(conflicts), properties(properties_) {}

// Event handlers and conflict registration are removed while the controllers still exist; the list
// destroys them only after this body has finished.
DataContainerControllers::~DataContainerControllers() {
    for (auto& [key, controller] : dataContainerControllers)
        Unwire(*controller);
}

// The returned pointer does not own the controller. It stops being valid once that controller is
// replaced under the same key or the list is cleared, so look it up again rather than storing it.
DataContainerController* DataContainerControllers::Find(const std::string& containerKey) const {
    for (const auto& [key, controller] : dataContainerControllers)
        if (key == containerKey) return controller.get();
    return nullptr;
}

// The order of the configurations becomes the order of the list, and with it the order in which
// the profile operations visit the containers. A key that occurs twice ends up with the controller
// of its last configuration.
void DataContainerControllers::InitializeDataContainerControllers(
    const std::vector<Configuration::DataContainerConfiguration>& configurations,
    const std::optional<std::string>& profileIdentifier) {
    for (const auto& configuration : configurations)
        InitializeDataContainerController(configuration, profileIdentifier);
}

void DataContainerControllers::InitializeDataContainerController(
    const Configuration::DataContainerConfiguration& configuration,
    const std::optional<std::string>& profileIdentifier) {
    auto controller = std::make_unique<DataContainerController>(configuration, profileIdentifier, properties);
    // Taken before ownership moves into the list. The reference stays valid because moving the
    // unique_ptr does not move the controller itself.
    DataContainerController& created = *controller;
    bool replaced = false;
    for (auto& [key, existing] : dataContainerControllers) {
        if (key == configuration.key) {
            // The old controller must be unwired before the assignment below destroys it.
            // Assigning in place keeps the key's position in the list.
            Unwire(*existing);
            existing = std::move(controller);
            replaced = true;
            break;
        }
    }
    if (!replaced) dataContainerControllers.emplace_back(configuration.key, std::move(controller));
    // Handlers and conflict resolution are attached before the automatic initialization below, so
    // that a result arriving synchronously from Initialize is still relayed.
    created.InitializationSucceeded += {this, &DataContainerControllers::OnInitializationSucceeded};
    created.InitializationFailed += {this, &DataContainerControllers::OnInitializationFailed};
    created.DataFormatError += {this, &DataContainerControllers::OnDataFormatError};
    dataConflictController.InitializeConflictResolution(created);
    // No callback is given here, so the outcome is seen only through the success and failure
    // events.
    if (configuration.initializeAutomatically) created.Initialize({});
}

// Mirrors the registrations made in InitializeDataContainerController. An event hooked there must
// also be unhooked here, or a controller could call into this object after its destruction.
void DataContainerControllers::Unwire(DataContainerController& controller) {
    controller.InitializationSucceeded -= {this, &DataContainerControllers::OnInitializationSucceeded};
    controller.InitializationFailed -= {this, &DataContainerControllers::OnInitializationFailed};
    controller.DataFormatError -= {this, &DataContainerControllers::OnDataFormatError};
    dataConflictController.DeinitializeConflictResolution(controller);
}

// Listeners are given the key rather than the controller, which keeps the controller object
// internal to this class.
void DataContainerControllers::OnInitializationSucceeded(DataContainerController& controller) {
    ContainerInitializationSucceeded(controller.Key());
}
void DataContainerControllers::OnInitializationFailed(DataContainerController& controller) {
    ContainerInitializationFailed(controller.Key());
}
void DataContainerControllers::OnDataFormatError(const std::string& key) {
    DataFormatError(key);
}

void DataContainerControllers::InitializeDataContainer(const std::string& containerKey,
                                                       DataResultCallback callback) {
    DataContainerController* controller = Find(containerKey);
    if (!controller) {
        Log::WarningFormat("Cannot initialize data container '{0}'. Container with this key not found.",
                           containerKey);
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::ContainerNotFound));
    }
    // A second request is refused while the first is running, and its callback is answered with a
    // failure instead of waiting for the running initialization.
    if (controller->IsInitializing()) {
        std::string text =
            "Cannot initialize data container '" + containerKey + "' while it's being initialized.";
        Log::Warning(text);
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::InitializationFailed, text));
    }
    // Raised after the checks, so listeners are not told about refused requests, and before
    // Initialize, which may finish synchronously.
    WillInitializeContainer(containerKey);
    controller->Initialize(std::move(callback));
}

// The callback receives false when the key is unknown or initialization is still running. After
// success the controller remains in the list, still wired, so the same key can be passed to
// InitializeDataContainer again.
void DataContainerControllers::DeinitializeDataContainer(const std::string& containerKey,
                                                         std::function<void(bool)> callback) {
    DataContainerController* controller = Find(containerKey);
    if (!controller) {
        Log::WarningFormat("Cannot deinitialize data container '{0}'. Container with this key not found.",
                           containerKey);
        if (callback) callback(false);
        return;
    }
    if (controller->IsInitializing()) {
        Log::WarningFormat("Cannot deinitialize data container '{0}' while it's being initialized.",
                           containerKey);
        if (callback) callback(false);
        return;
    }
    controller->Deinitialize();
    if (callback) callback(true);
}

// Unwiring comes first, so events raised during Deinitialize do not reach this object's listeners.
// The controllers stay in the list and can still be found by key, but their events are hooked up
// again only by creating them anew.
void DataContainerControllers::DeinitializeDataContainerControllers() {
    for (auto& [key, controller] : dataContainerControllers) {
        Unwire(*controller);
        controller->Deinitialize();
    }
}

// Clearing the list destroys the controllers, so pointers obtained from Find must not be used
// afterwards.
void DataContainerControllers::RemoveControllers() {
    DeinitializeDataContainerControllers();
    dataContainerControllers.clear();
}

bool DataContainerControllers::IsContainerInitialized(const std::string& key) const {
    auto* controller = Find(key);
    return controller && controller->IsInitialized();
}
bool DataContainerControllers::IsContainerInitializing(const std::string& key) const {
    auto* controller = Find(key);
    return controller && controller->IsInitializing();
}
// Available means that a controller exists and is not marked as a fallback provider; it says
// nothing about whether the container has been initialized.
bool DataContainerControllers::IsContainerAvailable(const std::string& key) const {
    auto* controller = Find(key);
    return controller && !controller->IsFallbackProvider();
}
// An unknown key yields true: only a controller that has marked its data corrupted makes this
// false.
bool DataContainerControllers::IsDataFormatCorrect(const std::string& key) const {
    auto* controller = Find(key);
    return !(controller && controller->IsDataCorrupted());
}
// Null has two meanings here: no controller has this key, or the controller currently has no
// container.
std::shared_ptr<IDataProvider> DataContainerControllers::GetDataProvider(const std::string& key) const {
    auto* controller = Find(key);
    return controller ? controller->DataProvider() : nullptr;
}

void DataContainerControllers::CanSave(const std::string& containerKey, KeyedDataResultCallback callback) {
    DataContainerController* controller = Find(containerKey);
    if (!controller) {
        if (callback) callback(containerKey, DataOperationResult::Failure(DataErrorCodes::ContainerNotFound));
        return;
    }
    // Adds the key to the controller's answer, so one callback can serve requests for several
    // containers. The emptiness check is needed because calling an empty std::function throws.
    controller->CanSave([containerKey, callback](const DataResult& result) {
        if (callback) callback(containerKey, result);
    });
}

void DataContainerControllers::Clear(const std::string& containerKey, DataResultCallback callback) {
    DataContainerController* controller = Find(containerKey);
    if (!controller) {
        std::string text = "'DataService' clear failed. Data Container '" + containerKey + "' not found.";
        Log::Warning(text);
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::ContainerNotFound, text));
    }
    controller->DeleteAllProperties(std::move(callback));
}

// Starts the deletion in every container without waiting for the others and reports once, after
// the last answer. One failure does not stop the rest. With three containers of which the second
// fails, the callback gets a single CombinedOperationFailed result whose details name that
// container.
void DataContainerControllers::ClearAll(DataResultCallback callback) {
    if (dataContainerControllers.empty())
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::ContainerNotFound));
    struct Combined {
        bool success = true;
        std::optional<std::string> code;
        std::optional<std::string> details;
        std::size_t answered = 0;
        std::size_t expected = 0;
    };
    auto combined = std::make_shared<Combined>();
    // Must be set before the first deletion starts, since a controller may answer synchronously
    // and the counter is compared with this value on each answer.
    combined->expected = dataContainerControllers.size();
    // The loop below runs over a copy of the pointers, so a callback that alters the list does not
    // disturb the iteration. The pointers do not keep the controllers alive.
    std::vector<DataContainerController*> controllers;
    for (auto& [key, controller] : dataContainerControllers)
        controllers.push_back(controller.get());
    for (DataContainerController* controller : controllers) {
        const std::string key = controller->Key();
        controller->DeleteAllProperties([combined, key, callback](const DataResult& result) {
            if (!Succeeded(result)) {
                Log::ErrorFormat("Failed to delete properties in '{0}'", key);
                combined->success = false;
                combined->code = DataErrorCodes::CombinedOperationFailed;
                // The heading is written at the first failure only; later failures append their
                // own line.
                if (!combined->details) combined->details = "Failed to delete properties containers:\n";
                *combined->details += "Container '" + key + "' failed to delete properties with error " +
                                      (result ? result->ErrorDetails().value_or("") : std::string()) + "\n";
            }
            // Each controller has to answer exactly once for the count to match. Code and details
            // are set together on failure, which is why both can be dereferenced below.
            if (++combined->answered != combined->expected) return;
            if (combined->success)
                Report(callback, DataOperationResult::Success());
            else
                Report(callback, DataOperationResult::Failure(*combined->code, *combined->details));
        });
    }
}

// Groups keep the order in which their containers first appear, and null entries are skipped.
// Properties a and c in container X and b in Y, given as a, b, c, become X with a and c, then Y
// with b.
std::optional<DataContainerControllers::Groups>
DataContainerControllers::GroupByContainer(const std::vector<std::shared_ptr<PropertyData>>& list) const {
    Groups groups;
    for (const auto& data : list) {
        if (!data) continue;
        const std::string key = data->CurrentDataContainerKey().value_or("");
        auto group = groups.begin();
        while (group != groups.end() && group->first != key)
            ++group;
        if (group == groups.end()) {
            groups.emplace_back(key, std::vector<std::shared_ptr<PropertyData>>{});
            // Looked up afresh because appending may invalidate the iterator used for the search.
            group = std::prev(groups.end());
        }
        group->second.push_back(data);
    }
    // All keys are checked before anything is returned. A single unknown container rejects the
    // whole list, so callers never mark only part of it.
    for (const auto& [key, members] : groups) {
        if (!Find(key)) {
            Log::Warning(
                "Unable to remove all properties. Trying to remove properties from non existing containers.");
            return std::nullopt;
        }
    }
    return groups;
}

// Returns no key both when the property's container is unknown and when the property is null,
// since a null entry is skipped and leaves no groups.
std::optional<std::string> DataContainerControllers::SetupContainersToToDeletePropertyAndSave(
    const std::shared_ptr<PropertyData>& propertyData) {
    auto keys = SetupContainersToToDeletePropertiesAndSave({propertyData});
    if (!keys || keys->empty()) return std::nullopt;
    return keys->front();
}

// Hands each controller its properties to delete and returns the keys of the containers involved;
// saving them is left to the caller. An empty list gives an empty vector, while nullopt means a
// container was not found and nothing was marked.
std::optional<std::vector<std::string>> DataContainerControllers::SetupContainersToToDeletePropertiesAndSave(
    const std::vector<std::shared_ptr<PropertyData>>& list) {
    auto groups = GroupByContainer(list);
    if (!groups) return std::nullopt;
    std::vector<std::string> keys;
    for (const auto& [key, members] : *groups) {
        // Find needs no null check here, because GroupByContainer has already verified each key.
        Find(key)->SetPropertiesToDelete(members);
        keys.push_back(key);
    }
    return keys;
}

void DataContainerControllers::ResetContainerPropertyToDelete(
    const std::shared_ptr<PropertyData>& propertyData) {
    ResetContainerPropertiesToDelete({propertyData});
}

// Grouping uses the container each property belongs to at the time of this call. To undo an
// earlier setup, the properties must still name the same container, otherwise the reset goes to a
// different controller.
void DataContainerControllers::ResetContainerPropertiesToDelete(
    const std::vector<std::shared_ptr<PropertyData>>& list) {
    auto groups = GroupByContainer(list);
    if (!groups) return;
    for (const auto& [key, members] : *groups)
        Find(key)->ResetPropertiesToDelete(members);
}

// Asks the containers in list order and stops at the first that holds data for the profile. If the
// second of three is not empty, the third is not asked and the state is reported as not empty.
// With no containers at all the profile is reported as empty.
void DataContainerControllers::GetProfileState(const IProfile& profile, ProfileStateCallback callback) {
    std::vector<DataContainerController*> controllers;
    for (auto& [key, controller] : dataContainerControllers)
        controllers.push_back(controller.get());
    // Key and identifier are copied into strings because answers may arrive after the caller's
    // profile object is gone.
    const std::string profileKey = profile.Key();
    const std::string identifier = profile.UniqueIdentifier();
    auto walk = std::make_shared<std::function<void(std::size_t)>>();
    *walk = [controllers, profileKey, identifier, callback, weak = std::weak_ptr(walk)](std::size_t index) {
        if (index >= controllers.size()) {
            if (callback) callback(true, ProfileState(profileKey, true));
            return;
        }
        // As in Sequence, the strong reference captured by the pending callback keeps the walk
        // alive until the container answers.
        auto self = weak.lock();
        controllers[index]->IsProfileEmpty(identifier,
                                           [self, index, profileKey, callback](bool success, bool isEmpty) {
                                               if (!isEmpty) {
                                                   if (callback)
                                                       callback(success, ProfileState(profileKey, false));
                                                   return;
                                               }
                                               (*self)(index + 1);
                                           });
    };
    (*walk)(0);
}

// For an unknown container the callback gets success false along with an empty state, so the flag
// has to be read before the state.
void DataContainerControllers::GetProfileState(const IProfile& profile, const std::string& containerKey,
                                               ProfileStateCallback callback) {
    DataContainerController* controller = Find(containerKey);
    const std::string profileKey = profile.Key();
    if (!controller) {
        Log::WarningFormat("Data Container '{0}' does not exist.", containerKey);
        if (callback) callback(false, ProfileState(profileKey, true));
        return;
    }
    controller->IsProfileEmpty(profile.UniqueIdentifier(),
                               [profileKey, callback](bool success, bool isEmpty) {
                                   if (callback) callback(success, ProfileState(profileKey, isEmpty));
                               });
}

// Appends one state per checked profile to the `states` passed in. Null profiles are skipped, so
// positions need not match the input: one earlier state and the profiles A, null, B give three
// entries. The profile pointers are not owned and must stay valid until the callback runs, as must
// this object.
void DataContainerControllers::CheckProfilesStatesSequential(std::vector<const IProfile*> profiles,
                                                             std::vector<ProfileState> states,
                                                             ProfileStatesCallback callback) {
    if (!callback) {
        Log::Error("ArgumentNullException: callback");
        return;
    }
    auto collected = std::make_shared<std::vector<ProfileState>>(std::move(states));
    auto failed = std::make_shared<bool>(false);
    auto list = std::make_shared<std::vector<const IProfile*>>(std::move(profiles));
    Sequence(
        list->size(),
        [this, list, collected, failed](std::size_t index, std::function<void()> next) {
            const IProfile* profile = (*list)[index];
            // After a failure the remaining steps only pass control on, so the final callback is
            // still reached, with false and an empty list.
            if (*failed || !profile) return next();
            GetProfileState(*profile, [collected, failed, next](bool success, const ProfileState& state) {
                if (!success)
                    *failed = true;
                else
                    collected->push_back(state);
                next();
            });
        },
        [collected, failed, callback] {
            if (*failed)
                callback(false, {});
            else
                callback(true, *collected);
        });
}

// Clears one container at a time and stops clearing at a failure, whose result is then reported.
// Containers cleared before it stay cleared.
void DataContainerControllers::ClearProfileData(const IProfile& profile, DataResultCallback callback) {
    std::vector<DataContainerController*> controllers;
    for (auto& [key, controller] : dataContainerControllers)
        controllers.push_back(controller.get());
    const std::string identifier = profile.UniqueIdentifier();
    // Shared by all steps and empty as long as nothing has failed, which lets the final step tell
    // success from failure.
    auto failure = std::make_shared<DataResult>();
    Sequence(
        controllers.size(),
        [controllers, identifier, failure](std::size_t index, std::function<void()> next) {
            if (*failure) return next();
            DataContainerController* controller = controllers[index];
            const auto* definition = controller->Configuration().CurrentDataContainerDefinition();
            // A container without profile support keeps unprefixed keys; clearing the empty profile
            // there would delete data that belongs to no profile, such as the current profile's id.
            if (!definition || !definition->enableProfileSupport) return next();
            controller->ClearProfileData(identifier, [failure, next](const DataResult& result) {
                if (!Succeeded(result)) *failure = result;
                next();
            });
        },
        [failure, callback] { Report(callback, *failure ? *failure : DataOperationResult::Success()); });
}

void DataContainerControllers::ClearProfileData(const IProfile& profile, const std::string& containerKey,
                                                DataResultCallback callback) {
    DataContainerController* controller = Find(containerKey);
    if (!controller) {
        Log::WarningFormat("Data Container '{0}' does not exist.", containerKey);
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::ContainerNotFound));
    }
    controller->ClearProfileData(profile.UniqueIdentifier(), std::move(callback));
}

} // namespace Vantrel::Data
