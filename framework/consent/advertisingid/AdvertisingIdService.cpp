/*
 * Runs one platform request at a time and shares its answer among the callers waiting for it.
 * GetAdvertisingIdInfoAsync creates a completion source, marks the request as under way and calls
 * the subclass's fetch; the answer comes back through Link to OnAdvertisingIdInfoReceived, which
 * updates the cache, raises the change event and completes the source. A fetch that throws
 * completes the same source with an unavailable answer.
 */
#include "framework/consent/advertisingid/AdvertisingIdService.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"

#include <exception>

namespace Vantrel::AdvertisingId {

ENGINE_REFLECT_BASES(AdvertisingIdService, "Vantrel.AdvertisingId.AdvertisingIdService",
                     BASES(CoreService, IAdvertisingIdService));

const char* IdPresence(const std::string& id) {
    return id.empty() ? "<no id>" : "<id set>";
}

bool AdvertisingIdService::Link::Deliver(const AdvertisingIdInfo& info) {
    // The lock is held for the whole service call, so Clear, and with it the service's destructor,
    // waits until a delivery in progress has returned.
    std::lock_guard lock(_mutex);
    if (_service == nullptr) return false;
    _service->OnAdvertisingIdInfoReceived(info);
    return true;
}

void AdvertisingIdService::Link::Clear() {
    std::lock_guard lock(_mutex);
    _service = nullptr;
}

AdvertisingIdService::AdvertisingIdService() : _link(std::make_shared<Link>(this)) {}

AdvertisingIdService::~AdvertisingIdService() {
    _link->Clear();
    // A request the platform never answered ends cancelled: no caller waits for a service that is gone.
    if (std::shared_ptr<Pending> pending = _taskCompletionSource.load()) pending->TrySetCancelled();
}

Engine::Awaitable<AdvertisingIdInfo> AdvertisingIdService::GetAdvertisingIdInfoAsync() {
    Log::InfoFormat("{0}::GetAdvertisingIdInfo", ClassName());
    if (_awaitingNativeResponse.load()) {
        if (std::shared_ptr<Pending> pending = _taskCompletionSource.load()) co_return co_await pending->Task();
    }
    // The source and the mark are set before the fetch, because the answer may arrive before the
    // fetch returns. Set afterwards, the answer would find no source to complete, and the mark
    // would stay on after it.
    auto pending = std::make_shared<Pending>();
    _taskCompletionSource.store(pending);
    _awaitingNativeResponse.store(true);
    std::string failure;
    try {
        FetchAdvertisingIdInfo();
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown error";
    }
    if (!failure.empty()) {
        // Every caller that joined this request gets the failure as an answer; the next call asks again.
        Log::ErrorFormat("{0}::FetchAdvertisingIdInfo failed: {1}", ClassName(), failure);
        AdvertisingIdInfo unavailable;
        unavailable.IsSupported = false;
        unavailable.ConsentStatus = Privacy::ConsentStatus::Unavailable;
        unavailable.ErrorMessage = failure;
        pending->TrySetResult(unavailable);
        _awaitingNativeResponse.store(false);
    }
    // After a failed fetch the task already holds the unavailable answer; otherwise it completes
    // with the platform's answer or is cancelled by the destructor.
    co_return co_await pending->Task();
}

Privacy::ConsentStatus AdvertisingIdService::GetCachedConsentStatus() const {
    // The local pointer keeps this answer alive while its status is read, even if another thread
    // stores a newer one.
    const std::shared_ptr<const AdvertisingIdInfo> cached = _cachedAdvertisingIdInfo.load();
    return cached ? cached->ConsentStatus : Privacy::ConsentStatus::Unknown;
}

void AdvertisingIdService::OnAdvertisingIdInfoReceived(const AdvertisingIdInfo& info) {
    Log::InfoFormat("{0}::OnAdvertisingIdInfoReceived AdvertisingIdInfo.ConsentStatus: {1} AdvertisingIdInfo.Id: {2}",
                    ClassName(), Privacy::ToString(info.ConsentStatus), IdPresence(info.Id));
    auto received = std::make_shared<const AdvertisingIdInfo>(info);
    std::shared_ptr<const AdvertisingIdInfo> cached = _cachedAdvertisingIdInfo.load();
    // Only a first answer or a changed status is stored and announced. Denied, Denied, Granted
    // raises the event twice, for the first and third answers. The store comes first, so a handler
    // that asks for the cached status gets the new one.
    if (!cached || cached->ConsentStatus != info.ConsentStatus) {
        _cachedAdvertisingIdInfo.store(received);
        _consentStatusChanged(info.ConsentStatus);
    }
    if (std::shared_ptr<Pending> pending = _taskCompletionSource.load()) pending->TrySetResult(info);
    _awaitingNativeResponse.store(false);
}

} // namespace Vantrel::AdvertisingId
