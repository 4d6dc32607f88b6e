#pragma once

#include "engine/core/Routine.h"
#include "framework/data/SaveRequestBatcher.h"

#include <memory>
#include <string>

// A batcher whose batches wait in a routine of the engine host, in real time, so a batch always ends
// in a later frame.
class CoroutineSaveRequestBatcher final : public Vantrel::Data::SaveRequestBatcher {
public:
    class CoroutineContainerBatchInfo final : public ContainerBatchInfo {
    public:
        explicit CoroutineContainerBatchInfo(Vantrel::Data::ISaveRequestBatcherHost& host) : host(host) {}
        ~CoroutineContainerBatchInfo() override;
        void CancelBatch() override;

        Engine::Routine routine;

    private:
        Vantrel::Data::ISaveRequestBatcherHost& host;
    };

    explicit CoroutineSaveRequestBatcher(Vantrel::Data::ISaveRequestBatcherHost& host);
    ~CoroutineSaveRequestBatcher() override;

protected:
    void BeginBatch(const std::string& dataContainerKey, ContainerBatchInfo& batchInfo) override;
    std::unique_ptr<ContainerBatchInfo> CreateBatchInfo(
        const Vantrel::Data::Configuration::DataContainerConfiguration& dataContainerConfiguration) override;

private:
    Engine::Routine BeginBatchEnumerable(std::string dataContainerKey, std::weak_ptr<CoroutineSaveRequestBatcher*> owner,
                                         float batchDuration);

    // The routine's later steps check it, so that they do nothing once the batcher is gone.
    std::shared_ptr<CoroutineSaveRequestBatcher*> alive;
};
