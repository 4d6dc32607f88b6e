/*
 * Turns the saving modes of the data containers into event subscriptions, and the events into save
 * calls. AttachSaveEvents reads the modes into two collections of keys, a list for pause and quit
 * and a map for saving on change, and subscribes only to what they call for. The handlers work
 * from these snapshots, so a changed mode has no effect until UpdateConfigSettings notices it and
 * attaches again. Attaching begins with DetachSaveEvents, so repeated calls do not pile up
 * handlers.
 */
#include "framework/data/AutomaticSaveController.h"

#include "framework/kernel/Core.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/logger/Log.h"

#include <algorithm>

namespace Vantrel::Data {

using Configuration::SavingMode;

// The default source asks the framework for its host at each use instead of keeping a pointer, so
// a host that appears late or goes away is noticed.
AutomaticSaveController::AutomaticSaveController(Properties& properties_,
                                                 DataContainerControllers& controllers,
                                                 DataSaveController& saveController)
    : properties(properties_), dataContainerControllers(controllers), dataSaveController(saveController),
      engineHost([] { return Core::EngineHost(); }) {}

AutomaticSaveController::~AutomaticSaveController() {
    // The engine host may already be gone when the services are destroyed; only our own
    // subscriptions to properties are undone.
    subscribedHost = nullptr;
    DetachSaveEvents();
}

IEngineHostService* AutomaticSaveController::EngineHost() const {
    return engineHost ? engineHost() : nullptr;
}

// Rebuilds both key collections from the current modes before subscribing. With A on `Minimal`, B
// on `Aggresive` and C on `ManualOnly`, the list becomes A and B and the map holds B alone, so the
// first count logged is 2 and the second 1.
void AutomaticSaveController::AttachSaveEvents() {
    Log::Info("Attaching automatic save events..");
    DetachSaveEvents();
    minimalDataContainerControllers.clear();
    aggressiveDataContainerControllers.clear();
    for (const auto& [key, controller] : dataContainerControllers.Controllers()) {
        switch (controller->Configuration().savingMode) {
        case SavingMode::Minimal:
            minimalDataContainerControllers.push_back(key);
            break;
        case SavingMode::Aggresive:
            minimalDataContainerControllers.push_back(key);
            aggressiveDataContainerControllers[key] = true;
            break;
        case SavingMode::ManualOnly:
            break;
        }
    }
    if (minimalDataContainerControllers.empty() && aggressiveDataContainerControllers.empty()) return;
    // Set once some container needs automatic saving, even if there is no host to subscribe to
    // below; changes of aggressive properties are still followed then.
    attached = true;
    Log::InfoFormat("Attaching automatic save events for '{0}' minimal containers.",
                    minimalDataContainerControllers.size());
    if (IEngineHostService* host = EngineHost()) {
        host->ApplicationPause() += {this, &AutomaticSaveController::OnEngineHostApplicationPause};
        host->ApplicationQuit() += {this, &AutomaticSaveController::OnEngineHostApplicationQuit};
        subscribedHost = host;
    }
    if (aggressiveDataContainerControllers.empty()) return;
    Log::InfoFormat("Attaching automatic save events for '{0}' aggressive containers.",
                    aggressiveDataContainerControllers.size());
    properties.PropertyCreated() += {this, &AutomaticSaveController::OnPropertyCreated};
    properties.PropertyRemoved() += {this, &AutomaticSaveController::OnPropertyRemoved};
    propertiesSubscribed = true;
    // Properties that exist already raise no creation event for this controller, so their updates
    // are subscribed to here; later ones are picked up by OnPropertyCreated.
    for (const auto& [key, data] : properties.PropertyData())
        if (data && IsAggressive(*data))
            data->PropertyUpdated() += {this, &AutomaticSaveController::PropertyDataOnPropertyUpdated};
}

// Can be called at any time, also twice or before any attach: the two halves are guarded by
// subscribedHost and propertiesSubscribed, which record what was really subscribed. The key
// collections are left as they are.
void AutomaticSaveController::DetachSaveEvents() {
    if (subscribedHost) {
        // The host may be gone when the framework stops; the current one is asked for.
        if (IEngineHostService* host = EngineHost(); host == subscribedHost) {
            host->ApplicationPause() -= {this, &AutomaticSaveController::OnEngineHostApplicationPause};
            host->ApplicationQuit() -= {this, &AutomaticSaveController::OnEngineHostApplicationQuit};
        }
        // The remembered pointer is only compared, never dereferenced, so it may point to a host
        // that no longer exists.
        subscribedHost = nullptr;
    }
    if (propertiesSubscribed) {
        properties.PropertyCreated() -= {this, &AutomaticSaveController::OnPropertyCreated};
        properties.PropertyRemoved() -= {this, &AutomaticSaveController::OnPropertyRemoved};
        // Goes over all properties without asking IsAggressive, so one that has moved to another
        // container since it was subscribed is released as well.
        for (const auto& [key, data] : properties.PropertyData())
            if (data)
                data->PropertyUpdated() -= {this, &AutomaticSaveController::PropertyDataOnPropertyUpdated};
        propertiesSubscribed = false;
    }
    attached = false;
}

// Compares the live modes with the snapshots and attaches again only on a difference. If B goes
// from `Aggresive` to `Minimal`, it is still in the list but also in the map, so inMap marks the
// snapshot as outdated; an unchanged `Minimal` container is in the list only and changes nothing.
void AutomaticSaveController::UpdateConfigSettings() {
    bool outdated = false;
    for (const auto& [key, controller] : dataContainerControllers.Controllers()) {
        const bool inList =
            std::find(minimalDataContainerControllers.begin(), minimalDataContainerControllers.end(), key) !=
            minimalDataContainerControllers.end();
        const bool inMap = aggressiveDataContainerControllers.count(key) != 0;
        switch (controller->Configuration().savingMode) {
        // A container that left `Aggresive` stops being saved on every change.
        case SavingMode::Minimal:
            outdated = outdated || !inList || inMap;
            break;
        // A container that turned `Aggresive` also needs its place in the pause-and-quit list.
        case SavingMode::Aggresive:
            outdated = outdated || !inMap || !inList;
            break;
        case SavingMode::ManualOnly:
            outdated = outdated || inMap || inList;
            break;
        }
    }
    if (!outdated) return;
    DetachSaveEvents();
    AttachSaveEvents();
}

// Releases a given set of properties while the attachment itself stays. DetachSaveEvents reaches
// only what the property collection holds at that moment, so this serves lists the caller has in
// hand.
void AutomaticSaveController::DetachPropertiesEvents(const std::vector<std::shared_ptr<PropertyData>>& list) {
    if (aggressiveDataContainerControllers.empty()) return;
    for (const auto& data : list)
        if (data && IsAggressive(*data))
            data->PropertyUpdated() -= {this, &AutomaticSaveController::PropertyDataOnPropertyUpdated};
}

// Answers from the snapshot of the last attach, not from the live configuration. A property
// without a container key is never aggressive.
bool AutomaticSaveController::IsAggressive(const PropertyData& data) const {
    auto key = data.CurrentDataContainerKey();
    return key && aggressiveDataContainerControllers.count(*key) != 0;
}

void AutomaticSaveController::OnEngineHostApplicationPause(bool paused) {
    if (paused) SaveContainer();
}

void AutomaticSaveController::OnEngineHostApplicationQuit() {
    SaveContainer();
}

void AutomaticSaveController::SaveContainer() {
    // Works on a copy, so the loop stays valid even if a save leads to a new attach, which clears
    // the list.
    const auto keys = minimalDataContainerControllers;
    for (const auto& key : keys)
        dataSaveController.SaveContainer(key, true, {});
}

void AutomaticSaveController::OnPropertyCreated(PropertyData& data) {
    if (!IsAggressive(data)) return;
    Log::InfoFormat("Saving property '{0}' in container '{1}' because it was just created.", data.Key,
                    data.CurrentDataContainerKey().value_or(""));
    dataSaveController.SaveProperty(data.Key, true, {});
    // Removing before adding leaves one subscription even if the property was already subscribed;
    // two would save each change twice.
    data.PropertyUpdated() -= {this, &AutomaticSaveController::PropertyDataOnPropertyUpdated};
    data.PropertyUpdated() += {this, &AutomaticSaveController::PropertyDataOnPropertyUpdated};
}

void AutomaticSaveController::OnPropertyRemoved(PropertyData& data) {
    if (IsAggressive(data))
        data.PropertyUpdated() -= {this, &AutomaticSaveController::PropertyDataOnPropertyUpdated};
}

// The mode is not checked again here: being subscribed is what marks the property as aggressive.
void AutomaticSaveController::PropertyDataOnPropertyUpdated(PropertyData& data) {
    SavePropertyForAggressiveMode(data);
}

void AutomaticSaveController::SavePropertyForAggressiveMode(PropertyData& data) {
    Log::InfoFormat("Saving property '{0}' in container '{1}' because its value changed.", data.Key,
                    data.CurrentDataContainerKey().value_or(""));
    dataSaveController.SaveProperty(data.Key, true, {});
}

} // namespace Vantrel::Data
