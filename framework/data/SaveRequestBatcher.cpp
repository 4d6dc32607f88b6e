/*
 * Collects save requests for containers and single properties and hands them to the host in fewer
 * calls, then passes the one result on to every caller waiting for it. A batched request starts a
 * batch for its container if needed and is held; an immediate one joins the held requests and
 * sends them at once. A held container request takes the property requests of the same container
 * with it. Requests leave the lists before the host is called, so whatever is asked for during a
 * save belongs to the next round.
 */
#include "framework/data/SaveRequestBatcher.h"

#include "engine/core/Reflect.h"
#include "framework/data/DataErrorCodes.h"
#include "framework/kernel/logger/Log.h"

#include <cmath>
#include <limits>

namespace Vantrel::Data {

namespace {
// A local static is built on first use, so factories can be registered during static
// initialization, whatever the order of the translation units.
std::map<std::string, SaveRequestBatcher::Factory>& Factories() {
    static std::map<std::string, SaveRequestBatcher::Factory> factories;
    return factories;
}
} // namespace

// A second registration under the same name replaces the first. The result is true in every case,
// which lets a call serve as the initializer of a static variable.
bool SaveRequestBatcher::RegisterFactory(const std::string& typeFullName, Factory factory) {
    Factories()[typeFullName] = factory;
    return true;
}

// Null when no factory, or a null one, is registered under the type's full name.
std::unique_ptr<SaveRequestBatcher> SaveRequestBatcher::Create(const Engine::TypeInfo& type,
                                                               ISaveRequestBatcherHost& host) {
    const auto found = Factories().find(type.FullName());
    return found != Factories().end() && found->second ? found->second(host) : nullptr;
}

namespace {

// A linear search that needs only `==` and leaves the entries in the order they arrived. Property
// entries are keyed by shared pointer, so they match by record identity, not by property key.
template <class List, class Key> auto FindEntry(List& list, const Key& key) {
    auto it = list.begin();
    while (it != list.end() && !(it->first == key))
        ++it;
    return it;
}

// Empty callbacks are dropped here, so the loops that report results can call each one without a
// test. The entry they came for exists all the same, so a request without callback is still saved.
template <class Callbacks> void Hold(Callbacks& held, KeyedDataResultCallback callback) {
    if (callback) held.push_back(std::move(callback));
}

} // namespace

SaveRequestBatcher::SaveRequestBatcher(ISaveRequestBatcherHost& host) : dataSaveController(host) {}

// With batching disabled in the configuration, no batch starts by itself.
void SaveRequestBatcher::FillBatchInfo(ContainerBatchInfo& info,
                                       const Configuration::DataContainerConfiguration& configuration) {
    info.resolveAutomatically = configuration.enableSaveBatching;
    info.batchDuration = configuration.saveBatchingDuration;
}

void SaveRequestBatcher::Initialize() {
    for (const auto& [key, configuration] : dataSaveController.BatchedContainers())
        if (configuration) containerBatchInfos[key] = CreateBatchInfo(*configuration);
}

// Sends out everything still held, since no later batch can be relied on to do so.
void SaveRequestBatcher::Deinitialize() {
    SaveAllBatchedRequests();
}

const SaveRequestBatcher::ContainerBatchInfo*
SaveRequestBatcher::BatchInfo(const std::string& containerKey) const {
    auto found = containerBatchInfos.find(containerKey);
    return found == containerBatchInfos.end() ? nullptr : found->second.get();
}

SaveRequestBatcher::ContainerBatchInfo* SaveRequestBatcher::FindBatchInfo(const std::string& containerKey) {
    auto found = containerBatchInfos.find(containerKey);
    return found == containerBatchInfos.end() ? nullptr : found->second.get();
}

// Takes over the batching duration alone, and only for a container known since Initialize. A batch
// already running is not restarted here.
void SaveRequestBatcher::ChangeContainerConfiguration(
    const std::string& containerKey, const Configuration::DataContainerConfigurationChange& configuration) {
    Log::InfoFormat("Save Request Batcher change configuration of '{0}'", containerKey);
    auto found = containerBatchInfos.find(containerKey);
    if (found == containerBatchInfos.end()) {
        Log::ErrorFormat("Unknown Data Container '{0}'", containerKey);
        return;
    }
    ContainerBatchInfo& info = *found->second;
    // The tolerance is the smallest positive float, so practically any difference counts: 0.5 to
    // 1.0 is taken over, 0.5 to 0.5 is not.
    if (std::fabs(configuration.SaveBatchingDuration - info.batchDuration) >
        std::numeric_limits<float>::denorm_min())
        info.batchDuration = configuration.SaveBatchingDuration;
}

// Properties without a container share the key "" and so form one group.
std::string SaveRequestBatcher::ContainerKeyOf(const PropertyData& propertyData) {
    return propertyData.CurrentDataContainerKey().value_or("");
}

// The request is held before the check for a failed batch, so that its own callback also learns of
// the failure. Checking first would leave it waiting for some later save.
void SaveRequestBatcher::BatchContainerSave(const std::string& containerKey,
                                            KeyedDataResultCallback saveCallback) {
    Log::InfoFormat("Batching save container request for container '{0}'", containerKey);
    BeginBatchIfNotStarted(containerKey);
    BatchContainerSaveInternal(containerKey, std::move(saveCallback));
    FailHeldRequestsOfFailedBatch(containerKey);
}

// Follows the same order as BatchContainerSave: begin, hold, then check for failure.
void SaveRequestBatcher::BatchPropertySave(const std::shared_ptr<PropertyData>& propertyData,
                                           KeyedDataResultCallback saveCallback) {
    Log::InfoFormat("Batching save property request for property '{0}'", propertyData->Key);
    const std::string key = ContainerKeyOf(*propertyData);
    BeginBatchIfNotStarted(key);
    BatchPropertySaveInternal(propertyData, std::move(saveCallback));
    FailHeldRequestsOfFailedBatch(key);
}

// Adds its own request to the held ones first, so a single save answers this caller and all
// earlier ones for the container.
void SaveRequestBatcher::SaveContainerImmediate(const std::string& containerKey,
                                                KeyedDataResultCallback saveCallback) {
    Log::InfoFormat("Saving all batched request immediately for container '{0}'", containerKey);
    BatchContainerSaveInternal(containerKey, std::move(saveCallback));
    CancelBatchAndSave(containerKey);
}

// Sends all that is held for the property's container, not just this property; if a container save
// is held there, the property goes out as part of it.
void SaveRequestBatcher::SavePropertyImmediate(const std::shared_ptr<PropertyData>& propertyData,
                                               KeyedDataResultCallback saveCallback) {
    Log::InfoFormat("Saving all batched request immediately for container of property '{0}'",
                    propertyData->Key);
    BatchPropertySaveInternal(propertyData, std::move(saveCallback));
    CancelBatchAndSave(ContainerKeyOf(*propertyData));
}

// Further requests join a batch in progress and do not begin it anew. For an unknown container, or
// one that does not resolve automatically, nothing is started, and the requests stay held until
// another call saves them, such as SaveContainerImmediate or Deinitialize.
void SaveRequestBatcher::BeginBatchIfNotStarted(const std::string& key) {
    auto found = containerBatchInfos.find(key);
    if (found == containerBatchInfos.end()) return;
    ContainerBatchInfo& info = *found->second;
    if (info.resolveAutomatically && !info.isBatchInProgress) BeginBatch(key, info);
}

// Keeps one entry per container: three requests for "A" with a callback each make one entry with
// three callbacks, and later one save.
void SaveRequestBatcher::BatchContainerSaveInternal(const std::string& containerKey,
                                                    KeyedDataResultCallback saveCallback) {
    auto held = FindEntry(batchedSaveContainerCalls, containerKey);
    if (held == batchedSaveContainerCalls.end()) {
        batchedSaveContainerCalls.emplace_back(containerKey, Callbacks{});
        held = std::prev(batchedSaveContainerCalls.end());
    }
    Hold(held->second, std::move(saveCallback));
}

// As for containers, repeated requests for one record share an entry and add only their callbacks.
void SaveRequestBatcher::BatchPropertySaveInternal(const std::shared_ptr<PropertyData>& propertyData,
                                                   KeyedDataResultCallback saveCallback) {
    auto held = FindEntry(batchedSavePropertyCalls, propertyData);
    if (held == batchedSavePropertyCalls.end()) {
        batchedSavePropertyCalls.emplace_back(propertyData, Callbacks{});
        held = std::prev(batchedSavePropertyCalls.end());
    }
    Hold(held->second, std::move(saveCallback));
}

// The running batch is cancelled before the save, because the save takes away the requests it was
// collecting. A container without batch information is saved all the same.
void SaveRequestBatcher::CancelBatchAndSave(const std::string& key) {
    auto found = containerBatchInfos.find(key);
    if (found != containerBatchInfos.end() && found->second->isBatchInProgress) found->second->CancelBatch();
    SaveBatchedRequestsForContainer(key, true);
}

// Does nothing unless the container's batch is marked as failed. Otherwise it takes out all
// requests held for the container and answers them with the same failure.
void SaveRequestBatcher::FailHeldRequestsOfFailedBatch(const std::string& key) {
    auto found = containerBatchInfos.find(key);
    if (found == containerBatchInfos.end() || !found->second->batchFailed) return;
    // A batch that cannot wait would hold its requests until some later save; it ends here instead
    // and its callers learn that nothing was saved.
    found->second->batchFailed = false;
    // With the flag cleared, the next request can try to begin a batch again.
    found->second->isBatchInProgress = false;
    DataResult failure =
        DataOperationResult::Failure(DataErrorCodes::CannotSaveData,
                                     "The save batch of data container '" + key + "' could not be started.");
    // The container's callbacks are moved out and the entry erased before any callback runs, since
    // a callback may request a save again and so change the lists.
    Callbacks containerCallbacks;
    auto held = FindEntry(batchedSaveContainerCalls, key);
    if (held != batchedSaveContainerCalls.end()) {
        containerCallbacks = std::move(held->second);
        batchedSaveContainerCalls.erase(held);
    }
    for (auto& [property, callbacks] : ExtractContainerBatchedProperties(key))
        for (const auto& callback : callbacks)
            callback(property->Key, failure);
    for (const auto& callback : containerCallbacks)
        callback(key, failure);
}

// A held container save covers the container's properties as well, so the separate property save
// is needed only when there is none. With nothing held, the host is not called.
void SaveRequestBatcher::SaveBatchedRequestsForContainer(const std::string& dataContainerKey,
                                                         bool isImmediate) {
    auto held = FindEntry(batchedSaveContainerCalls, dataContainerKey);
    if (held != batchedSaveContainerCalls.end()) {
        Callbacks callbacks = std::move(held->second);
        batchedSaveContainerCalls.erase(held);
        SaveBatchedContainerRequests(dataContainerKey, isImmediate, std::move(callbacks));
        return;
    }
    PropertyRequests properties = ExtractContainerBatchedProperties(dataContainerKey);
    if (!properties.empty()) SaveBatchedPropertyRequests(std::move(properties), isImmediate);
}

// Splits the held property requests by container, keeping their order: from p1 in "A", p2 in "B"
// and p3 in "A", the key "A" takes p1 and p3 and leaves p2. The container is determined now and
// not when the request was made, so a property moved in the meantime goes with its present
// container.
SaveRequestBatcher::PropertyRequests
SaveRequestBatcher::ExtractContainerBatchedProperties(const std::string& key) {
    PropertyRequests taken;
    PropertyRequests kept;
    for (auto& request : batchedSavePropertyCalls)
        (ContainerKeyOf(*request.first) == key ? taken : kept).push_back(std::move(request));
    batchedSavePropertyCalls = std::move(kept);
    return taken;
}

void SaveRequestBatcher::SaveBatchedContainerRequests(const std::string& key, bool isImmediate,
                                                      Callbacks callbacks) {
    Log::InfoFormat("Executing batched save call for container '{0}'", key);
    // Shared with the result callback, which may run after this method has returned.
    auto properties = std::make_shared<PropertyRequests>(ExtractContainerBatchedProperties(key));
    dataSaveController.SaveContainerExplicit(key, isImmediate,
                                             [properties, callbacks = std::move(callbacks)](
                                                 const std::string& containerKey, const DataResult& result) {
                                                 // Property callers are answered first, each with its
                                                 // own property key, then the container callers with
                                                 // the container key. All of them get the result of
                                                 // the one container save.
                                                 for (const auto& [property, propertyCallbacks] : *properties)
                                                     for (const auto& callback : propertyCallbacks)
                                                         callback(property->Key, result);
                                                 for (const auto& callback : callbacks)
                                                     callback(containerKey, result);
                                             });
}

// The host reports one result for the whole group without naming a property, so each caller's key
// is added here.
void SaveRequestBatcher::SaveBatchedPropertyRequests(PropertyRequests requests, bool isImmediate) {
    std::vector<std::shared_ptr<PropertyData>> properties;
    properties.reserve(requests.size());
    for (const auto& request : requests)
        properties.push_back(request.first);
    // The record pointers must be copied out above before the requests are moved away.
    auto held = std::make_shared<PropertyRequests>(std::move(requests));
    dataSaveController.SavePropertiesExplicit(properties, isImmediate, [held](const DataResult& result) {
        for (const auto& [property, callbacks] : *held)
            for (const auto& callback : callbacks)
                callback(property->Key, result);
    });
}

// Containers go first, and each takes its own property requests along; only what remains is then
// saved as properties. With a container save held for "A" and properties p1 in "A" and p2 in "B",
// p1 goes with "A" and p2 alone is left for the last call, which may mix properties of several
// containers.
void SaveRequestBatcher::SaveAllBatchedRequests() {
    auto containers = std::move(batchedSaveContainerCalls);
    // A moved-from container is only guaranteed to be valid, not empty, so it is cleared
    // explicitly.
    batchedSaveContainerCalls.clear();
    for (auto& [key, callbacks] : containers)
        SaveBatchedContainerRequests(key, true, std::move(callbacks));
    // Must stay after the loop: taken earlier, the properties would be missing from their
    // containers' saves and be saved separately.
    PropertyRequests properties = std::move(batchedSavePropertyCalls);
    batchedSavePropertyCalls.clear();
    SaveBatchedPropertyRequests(std::move(properties), true);
}

ENGINE_REFLECT_INTERFACE(SaveRequestBatcher, "Vantrel.Data.SaveRequestBatcher");

} // namespace Vantrel::Data
