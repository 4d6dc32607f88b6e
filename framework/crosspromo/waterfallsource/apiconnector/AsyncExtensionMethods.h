#pragma once

#include "engine/core/Routine.h"
#include "framework/crosspromo/waterfallsource/apiconnector/WebRequest.h"

#include <coroutine>
#include <functional>
#include <memory>

namespace Vantrel::CrossPromo::WaterfallSource::ApiConnector::Async {

// Awaits any engine operation that completes later (scene or resource loads): it is looked at once a
// frame, and the continuation runs on the main thread in the frame it is found done.
class AsyncOperationAwaiter {
public:
    explicit AsyncOperationAwaiter(std::shared_ptr<Engine::AsyncOperation> operation)
        : _operation(std::move(operation)) {}

    bool IsCompleted() const { return !_operation || _operation->isDone(); }
    void OnCompleted(std::function<void()> continuation) const;
    void GetResult() const {}

    bool await_ready() const { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> waiter) const {
        OnCompleted([waiter] { waiter.resume(); });
    }
    void await_resume() const {}

private:
    std::shared_ptr<Engine::AsyncOperation> _operation;
};

// Awaits a web request's send; the continuation runs on the main thread once the operation reports
// completion, and the result is the request.
class EngineWebRequestAwaiter {
public:
    explicit EngineWebRequestAwaiter(std::shared_ptr<Networking::WebRequestAsyncOperation> operation)
        : _operation(std::move(operation)) {}

    bool IsCompleted() const { return _operation->isDone(); }
    void OnCompleted(std::function<void()> continuation) const { _operation->OnCompleted(std::move(continuation)); }
    std::shared_ptr<Networking::WebRequest> GetResult() const { return _operation->webRequest(); }

    bool await_ready() const { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> waiter) const {
        OnCompleted([waiter] { waiter.resume(); });
    }
    std::shared_ptr<Networking::WebRequest> await_resume() const { return GetResult(); }

private:
    std::shared_ptr<Networking::WebRequestAsyncOperation> _operation;
};

struct AsyncExtensionMethods {
    static EngineWebRequestAwaiter GetAwaiter(std::shared_ptr<Networking::WebRequestAsyncOperation> operation) {
        return EngineWebRequestAwaiter(std::move(operation));
    }
    static AsyncOperationAwaiter GetAwaiter(std::shared_ptr<Engine::AsyncOperation> operation) {
        return AsyncOperationAwaiter(std::move(operation));
    }
};

} // namespace Vantrel::CrossPromo::WaterfallSource::ApiConnector::Async
