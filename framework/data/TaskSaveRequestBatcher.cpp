/*
 * Ends a container's batch once its wait is over. BeginBatch starts a thread that waits on a
 * shared cancellation source and then posts EndBatch to the main thread, where the held requests
 * are saved. The thread works only on its captured copies and never touches the batch record, so
 * the source's mutex is the only lock here.
 */
#include "framework/data/TaskSaveRequestBatcher.h"

#include "engine/core/FormerlyKnownAsAttribute.h"
#include "engine/core/Reflect.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/utility/ThreadUtility.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

using Vantrel::Log;

void TaskSaveRequestBatcher::CancellationTokenSource::Cancel() {
    {
        // Setting the flag under the mutex keeps a waiter from missing the notification between
        // testing the flag and going to sleep.
        std::lock_guard lock(mutex);
        cancelled = true;
    }
    changed.notify_all();
}

bool TaskSaveRequestBatcher::CancellationTokenSource::IsCancellationRequested() const {
    std::lock_guard lock(mutex);
    return cancelled;
}

bool TaskSaveRequestBatcher::CancellationTokenSource::WaitFor(long long milliseconds) {
    std::unique_lock lock(mutex);
    // The predicate absorbs spurious wake-ups and makes a wait that begins after Cancel return at
    // once.
    return changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return cancelled; });
}

// Cancelling first keeps the join from lasting the rest of the wait. The join is required, because
// destroying a joinable std::thread terminates the program.
TaskSaveRequestBatcher::TaskContainerBatchInfo::~TaskContainerBatchInfo() {
    if (cancellationTokenSource) cancellationTokenSource->Cancel();
    if (wait.joinable()) wait.join();
}

// Only wakes the thread; joining it is left to BeginBatch or the destructor.
void TaskSaveRequestBatcher::TaskContainerBatchInfo::CancelBatch() {
    if (cancellationTokenSource) cancellationTokenSource->Cancel();
    ContainerBatchInfo::CancelBatch();
}

TaskSaveRequestBatcher::TaskSaveRequestBatcher(Vantrel::Data::ISaveRequestBatcherHost& host)
    : SaveRequestBatcher(host), alive(std::make_shared<TaskSaveRequestBatcher*>(this)) {}

TaskSaveRequestBatcher::~TaskSaveRequestBatcher() {
    // Expires the weak pointers before the base class destroys the records, whose joins may let
    // waits post further continuations.
    alive.reset();
}

std::unique_ptr<Vantrel::Data::SaveRequestBatcher::ContainerBatchInfo>
TaskSaveRequestBatcher::CreateBatchInfo(
    const Vantrel::Data::Configuration::DataContainerConfiguration& configuration) {
    auto info = std::make_unique<TaskContainerBatchInfo>();
    FillBatchInfo(*info, configuration);
    return info;
}

void TaskSaveRequestBatcher::BeginBatch(const std::string& dataContainerKey, ContainerBatchInfo& batchInfo) {
    auto& info =
        dynamic_cast<TaskContainerBatchInfo&>(batchInfo); // another record kind is a programming error
    if (info.wait.joinable()) {
        // The previous wait has ended or was cancelled; its thread is finished or about to be.
        if (info.cancellationTokenSource) info.cancellationTokenSource->Cancel();
        // Assigning to a joinable std::thread would terminate the program. The join lasts until
        // the old thread has posted its continuation, so posting must not itself wait for the main
        // thread.
        info.wait.join();
    }
    // Set before the wait is chosen, because EndBatch, which may be called directly below, saves
    // only while a batch is in progress.
    info.isBatchInProgress = true;
    auto source = std::make_shared<CancellationTokenSource>();
    info.cancellationTokenSource = source;
    // Seconds become whole milliseconds, rounded towards zero: 0.0333 gives 33 and 0.0005 gives 0.
    const double product = std::trunc(static_cast<double>(info.batchDuration) * 1000.0);
    try {
        if (!std::isfinite(product) || product < 0)
            throw std::invalid_argument("The batch duration of data container '" + dataContainerKey +
                                        "' is not a valid wait time.");
        const auto milliseconds = static_cast<long long>(product);
        // Below one millisecond no thread is started and the save runs before this method returns,
        // so the request must already be held when the batch begins.
        if (milliseconds < 1) {
            EndBatch(dataContainerKey, source);
            return;
        }
        // A shared copy would keep the pointer lockable after the batcher is destroyed.
        std::weak_ptr<TaskSaveRequestBatcher*> owner = alive;
        info.wait = std::thread([owner, source, milliseconds, dataContainerKey] {
            source->WaitFor(milliseconds);
            // Posted after a timeout and after a cancellation alike; EndBatch decides from the
            // record whether to save.
            Vantrel::Utility::ThreadUtility::ExecuteOnMainThread([owner, source, dataContainerKey] {
                auto self = owner.lock();
                if (!self) return;
                (*self)->EndBatch(dataContainerKey, source);
            });
        });
    } catch (const std::exception& error) {
        Log::ErrorFormat("Exception while starting data save batch:\n{0}", error.what());
        // Also reached when the thread cannot be created. The error is logged and flagged on the
        // record instead of being passed to the caller.
        info.batchFailed = true;
    }
}

void TaskSaveRequestBatcher::EndBatch(const std::string& dataContainerKey,
                                      const std::shared_ptr<CancellationTokenSource>& source) {
    if (source->IsCancellationRequested())
        Log::WarningFormat("The batching task cancellation exception occured: '{0}'", "A task was canceled.");
    // The record may have been replaced since the wait began.
    auto* info = dynamic_cast<TaskContainerBatchInfo*>(FindBatchInfo(dataContainerKey));
    if (!info) return;
    if (info->cancellationTokenSource && !info->cancellationTokenSource->IsCancellationRequested() &&
        info->isBatchInProgress) {
        // Cleared before saving, so that code run by the save already sees this batch as over.
        info->isBatchInProgress = false;
        SaveBatchedRequestsForContainer(dataContainerKey, false);
    }
}

ENGINE_REFLECT_BASES(TaskSaveRequestBatcher, "TaskSaveRequestBatcher", BASES(Vantrel::Data::SaveRequestBatcher),
                     ATTR(Engine::FormerlyKnownAsAttribute("Vantrel.Data.TaskSaveRequestBatcher")));

namespace {
// The initializer performs the registration during static initialization. Its key must stay equal
// to the name reflected above.
const bool registered = Vantrel::Data::SaveRequestBatcher::RegisterFactory(
    "TaskSaveRequestBatcher", [](Vantrel::Data::ISaveRequestBatcherHost& host) -> std::unique_ptr<Vantrel::Data::SaveRequestBatcher> {
        return std::make_unique<TaskSaveRequestBatcher>(host);
    });
} // namespace
