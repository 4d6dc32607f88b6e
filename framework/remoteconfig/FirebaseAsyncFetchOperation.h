#pragma once

#include "engine/core/Awaitable.h"
#include "engine/core/Event.h"
#include "framework/remoteconfig/FetchStatus.h"
#include "framework/remoteconfig/RemoteConfigValues.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace Vantrel::Firebase {

// One remote fetch: started once, whoever asks, and completed once. Its result is the values map on
// success and null on failure or cancellation; the first completion wins.
class FirebaseAsyncFetchOperation {
public:
    using Result = std::shared_ptr<const RemoteConfigValues>;

    explicit FirebaseAsyncFetchOperation(std::function<void()> fetchDelegate);

    Engine::Event<const RemoteConfigValues&> Succeeded;
    Engine::Event<> Failed;
    Engine::Event<> Canceled;

    FetchStatus Status() const { return _status.load(); }
    bool IsRunning() const { return Status() == FetchStatus::Running; }
    bool IsCompleted() const;
    Engine::Awaitable<Result> Task() const { return fetchToken.Task(); }

    // Ready: becomes Running and runs the fetch action, under the lock. Otherwise nothing. Any thread.
    void Start();
    // Main thread. A signal after the completion still sets the status, but publishes nothing.
    void SignalSuccess(const std::shared_ptr<const RemoteConfigValues>& values);
    void SignalFail();
    // Only a running fetch is cancelled.
    void Cancel();

private:
    void SetStatus(FetchStatus status);

    Engine::CompletionSource<Result> fetchToken;
    std::function<void()> fetchDelegate;
    std::mutex fetchLock;
    std::atomic<FetchStatus> _status{FetchStatus::Ready};
};

} // namespace Vantrel::Firebase
