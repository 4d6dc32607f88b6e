/*
 * Splits saving into two layers: DataService calls SaveContainer, SaveProperty and SaveAll, while
 * the batcher, which this class owns and serves as host, can reach the explicit saves through
 * ISaveRequestBatcherHost. Semaphores kept per container, per property and per container's
 * properties stand behind the save status. DataService calls Initialize after it has set up the
 * container controllers, and Deinitialize before it takes them down, so a save finds its container
 * in place between the two.
 */
#pragma once

#include "framework/data/DataContainerControllers.h"
#include "framework/data/ISaveRequestBatcherHost.h"
#include "framework/data/Properties.h"
#include "framework/data/SaveRequestBatcher.h"
#include "framework/kernel/observable/Semaphore.h"

#include "engine/core/Event.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vantrel::Data {

// Carries out every save request of the data service: one property, one container or all of them. A
// request for a busy container (batching, or being saved) goes to the save-request batcher; a container
// that properties moved into or out of is saved together with every container the moves touched,
// destinations first. Multi-container saves report one combined result.
class DataSaveController final : public ISaveRequestBatcherHost {
public:
    DataSaveController(Properties& properties, DataContainerControllers& dataContainerControllers);
    ~DataSaveController() override;

    ::Engine::Event<const std::string&> WillSaveContainer;
    ::Engine::Event<const std::string&> SavingContainerSucceeded;
    ::Engine::Event<const std::string&> SavingContainerFailed;
    ::Engine::Event<const std::string&, const DataResult&> SavingContainerFinished;
    ::Engine::Event<const std::string&> WillSaveProperty;
    ::Engine::Event<const std::string&> SavingPropertySucceeded;
    ::Engine::Event<const std::string&> SavingPropertyFailed;
    ::Engine::Event<const std::string&, const DataResult&> SavingPropertyFinished;
    ::Engine::Event<const std::string&> DataSaveError;

    // DataService passes the key of the internal container and the batcher type name from the
    // configuration node.
    void Initialize(const std::string& containerKey, const std::string& batcherTypeName);
    void Deinitialize();
    void ChangeConfiguration(const std::string& containerKey,
                             const Configuration::DataContainerConfigurationChange& change);
    // The controller keeps ownership, so the pointer must not be deleted or held past the
    // controller's life. It is null while there is no batcher.
    SaveRequestBatcher* Batcher() const { return saveRequestBatcher.get(); }

    void SaveContainer(const std::string& containerKey, bool isImmediate, KeyedDataResultCallback callback);
    void SaveProperty(const std::string& propertyKey, bool isImmediate, KeyedDataResultCallback callback);
    void SaveAll(bool isImmediate, DataResultCallback callback);

    // ISaveRequestBatcherHost
    std::vector<std::pair<std::string, const Configuration::DataContainerConfiguration*>>
    BatchedContainers() const override;
    void SaveContainerExplicit(const std::string& containerKey, bool isImmediate,
                               KeyedDataResultCallback callback) override;
    void SavePropertiesExplicit(const std::vector<std::shared_ptr<PropertyData>>& properties,
                                bool isImmediate, DataResultCallback callback) override;
    IEngineHostService* BatcherEngineHost() const override;
    // Where batch routines run; the framework's engine host when not set.
    void SetEngineHostSource(std::function<IEngineHostService*()> source) { engineHost = std::move(source); }
    // Takes the container's controller by reference, so the caller must have looked it up already
    // and dealt with a container that does not exist.
    void SavePropertyExplicit(const std::shared_ptr<PropertyData>& propertyData,
                              DataContainerController& controller, bool isImmediate,
                              KeyedDataResultCallback callback);

    bool CheckBatchSaveCondition(const DataContainerController& controller) const;
    bool CheckBatchSaveCondition(const std::shared_ptr<PropertyData>& propertyData,
                                 const DataContainerController& controller) const;
    bool IsSavingContainer(const std::string& containerKey) const;
    bool IsSavingProperty(const std::shared_ptr<PropertyData>& propertyData) const;
    bool IsSavingPropertyInContainer(const std::string& containerKey) const;
    void SetContainerSaveStatus(const std::string& containerKey, bool isImmediate, bool saveStatus);
    void SetPropertySaveStatus(const std::shared_ptr<PropertyData>& propertyData, bool isImmediate,
                               bool saveStatus);

private:
    // Empty until a source is set. Calling an empty std::function throws, so it has to be tested
    // before use.
    std::function<IEngineHostService*()> engineHost;

    void FullContainerSave(DataContainerController& controller, bool isImmediate,
                           KeyedDataResultCallback callback);
    void SaveMovedProperties(bool isImmediate, DataResultCallback callback);
    void SavePropertyGroups(const std::vector<std::shared_ptr<PropertyData>>& list, bool isImmediate,
                            DataResultCallback callback);
    void SignalPropertyFinished(const std::string& key, const DataResult& result);
    void SignalContainerFinished(const std::string& key, const DataResult& result);
    void Drain(const std::string& containerKey, bool isImmediate);
    static void Set(Semaphore& semaphore, bool raise);

    // Both references belong to the owner and must outlive this object. DataService ensures that
    // by declaring them before its save controller, as members are destroyed in reverse order.
    Properties& properties;
    DataContainerControllers& dataContainerControllers;
    std::unique_ptr<SaveRequestBatcher> saveRequestBatcher;
    std::map<std::string, std::unique_ptr<Semaphore>> containerSaveInfo;
    // Keyed by the address of the property data, not by the property key. The raw pointer does not
    // keep the data alive, so an entry has meaning only while a shared_ptr elsewhere holds that
    // object.
    std::map<const PropertyData*, std::unique_ptr<Semaphore>> propertiesSaveInfo;
    std::map<std::string, std::unique_ptr<Semaphore>> propertiesInContainerSave;
    std::string internalContainerKey;
    // Points back to this controller. A callback that holds a weak_ptr to it can find out whether
    // the controller still exists before using it.
    std::shared_ptr<DataSaveController*> alive;
};

} // namespace Vantrel::Data
