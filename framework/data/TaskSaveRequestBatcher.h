#pragma once

#include "framework/data/SaveRequestBatcher.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// The default batcher: a batch waits on a cancellable timer, and its end runs on the main thread.
class TaskSaveRequestBatcher final : public Vantrel::Data::SaveRequestBatcher {
public:
    // A cancellable wait; shared by the waiting thread and the record that can cancel it.
    class CancellationTokenSource {
    public:
        void Cancel();
        bool IsCancellationRequested() const;
        // Waits up to `milliseconds`; true when cancelled meanwhile.
        bool WaitFor(long long milliseconds);

    private:
        mutable std::mutex mutex;
        std::condition_variable changed;
        bool cancelled = false;
    };

    class TaskContainerBatchInfo final : public ContainerBatchInfo {
    public:
        ~TaskContainerBatchInfo() override;
        void CancelBatch() override;

        std::shared_ptr<CancellationTokenSource> cancellationTokenSource;
        std::thread wait;
    };

    explicit TaskSaveRequestBatcher(Vantrel::Data::ISaveRequestBatcherHost& host);
    ~TaskSaveRequestBatcher() override;

protected:
    void BeginBatch(const std::string& dataContainerKey, ContainerBatchInfo& batchInfo) override;
    std::unique_ptr<ContainerBatchInfo> CreateBatchInfo(
        const Vantrel::Data::Configuration::DataContainerConfiguration& dataContainerConfiguration) override;

private:
    void EndBatch(const std::string& dataContainerKey,
                  const std::shared_ptr<CancellationTokenSource>& source);

    // Continuations queued for the main thread check it, so that they do nothing once the batcher is gone.
    std::shared_ptr<TaskSaveRequestBatcher*> alive;
};
