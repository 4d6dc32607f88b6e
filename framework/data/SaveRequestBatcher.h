#pragma once

#include "framework/data/ISaveRequestBatcherHost.h"
#include "framework/data/PropertyData.h"
#include "framework/data/configuration/DataContainerConfiguration.h"

#include "engine/core/TypeInfo.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vantrel::Data {

// Holds save requests for busy containers, merges repeated requests for one container or property
// into one save, and runs them later through the save controller's explicit saves: when the batch
// window of a batching container ends, when the save controller drains the container after a save,
// on an immediate save, and at deinitialization. Main thread only.
class SaveRequestBatcher {
public:
    class ContainerBatchInfo {
    public:
        virtual ~ContainerBatchInfo() = default;
        virtual void CancelBatch() { isBatchInProgress = false; }

        bool resolveAutomatically = false;
        float batchDuration = 0.0333f; // seconds
        bool isBatchInProgress = false;
        // The wait of the running batch could not be started.
        bool batchFailed = false;
    };

    using Factory = std::unique_ptr<SaveRequestBatcher> (*)(ISaveRequestBatcherHost& host);

    explicit SaveRequestBatcher(ISaveRequestBatcherHost& host);
    virtual ~SaveRequestBatcher() = default;

    // Configuration names batcher classes by type name: each reflected batcher class registers, under
    // its full type name, how it is made with its host. Create gives null for a type that registered nothing.
    static bool RegisterFactory(const std::string& typeFullName, Factory factory);
    static std::unique_ptr<SaveRequestBatcher> Create(const Engine::TypeInfo& type, ISaveRequestBatcherHost& host);
    SaveRequestBatcher(const SaveRequestBatcher&) = delete;
    SaveRequestBatcher& operator=(const SaveRequestBatcher&) = delete;

    void Initialize();
    // Runs every request still held, in immediate mode.
    void Deinitialize();
    void ChangeContainerConfiguration(const std::string& containerKey,
                                      const Configuration::DataContainerConfigurationChange& configuration);

    void BatchContainerSave(const std::string& containerKey, KeyedDataResultCallback saveCallback);
    void BatchPropertySave(const std::shared_ptr<PropertyData>& propertyData,
                           KeyedDataResultCallback saveCallback);
    void SaveContainerImmediate(const std::string& containerKey, KeyedDataResultCallback saveCallback);
    void SavePropertyImmediate(const std::shared_ptr<PropertyData>& propertyData,
                               KeyedDataResultCallback saveCallback);
    // Runs what is held for one container: its container request, which covers its held property
    // requests, or else those property requests.
    void SaveBatchedRequestsForContainer(const std::string& dataContainerKey, bool isImmediate);

    bool HasBatchedRequests() const {
        return !batchedSaveContainerCalls.empty() || !batchedSavePropertyCalls.empty();
    }
    const ContainerBatchInfo* BatchInfo(const std::string& containerKey) const;

protected:
    virtual void BeginBatch(const std::string& dataContainerKey, ContainerBatchInfo& batchInfo) = 0;
    virtual std::unique_ptr<ContainerBatchInfo>
    CreateBatchInfo(const Configuration::DataContainerConfiguration& dataContainerConfiguration) = 0;

    // Copies the container's batching settings into a new record.
    ContainerBatchInfo* FindBatchInfo(const std::string& containerKey);
    static void FillBatchInfo(ContainerBatchInfo& info,
                              const Configuration::DataContainerConfiguration& configuration);

    ISaveRequestBatcherHost& dataSaveController;

private:
    // Callbacks of merged requests, called in arrival order.
    using Callbacks = std::vector<KeyedDataResultCallback>;
    using PropertyRequests = std::vector<std::pair<std::shared_ptr<PropertyData>, Callbacks>>;

    void BeginBatchIfNotStarted(const std::string& key);
    void BatchContainerSaveInternal(const std::string& containerKey, KeyedDataResultCallback saveCallback);
    void BatchPropertySaveInternal(const std::shared_ptr<PropertyData>& propertyData,
                                   KeyedDataResultCallback saveCallback);
    void CancelBatchAndSave(const std::string& key);
    // Fails what is held for a container whose batch wait could not be started.
    void FailHeldRequestsOfFailedBatch(const std::string& key);
    PropertyRequests ExtractContainerBatchedProperties(const std::string& key);
    void SaveBatchedContainerRequests(const std::string& key, bool isImmediate, Callbacks callbacks);
    void SaveBatchedPropertyRequests(PropertyRequests requests, bool isImmediate);
    void SaveAllBatchedRequests();
    static std::string ContainerKeyOf(const PropertyData& propertyData);

    std::map<std::string, std::unique_ptr<ContainerBatchInfo>> containerBatchInfos;
    // Held requests in the order of first holding.
    std::vector<std::pair<std::string, Callbacks>> batchedSaveContainerCalls;
    PropertyRequests batchedSavePropertyCalls;
};

} // namespace Vantrel::Data
