#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <memory>

namespace Vantrel {

// A wait for an engine asynchronous operation that also reports its progress while a routine polls it.
class EngineAsyncOperationAwaiter : public ::Engine::CustomWait {
public:
    // Raised with the new progress whenever it changes.
    ::Engine::Event<float> ProgressChangedTo;

    explicit EngineAsyncOperationAwaiter(std::shared_ptr<::Engine::AsyncOperation> operation);

    bool keepWaiting() override;
    float Progress() const { return asyncOperation ? asyncOperation->progress() : 0.0f; }

protected:
    virtual void UpdateProgress();

    std::shared_ptr<::Engine::AsyncOperation> asyncOperation;
    float lastCheckedProgress = 0.0f;
};

} // namespace Vantrel
