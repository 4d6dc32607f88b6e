/*
 * Routes save requests for properties and containers either to the save request batcher or
 * straight to the container controllers. The public entry points check the request and choose the
 * route; the explicit variants do the saving, raise the events and then let the batcher send what
 * has queued up. Counters per container and per property record running saves, and a busy target
 * sends new requests to the batcher. When properties have moved between containers, the affected
 * containers are saved together, one after another, by SaveMovedProperties(). Callbacks may run
 * after this object is gone, so they reach it through a weak pointer.
 */
#include "framework/data/DataSaveController.h"

#include "framework/data/DataErrorCodes.h"
#include "framework/data/TaskSaveRequestBatcher.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/utility/ReflectionUtility.h"
#include "framework/kernel/Exception.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/logger/Log.h"

#include <algorithm>
#include <functional>
#include <set>

namespace Vantrel::Data {

namespace {

// A null result is treated as a failure, so callers need no check of their own.
bool Succeeded(const DataResult& result) {
    return result && result->IsSuccess();
}
std::string CodeOf(const DataResult& result) {
    return result ? result->ErrorCode().value_or("") : std::string();
}
std::string DetailsOf(const DataResult& result) {
    return result ? result->ErrorDetails().value_or("") : std::string();
}
// An empty string stands for a property without a container. SaveProperty() relies on this to turn
// temporary properties away.
std::string ContainerOf(const PropertyData& data) {
    return data.CurrentDataContainerKey().value_or("");
}

// One result from several saves: the first failure turns it into "combined_operation_failed".
struct Combined {
    bool success = true;
    std::optional<std::string> code;
    std::optional<std::string> details;
    // Saves reported so far; the total is complete when this reaches `expected`.
    std::size_t finished = 0;
    std::size_t expected = 0;
    // Guards the caller's callback: once set, later results are still counted but no second report
    // is made.
    bool reported = false;

    DataResult Result() const {
        if (success) return DataOperationResult::Success();
        return DataOperationResult::Failure(code.value_or(DataErrorCodes::CombinedOperationFailed),
                                            details.value_or(""));
    }
};

} // namespace

// `alive` holds a pointer to this object. Callbacks keep a weak_ptr to it and lock it before
// touching the controller.
DataSaveController::DataSaveController(Properties& properties_, DataContainerControllers& controllers)
    : properties(properties_), dataContainerControllers(controllers),
      alive(std::make_shared<DataSaveController*>(this)) {}

DataSaveController::~DataSaveController() {
    // From here on, lock() in a pending callback yields null, and the callback leaves the
    // controller alone.
    alive.reset();
}

void DataSaveController::Initialize(const std::string& containerKey, const std::string& batcherTypeName) {
    // SaveAll() leaves out the container with this key.
    internalContainerKey = containerKey;
    // Dropping the old batcher first matters for the check below: if it stayed, a failed type
    // lookup would go unnoticed and the old batcher would remain in use.
    saveRequestBatcher.reset();
    std::string error;
    // The lookup accepts former type names too, so a configuration written before a rename still
    // finds its batcher.
    const Engine::TypeInfo* type = Utility::ReflectionUtility::GetTypeIncludingFormerNames(batcherTypeName);
    if (!type) {
        error = "Could not find type '" + batcherTypeName + "'.";
    } else {
        saveRequestBatcher = SaveRequestBatcher::Create(*type, *this);
        if (!saveRequestBatcher)
            error = "Could not create instance of save request batcher of type '" + std::string(type->Name()) + "'.";
    }
    if (!saveRequestBatcher) {
        // Saving must work whatever the configuration names: the timer batcher takes over.
        Log::Error(error);
        saveRequestBatcher = std::make_unique<TaskSaveRequestBatcher>(*this);
    }
    saveRequestBatcher->Initialize();
}

// A host supplied through `engineHost` takes precedence over the one from Core.
IEngineHostService* DataSaveController::BatcherEngineHost() const {
    return engineHost ? engineHost() : Core::EngineHost();
}

void DataSaveController::Deinitialize() {
    if (saveRequestBatcher) saveRequestBatcher->Deinitialize();
}

void DataSaveController::ChangeConfiguration(const std::string& containerKey,
                                             const Configuration::DataContainerConfigurationChange& change) {
    if (saveRequestBatcher) saveRequestBatcher->ChangeContainerConfiguration(containerKey, change);
}

// Lists every container, including those with batching switched off, since a busy container also
// sends its requests to the batcher. The configurations are pointers, not copies, and must not be
// kept longer than their controllers.
std::vector<std::pair<std::string, const Configuration::DataContainerConfiguration*>>
DataSaveController::BatchedContainers() const {
    std::vector<std::pair<std::string, const Configuration::DataContainerConfiguration*>> list;
    for (const auto& [key, controller] : dataContainerControllers.Controllers())
        list.emplace_back(key, &controller->Configuration());
    return list;
}

// Raise and release must come in pairs, because saves can nest: one left unpaired would keep its
// target marked busy.
void DataSaveController::Set(Semaphore& semaphore, bool raise) {
    if (raise)
        semaphore.Raise();
    else
        semaphore.Release();
}

// Counts running saves instead of setting a flag. During a moved save a container is raised by
// SaveMovedProperties() and again by FullContainerSave(), so it goes 1, 2, 1, 0 and stays busy
// until the outer save ends.
void DataSaveController::SetContainerSaveStatus(const std::string& containerKey, bool, bool saveStatus) {
    auto& info = containerSaveInfo[containerKey];
    if (!info) info = std::make_unique<Semaphore>();
    Set(*info, saveStatus);
    Log::InfoFormat("Set save status of '{0}' to '{1}'. Total '{2}'.", containerKey,
                    saveStatus ? "True" : "False", info->Value());
}

void DataSaveController::SetPropertySaveStatus(const std::shared_ptr<PropertyData>& propertyData, bool,
                                               bool saveStatus) {
    // Keyed by the address of the data object, so the status belongs to that object and not to the
    // property's name.
    auto& info = propertiesSaveInfo[propertyData.get()];
    if (!info) info = std::make_unique<Semaphore>();
    Set(*info, saveStatus);
    Log::InfoFormat("Set save status of '{0}' to '{1}'. Total '{2}'.", propertyData->Key,
                    saveStatus ? "True" : "False", info->Value());
    // The container gets its own count of properties being saved. With two properties of one
    // container under way it stands at 2, and the container counts as busy until both have
    // finished.
    auto& container = propertiesInContainerSave[ContainerOf(*propertyData)];
    if (!container) container = std::make_unique<Semaphore>();
    Set(*container, saveStatus);
}

// Looks up with find() instead of operator[], so asking about an unknown key adds no entry and
// simply answers false.
bool DataSaveController::IsSavingContainer(const std::string& containerKey) const {
    auto found = containerSaveInfo.find(containerKey);
    return found != containerSaveInfo.end() && found->second->IsLocked();
}
bool DataSaveController::IsSavingProperty(const std::shared_ptr<PropertyData>& propertyData) const {
    auto found = propertiesSaveInfo.find(propertyData.get());
    return found != propertiesSaveInfo.end() && found->second->IsLocked();
}
bool DataSaveController::IsSavingPropertyInContainer(const std::string& containerKey) const {
    auto found = propertiesInContainerSave.find(containerKey);
    return found != propertiesInContainerSave.end() && found->second->IsLocked();
}

// True for a busy container even when its batching is off. The batcher then takes the request, so
// it doesn't start a second save on top of the running one.
bool DataSaveController::CheckBatchSaveCondition(const DataContainerController& controller) const {
    return controller.Configuration().enableSaveBatching || IsSavingContainer(controller.Key()) ||
           IsSavingPropertyInContainer(controller.Key());
}
bool DataSaveController::CheckBatchSaveCondition(const std::shared_ptr<PropertyData>& propertyData,
                                                 const DataContainerController& controller) const {
    return CheckBatchSaveCondition(controller) || IsSavingProperty(propertyData);
}

// Raises the general event with the full result first, then the one for success or failure.
// SignalContainerFinished() keeps the same order.
void DataSaveController::SignalPropertyFinished(const std::string& key, const DataResult& result) {
    SavingPropertyFinished(key, result);
    if (Succeeded(result))
        SavingPropertySucceeded(key);
    else
        SavingPropertyFailed(key);
}

void DataSaveController::SignalContainerFinished(const std::string& key, const DataResult& result) {
    SavingContainerFinished(key, result);
    if (Succeeded(result))
        SavingContainerSucceeded(key);
    else
        SavingContainerFailed(key);
}

// Asks the batcher to send the requests queued for this container. The save paths call it last,
// once the save has been reported.
void DataSaveController::Drain(const std::string& containerKey, bool isImmediate) {
    if (saveRequestBatcher) saveRequestBatcher->SaveBatchedRequestsForContainer(containerKey, isImmediate);
}

// An unknown container is reported to the callback as a failure, and no save event is raised for
// it.
void DataSaveController::SaveContainer(const std::string& containerKey, bool isImmediate,
                                       KeyedDataResultCallback callback) {
    Log::InfoFormat("Save Data Container '{0}'", containerKey);
    DataContainerController* controller = dataContainerControllers.Find(containerKey);
    if (!controller) {
        Log::ErrorFormat("Unknown Data Container '{0}'", containerKey);
        if (callback) callback(containerKey, DataOperationResult::Failure(DataErrorCodes::ContainerNotFound));
        return;
    }
    // Without a batcher, as before Initialize(), the request is saved directly even if the
    // container is busy.
    if (!CheckBatchSaveCondition(*controller) || !saveRequestBatcher)
        return SaveContainerExplicit(containerKey, isImmediate, std::move(callback));
    if (isImmediate)
        saveRequestBatcher->SaveContainerImmediate(containerKey, std::move(callback));
    else
        saveRequestBatcher->BatchContainerSave(containerKey, std::move(callback));
}

// Checks run from the property outward: it must exist, have a container, and that container must
// have a controller. Each failed check reports its own error code and ends the request before any
// save event is raised.
void DataSaveController::SaveProperty(const std::string& propertyKey, bool isImmediate,
                                      KeyedDataResultCallback callback) {
    Log::InfoFormat("Save Data Property '{0}'", propertyKey);
    std::shared_ptr<PropertyData> data = properties.GetPropertyData(propertyKey);
    if (!data) {
        Log::WarningFormat("Property '{0}' not found.", propertyKey);
        if (callback) callback(propertyKey, DataOperationResult::Failure(DataErrorCodes::PropertyNotFound));
        return;
    }
    const std::string containerKey = ContainerOf(*data);
    if (containerKey.empty()) {
        std::string text =
            "Property '" + propertyKey + "' is a temporary property and as such cannot be saved.";
        Log::Warning(text);
        if (callback)
            callback(propertyKey, DataOperationResult::Failure(DataErrorCodes::CannotSaveData, text));
        return;
    }
    DataContainerController* controller = dataContainerControllers.Find(containerKey);
    if (!controller) {
        Log::ErrorFormat("Cannot save property '{0}' because data container '{1}' does not exist.",
                         propertyKey, containerKey);
        if (callback) callback(propertyKey, DataOperationResult::Failure(DataErrorCodes::ContainerNotFound));
        return;
    }
    // Unlike the check for a whole container, this one also looks at whether the property itself
    // is being saved.
    if (CheckBatchSaveCondition(data, *controller) && saveRequestBatcher) {
        if (isImmediate)
            saveRequestBatcher->SavePropertyImmediate(data, std::move(callback));
        else
            saveRequestBatcher->BatchPropertySave(data, std::move(callback));
        return;
    }
    SavePropertyExplicit(data, *controller, isImmediate, std::move(callback));
}

// Saves one property without the batcher. If properties have moved into or out of its container,
// writing this one alone is not enough, so the whole moved save runs and its result stands for the
// property.
void DataSaveController::SavePropertyExplicit(const std::shared_ptr<PropertyData>& data,
                                              DataContainerController& controller, bool isImmediate,
                                              KeyedDataResultCallback callback) {
    const std::string key = data->Key;
    Log::InfoFormat("Save Property Explicit '{0}'", key);
    WillSaveProperty(key);
    std::weak_ptr<DataSaveController*> owner = alive;
    if (properties.WasPropertyMovedToOrFromContainer(ContainerOf(*data))) {
        SaveMovedProperties(isImmediate, [owner, key, callback](const DataResult& result) {
            if (auto self = owner.lock()) (*self)->SignalPropertyFinished(key, result);
            if (callback) callback(key, result);
        });
        return;
    }
    // Copied now because the callback may run later and needs the container that this save was
    // started for.
    const std::string containerKey = ContainerOf(*data);
    controller.SaveProperty(data, isImmediate,
                            [owner, key, containerKey, isImmediate,
                             callback](const std::shared_ptr<PropertyData>&, const DataResult& result) {
                                auto self = owner.lock();
                                if (self) (*self)->SignalPropertyFinished(key, result);
                                if (callback) callback(key, result);
                                if (!self) return;
                                // The message is put together only when someone listens to the
                                // event.
                                if (!Succeeded(result) && !(*self)->DataSaveError.IsEmpty())
                                    (*self)->DataSaveError("DataService failed to save property '" + key +
                                                           "' with error:\n" + CodeOf(result) +
                                                           ". Error details: '" + DetailsOf(result) + "'");
                                (*self)->Drain(containerKey, isImmediate);
                            });
}

// Saves a whole container without the batcher. It takes the joint save when moved properties touch
// the container, and FullContainerSave() otherwise.
void DataSaveController::SaveContainerExplicit(const std::string& containerKey, bool isImmediate,
                                               KeyedDataResultCallback callback) {
    Log::InfoFormat("Save Data Container Explicit '{0}'", containerKey);
    DataContainerController* controller = dataContainerControllers.Find(containerKey);
    if (!controller) {
        Log::ErrorFormat("Unknown Data Container '{0}'", containerKey);
        if (callback) callback(containerKey, DataOperationResult::Failure(DataErrorCodes::ContainerNotFound));
        return;
    }
    if (properties.WasPropertyMovedToOrFromContainer(containerKey)) {
        std::weak_ptr<DataSaveController*> owner = alive;
        SaveMovedProperties(isImmediate,
                            [owner, containerKey, isImmediate, callback](const DataResult& result) {
                                auto self = owner.lock();
                                if (self) (*self)->SignalContainerFinished(containerKey, result);
                                if (callback) callback(containerKey, result);
                                if (self) (*self)->Drain(containerKey, isImmediate);
                            });
        return;
    }
    FullContainerSave(*controller, isImmediate, std::move(callback));
}

// Writes all properties of one container and wraps the write in status, events and callback.
// SaveMovedProperties() and SaveAll() build on it as well, so the order of steps inside holds for
// them too.
void DataSaveController::FullContainerSave(DataContainerController& controller, bool isImmediate,
                                           KeyedDataResultCallback callback) {
    const std::string key = controller.Key();
    WillSaveContainer(key);
    SetContainerSaveStatus(key, isImmediate, true);
    std::weak_ptr<DataSaveController*> owner = alive;
    controller.SaveAllProperties(isImmediate, [owner, key, isImmediate, callback](const DataResult& result) {
        auto self = owner.lock();
        // The status is released before the events go out, so a listener that saves the same
        // container again doesn't find it busy because of this finished save.
        if (self) {
            (*self)->SetContainerSaveStatus(key, isImmediate, false);
            (*self)->SignalContainerFinished(key, result);
            if (!Succeeded(result) && !(*self)->DataSaveError.IsEmpty())
                (*self)->DataSaveError("DataService failed to save data container '" + key +
                                       "' with error:\n" + CodeOf(result) + ". Error details: '" +
                                       DetailsOf(result) + "'");
        }
        if (callback) callback(key, result);
        // Comes after the caller's callback, so requests made there can be among those the batcher
        // now sends.
        if (self) (*self)->Drain(key, isImmediate);
    });
}

// Saves every container that a moved property left or entered, one at a time, and stops at the
// first failure. `callback` gets a single result for the whole chain. With no moved properties
// there is nothing to visit, and it reports success at once.
void DataSaveController::SaveMovedProperties(bool isImmediate, DataResultCallback callback) {
    const auto& moved = properties.MovedProperties();
    std::vector<std::string> keys;
    for (const auto& [key, controller] : dataContainerControllers.Controllers()) {
        for (const auto& data : moved) {
            // The loading key names the container the property came from, the request key the one
            // it goes to. One match is enough, and the break keeps a container from being listed
            // twice.
            if (data && (data->LoadingDataContainerKey == key || data->RequestDataContainerKey == key)) {
                keys.push_back(key);
                break;
            }
        }
    }
    // All containers are marked busy before the first one is written, so requests for those
    // further down the chain go to the batcher while they wait.
    for (const auto& key : keys)
        SetContainerSaveStatus(key, isImmediate, true);

    // Destinations first: a container comes after the containers its moved properties went to.
    std::vector<std::string> ordered;
    std::set<std::string> visiting, done;
    // Depth-first walk that appends a container after its destinations. If a property moved from A
    // to B, visit(A) calls visit(B) first, giving B, A. B is then written before A, and if B fails
    // the chain stops and A is not rewritten.
    std::function<void(const std::string&)> visit = [&](const std::string& key) {
        // `visiting` ends the recursion on circular moves. With A to B and B to A, the inner
        // visit(A) returns at once and the order is again B, A.
        if (done.count(key) || visiting.count(key)) return;
        visiting.insert(key);
        for (const auto& data : moved)
            if (data && data->LoadingDataContainerKey == key && data->RequestDataContainerKey)
                if (std::find(keys.begin(), keys.end(), *data->RequestDataContainerKey) != keys.end())
                    visit(*data->RequestDataContainerKey);
        visiting.erase(key);
        done.insert(key);
        ordered.push_back(key);
    };
    for (const auto& key : keys)
        visit(key);

    auto order = std::make_shared<std::vector<std::string>>(std::move(ordered));
    auto collected = std::make_shared<std::vector<std::string>>(keys);
    std::weak_ptr<DataSaveController*> owner = alive;
    // Single exit of the chain: settles the list of moves, releases the statuses raised above and
    // reports.
    auto finish = [owner, collected, isImmediate, callback](const DataResult& result) {
        if (auto self = owner.lock()) {
            // The moves are forgotten only after full success. After a failure they stay listed,
            // and the next moved save tries them again.
            if (Succeeded(result)) (*self)->properties.MovedProperties().clear();
            for (const auto& key : *collected)
                (*self)->SetContainerSaveStatus(key, isImmediate, false);
        }
        Report(callback, result);
    };
    // The steps call each other through callbacks, so the function lives on the heap. It refers to
    // itself by weak_ptr, since a strong one would form a cycle and never be freed; the pending
    // callbacks hold the strong reference that keeps it alive.
    auto step = std::make_shared<std::function<void(std::size_t)>>();
    *step = [owner, order, isImmediate, finish, weak = std::weak_ptr(step)](std::size_t index) {
        auto self = owner.lock();
        if (!self) return;
        if (index >= order->size()) return finish(DataOperationResult::Success());
        DataContainerController* controller = (*self)->dataContainerControllers.Find((*order)[index]);
        auto next = weak.lock();
        // A container whose controller is no longer there is passed over, and the chain goes on
        // with the next.
        if (!controller) return (*next)(index + 1);
        // Asks each container just before its own turn, so the answer takes the earlier writes of
        // the chain into account.
        controller->CanSave([owner, controller, isImmediate, finish, next, index](const DataResult& canSave) {
            auto saver = owner.lock();
            if (!saver) return;
            if (!Succeeded(canSave)) return finish(canSave);
            (*saver)->FullContainerSave(*controller, isImmediate,
                                        [finish, next, index](const std::string&, const DataResult& saved) {
                                            if (!Succeeded(saved)) return finish(saved);
                                            (*next)(index + 1);
                                        });
        });
    };
    (*step)(0);
}

// Saves every container except the internal one and reports one combined result. The containers
// split three ways: those that meet the batch condition go to the batcher, those touched by moves
// are saved jointly, and the rest are saved directly afterwards.
void DataSaveController::SaveAll(bool isImmediate, DataResultCallback callback) {
    std::vector<DataContainerController*> list;
    for (const auto& [key, controller] : dataContainerControllers.Controllers())
        if (key != internalContainerKey) list.push_back(controller.get());
    // With no container to save, no per-container result would ever arrive, so success is reported
    // here.
    if (list.empty()) return Report(callback, DataOperationResult::Success());
    auto combined = std::make_shared<Combined>();
    combined->expected = list.size();
    std::weak_ptr<DataSaveController*> owner = alive;
    KeyedDataResultCallback perContainer = [owner, combined, isImmediate,
                                            callback](const std::string& key, const DataResult& result) {
        // One failure settles the combined outcome, but the other saves still run, and each failed
        // one adds its own line to the details.
        combined->success = combined->success && Succeeded(result);
        if (!Succeeded(result)) {
            combined->code = DataErrorCodes::CombinedOperationFailed;
            if (!combined->details) combined->details = "Save containers failed with details:\n";
            *combined->details += "Saving container '" + key + "' failed with error '" + CodeOf(result) +
                                  "'. Error details: " + DetailsOf(result) + ".\n";
        }
        if (++combined->finished == combined->expected && !combined->reported) {
            combined->reported = true;
            Report(callback, combined->Result());
        }
        if (auto self = owner.lock()) (*self)->Drain(key, isImmediate);
    };
    // Runs backwards because entries are erased on the way: removing index i shifts only later
    // entries, which have been handled already.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (!saveRequestBatcher || !CheckBatchSaveCondition(*list[i])) continue;
        const std::string key = list[i]->Key();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        if (isImmediate)
            saveRequestBatcher->SaveContainerImmediate(key, perContainer);
        else
            saveRequestBatcher->BatchContainerSave(key, perContainer);
    }
    std::vector<DataContainerController*> movedSet;
    for (auto* controller : list)
        if (properties.WasPropertyMovedToOrFromContainer(controller->Key())) movedSet.push_back(controller);
    // Checks `owner` before anything else, since this lambda uses `this` and may run after the
    // controller is gone.
    auto saveRest = [this, owner, isImmediate, perContainer](std::vector<DataContainerController*> rest) {
        if (!owner.lock()) return;
        Log::Info("Save all properties");
        for (auto* controller : rest)
            FullContainerSave(*controller, isImmediate, perContainer);
    };
    if (movedSet.empty()) return saveRest(list);
    // The joint save reports once and not per container, so its containers leave the count. With
    // five containers, two batched and one moved, `expected` drops from 5 to 4: the two batched
    // and the two remaining ones.
    combined->expected -= movedSet.size();
    std::vector<DataContainerController*> rest;
    for (auto* controller : list)
        if (std::find(movedSet.begin(), movedSet.end(), controller) == movedSet.end())
            rest.push_back(controller);
    SaveMovedProperties(isImmediate, [combined, rest, saveRest, callback](const DataResult& result) {
        if (!Succeeded(result)) {
            // Marks the report as made, so batched saves that finish later don't call the callback
            // again. The remaining containers are not saved.
            combined->reported = true;
            return Report(callback, result);
        }
        // Covers the cases where no further container result will trigger the report. If every
        // container was moved, `expected` is 0; if the batched ones finished before the count was
        // lowered, `finished` has already reached it.
        if (combined->expected == 0 || (combined->finished >= combined->expected && !combined->reported)) {
            combined->reported = true;
            Report(callback, combined->Result());
            return;
        }
        saveRest(rest);
    });
}

// Saves a list of properties without the batcher. Those whose container is touched by moves are
// covered by the joint save, and the others follow in groups once it has succeeded. Null entries
// are skipped.
void DataSaveController::SavePropertiesExplicit(const std::vector<std::shared_ptr<PropertyData>>& list,
                                                bool isImmediate, DataResultCallback callback) {
    std::vector<std::shared_ptr<PropertyData>> movedSubset, others;
    for (const auto& data : list) {
        if (!data) continue;
        (properties.WasPropertyMovedToOrFromContainer(ContainerOf(*data)) ? movedSubset : others)
            .push_back(data);
    }
    if (movedSubset.empty()) return SavePropertyGroups(list, isImmediate, std::move(callback));
    for (const auto& data : list)
        if (data) WillSaveProperty(data->Key);
    std::weak_ptr<DataSaveController*> owner = alive;
    SaveMovedProperties(isImmediate,
                        [owner, list, movedSubset, others, isImmediate, callback](const DataResult& result) {
                            auto self = owner.lock();
                            if (!self) return Report(callback, result);
                            // After a failed joint save the others are not attempted, so each
                            // property of the list is signalled as finished with that failure.
                            if (!Succeeded(result)) {
                                for (const auto& data : list)
                                    if (data) (*self)->SignalPropertyFinished(data->Key, result);
                                return Report(callback, result);
                            }
                            for (const auto& data : movedSubset)
                                (*self)->SignalPropertyFinished(data->Key, result);
                            if (others.empty()) return Report(callback, result);
                            (*self)->SavePropertyGroups(others, isImmediate, callback);
                        });
}

// Saves the properties with one call per container and folds the results into one. For a in X, b
// in Y and c in X the groups are X with a and c, and Y with b, so two results are expected.
void DataSaveController::SavePropertyGroups(const std::vector<std::shared_ptr<PropertyData>>& list,
                                            bool isImmediate, DataResultCallback callback) {
    std::vector<std::pair<std::string, std::vector<std::shared_ptr<PropertyData>>>> groups;
    for (const auto& data : list) {
        if (!data) continue;
        const std::string key = ContainerOf(*data);
        auto group =
            std::find_if(groups.begin(), groups.end(), [&](const auto& entry) { return entry.first == key; });
        if (group == groups.end()) {
            groups.emplace_back(key, std::vector<std::shared_ptr<PropertyData>>{});
            // The iterator is fetched anew because emplace_back() can move the vector's storage.
            group = std::prev(groups.end());
        }
        group->second.push_back(data);
    }
    // An empty list, or one of nulls, counts as success, because no group would report otherwise.
    if (groups.empty()) return Report(callback, DataOperationResult::Success());
    // The whole list is marked before the first group starts. If that group finishes immediately
    // and its callback asks for another save, the later properties already count as busy.
    for (const auto& data : list)
        if (data) SetPropertySaveStatus(data, isImmediate, true);
    auto combined = std::make_shared<Combined>();
    combined->expected = groups.size();
    std::weak_ptr<DataSaveController*> owner = alive;
    for (const auto& [key, members] : groups) {
        DataContainerController* controller = dataContainerControllers.Find(key);
        // This group's statuses are released here because no save will do it. The failure is
        // reported right away, while the remaining groups are still saved without a second report.
        if (!controller) {
            Log::Error("Data container with key '" + key + "' does not exist.");
            for (const auto& data : members)
                SetPropertySaveStatus(data, isImmediate, false);
            if (!combined->reported) {
                combined->reported = true;
                Report(callback, DataOperationResult::Failure(DataErrorCodes::ContainerNotFound));
            }
            continue;
        }
        for (const auto& data : members)
            WillSaveProperty(data->Key);
        Log::InfoFormat("Saving '{0}' {1} in container '{2}'", members.size(),
                        members.size() == 1 ? "property" : "properties", key);
        // The lambda holds copies of the key and the members, since `groups` ends with this call
        // and the result may come later.
        controller->SaveProperties(
            members, isImmediate,
            [owner, combined, key, members, isImmediate, callback](const DataResult& result) {
                // Only statuses, events and the batcher need the controller. The combined result
                // is kept up without it, so the caller still gets its answer after the controller
                // is gone.
                auto self = owner.lock();
                if (self)
                    for (const auto& data : members) {
                        (*self)->SetPropertySaveStatus(data, isImmediate, false);
                        (*self)->SignalPropertyFinished(data->Key, result);
                    }
                combined->success = combined->success && Succeeded(result);
                if (!Succeeded(result)) {
                    combined->code = DataErrorCodes::CombinedOperationFailed;
                    if (!combined->details) combined->details = "Save properties failed with details:\n";
                    *combined->details += DetailsOf(result) + "\n";
                }
                if (++combined->finished == combined->expected && !combined->reported) {
                    combined->reported = true;
                    Report(callback, combined->Result());
                }
                if (self) (*self)->Drain(key, isImmediate);
            });
    }
}

} // namespace Vantrel::Data
