/*
 * Polls an engine operation on behalf of a waiting routine and raises an event when its progress
 * moves. Each keepWaiting call first compares the progress with the last reported value, then asks
 * whether the operation is done.
 */
#include "framework/kernel/waits/EngineAsyncOperationAwaiter.h"

#include "framework/kernel/logger/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Vantrel {

EngineAsyncOperationAwaiter::EngineAsyncOperationAwaiter(std::shared_ptr<::Engine::AsyncOperation> operation)
    : asyncOperation(std::move(operation)) {
    if (!asyncOperation)
        Log::Error("AsyncOperation that is assigned in the constructor is null. This is not supported.");
}

bool EngineAsyncOperationAwaiter::keepWaiting() {
    if (!asyncOperation) {
        Log::Error("AsyncOperation has to be set in the constructor of the EngineAsyncOperationAwaiter.");
        // Ends the wait at once, so a null operation cannot hold the routine forever.
        return false;
    }
    // Comes before the isDone check, so the poll that ends the wait still reports the final
    // progress.
    UpdateProgress();
    return !asyncOperation->isDone();
}

void EngineAsyncOperationAwaiter::UpdateProgress() {
    const float progress = asyncOperation->progress();
    // The engine's approximate equality of floats.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(progress), std::fabs(lastCheckedProgress)),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
    // The last value is kept on a skipped change, so tiny steps add up until they exceed the
    // tolerance.
    if (std::fabs(progress - lastCheckedProgress) < tolerance) return;
    lastCheckedProgress = progress;
    ProgressChangedTo(progress);
}

} // namespace Vantrel
