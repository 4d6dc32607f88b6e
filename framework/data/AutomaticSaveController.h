#pragma once

#include "framework/data/DataContainerControllers.h"
#include "framework/data/DataSaveController.h"
#include "framework/data/Properties.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Vantrel {
class IEngineHostService;
}

namespace Vantrel::Data {

// Saves containers without being asked, by their saving mode: `Minimal` and `Aggresive` containers
// when the application pauses or quits, and the properties of `Aggresive` containers on every change.
// Every automatic save is immediate, so it is complete before the pause or quit handler returns.
class AutomaticSaveController {
public:
    using EngineHostSource = std::function<IEngineHostService*()>;

    AutomaticSaveController(Properties& properties, DataContainerControllers& dataContainerControllers,
                            DataSaveController& dataSaveController);
    ~AutomaticSaveController();
    AutomaticSaveController(const AutomaticSaveController&) = delete;
    AutomaticSaveController& operator=(const AutomaticSaveController&) = delete;

    // Where the engine host comes from; the framework's by default.
    void SetEngineHostSource(EngineHostSource source) { engineHost = std::move(source); }

    void Initialize() { AttachSaveEvents(); }
    void Deinitialize() { DetachSaveEvents(); }
    void AttachSaveEvents();
    void DetachSaveEvents();
    // Re-attaches when a remote change of saving modes made the attachment out of date.
    void UpdateConfigSettings();
    void DetachPropertiesEvents(const std::vector<std::shared_ptr<PropertyData>>& properties);

    void OnEngineHostApplicationPause(bool paused);
    void OnEngineHostApplicationQuit();
    void OnPropertyCreated(PropertyData& propertyData);
    void OnPropertyRemoved(PropertyData& propertyData);
    void PropertyDataOnPropertyUpdated(PropertyData& propertyData);

    // Saves every container of the pause-and-quit list at once.
    void SaveContainer();

    bool IsAttached() const { return attached; }
    const std::vector<std::string>& MinimalContainerKeys() const { return minimalDataContainerControllers; }

private:
    void SavePropertyForAggressiveMode(PropertyData& propertyData);
    bool IsAggressive(const PropertyData& propertyData) const;
    IEngineHostService* EngineHost() const;

    Properties& properties;
    DataContainerControllers& dataContainerControllers;
    DataSaveController& dataSaveController;
    // Container keys: the controllers are replaced at each initialization of the service.
    std::vector<std::string> minimalDataContainerControllers;
    std::map<std::string, bool> aggressiveDataContainerControllers;
    EngineHostSource engineHost;
    IEngineHostService* subscribedHost = nullptr;
    bool propertiesSubscribed = false;
    bool attached = false;
};

} // namespace Vantrel::Data
