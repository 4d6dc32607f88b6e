/*
 * Runs each container's save batch as a routine on the engine host that waits for the batch
 * duration and then saves the collected requests. BeginBatch marks the batch record as running and
 * starts the routine; when the wait ends, the routine looks the record up again by key and saves
 * only if it is still running. Cancelling a record stops its routine.
 */
#include "framework/data/CoroutineSaveRequestBatcher.h"

#include "engine/core/FormerlyKnownAsAttribute.h"
#include "engine/core/Reflect.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/logger/Log.h"

using Vantrel::Log;

CoroutineSaveRequestBatcher::CoroutineContainerBatchInfo::~CoroutineContainerBatchInfo() {
    CancelBatch();
}

// Without a host the handle is just dropped. The destructor calls this too, so a destroyed record
// leaves no routine waiting.
void CoroutineSaveRequestBatcher::CoroutineContainerBatchInfo::CancelBatch() {
    if (routine) {
        if (auto* engineHost = host.BatcherEngineHost()) engineHost->StopRoutine(routine);
        routine = {};
    }
    ContainerBatchInfo::CancelBatch();
}

CoroutineSaveRequestBatcher::CoroutineSaveRequestBatcher(Vantrel::Data::ISaveRequestBatcherHost& host)
    : SaveRequestBatcher(host), alive(std::make_shared<CoroutineSaveRequestBatcher*>(this)) {}

CoroutineSaveRequestBatcher::~CoroutineSaveRequestBatcher() {
    alive.reset();
}

std::unique_ptr<Vantrel::Data::SaveRequestBatcher::ContainerBatchInfo>
CoroutineSaveRequestBatcher::CreateBatchInfo(
    const Vantrel::Data::Configuration::DataContainerConfiguration& configuration) {
    // BeginBatch casts its record to this type, so records must be created here. Each one gets the
    // host, which lets it stop its routine without the batcher.
    auto info = std::make_unique<CoroutineContainerBatchInfo>(dataSaveController);
    FillBatchInfo(*info, configuration);
    return info;
}

void CoroutineSaveRequestBatcher::BeginBatch(const std::string& dataContainerKey, ContainerBatchInfo& batchInfo) {
    auto& info =
        dynamic_cast<CoroutineContainerBatchInfo&>(batchInfo); // another record kind is a programming error
    auto* engineHost = dataSaveController.BatcherEngineHost();
    if (!engineHost) {
        Log::Error("Exception while starting data save batch:\nThere is no engine host to run the batch.");
        info.batchFailed = true;
        return;
    }
    // Set before the start, because the routine takes a cleared flag to mean that the batch was
    // cancelled.
    info.isBatchInProgress = true;
    info.routine = engineHost->StartRoutine(BeginBatchEnumerable(dataContainerKey, alive, info.batchDuration));
}

// The key and the weak pointer are taken by value so that they live in the routine's frame; a
// reference to the caller's key could dangle after the wait. After the wait the batcher is reached
// only through the locked pointer, not through `this`.
Engine::Routine CoroutineSaveRequestBatcher::BeginBatchEnumerable(std::string dataContainerKey,
                                                                  std::weak_ptr<CoroutineSaveRequestBatcher*> owner,
                                                                  float batchDuration) {
    co_yield Engine::Wait::SecondsRealtime(batchDuration);
    auto self = owner.lock();
    if (!self) co_return;
    auto* info = (*self)->FindBatchInfo(dataContainerKey);
    if (!info || !info->isBatchInProgress) co_return;
    info->isBatchInProgress = false;
    // The handle is cleared before the save, so a cancel during it does not try to stop the
    // routine that is running.
    if (auto* routineInfo = dynamic_cast<CoroutineContainerBatchInfo*>(info)) routineInfo->routine = {};
    (*self)->SaveBatchedRequestsForContainer(dataContainerKey, false);
}

ENGINE_REFLECT_BASES(CoroutineSaveRequestBatcher, "CoroutineSaveRequestBatcher",
                     BASES(Vantrel::Data::SaveRequestBatcher),
                     ATTR(Engine::FormerlyKnownAsAttribute("Vantrel.Data.CoroutineSaveRequestBatcher")));

namespace {
const bool registered = Vantrel::Data::SaveRequestBatcher::RegisterFactory(
    "CoroutineSaveRequestBatcher",
    [](Vantrel::Data::ISaveRequestBatcherHost& host) -> std::unique_ptr<Vantrel::Data::SaveRequestBatcher> {
        return std::make_unique<CoroutineSaveRequestBatcher>(host);
    });
} // namespace
