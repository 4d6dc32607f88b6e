#include "framework/crosspromo/waterfallsource/apiconnector/AsyncExtensionMethods.h"

#include "engine/core/Awaitable.h"

namespace Vantrel::CrossPromo::WaterfallSource::ApiConnector::Async {

namespace {

Engine::Awaitable<void> PollUntilDone(std::shared_ptr<Engine::AsyncOperation> operation,
                                      std::function<void()> continuation) {
    while (!operation->isDone())
        co_await Engine::NextFrame{};
    continuation();
}

} // namespace

void AsyncOperationAwaiter::OnCompleted(std::function<void()> continuation) const {
    if (!continuation) return;
    if (IsCompleted()) {
        continuation();
        return;
    }
    Engine::Forget(PollUntilDone(_operation, std::move(continuation)), "[ApiConnector]");
}

} // namespace Vantrel::CrossPromo::WaterfallSource::ApiConnector::Async
