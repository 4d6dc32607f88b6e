#include "framework/remoteconfig/FirebaseAsyncFetchOperation.h"

#include "framework/kernel/logger/Log.h"

namespace Vantrel::Firebase {

namespace {
constexpr const char* OperationName = "FirebaseAsyncFetchOperation";
}

FirebaseAsyncFetchOperation::FirebaseAsyncFetchOperation(std::function<void()> fetchDelegate)
    : fetchDelegate(std::move(fetchDelegate)) {
    Log::InfoFormat("Created new {0}", OperationName);
}

bool FirebaseAsyncFetchOperation::IsCompleted() const {
    const FetchStatus status = Status();
    return status == FetchStatus::Success || status == FetchStatus::Fail || status == FetchStatus::Canceled;
}

void FirebaseAsyncFetchOperation::SetStatus(FetchStatus status) {
    _status.store(status);
    Log::InfoFormat("Fetching status change: '{0}'.", ToString(status));
}

void FirebaseAsyncFetchOperation::Start() {
    std::lock_guard lock(fetchLock);
    if (Status() != FetchStatus::Ready) return;
    SetStatus(FetchStatus::Running);
    if (fetchDelegate) fetchDelegate();
}

void FirebaseAsyncFetchOperation::SignalSuccess(const std::shared_ptr<const RemoteConfigValues>& values) {
    Log::InfoFormat("{0} {1}.", OperationName, "SignalSuccess");
    SetStatus(FetchStatus::Success);
    if (fetchToken.TrySetResult(values) && values) Succeeded(*values);
}

void FirebaseAsyncFetchOperation::SignalFail() {
    Log::InfoFormat("{0} {1}.", OperationName, "SignalFail");
    SetStatus(FetchStatus::Fail);
    if (fetchToken.TrySetResult(nullptr)) Failed();
}

void FirebaseAsyncFetchOperation::Cancel() {
    if (Status() != FetchStatus::Running) return;
    Log::InfoFormat("{0} {1}.", OperationName, "SignalCanceled");
    SetStatus(FetchStatus::Canceled);
    if (fetchToken.TrySetResult(nullptr)) Canceled();
}

} // namespace Vantrel::Firebase
