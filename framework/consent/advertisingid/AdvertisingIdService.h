#pragma once

#include "framework/advertisingid/IAdvertisingIdService.h"
#include "framework/kernel/services/CoreService.h"

#include <atomic>
#include <mutex>
#include <string>
#include <memory>

namespace Vantrel::AdvertisingId {

// Asks the platform for the advertising identifier and its limit-ad-tracking setting and keeps the
// status of the latest answer. Calls made while a request is under way join it. The answer may come
// on a platform thread: the cached info, the under-way mark and the pending result are shared with it
// atomically; waiters resume on the main thread.
class AdvertisingIdService : public CoreService, public IAdvertisingIdService {
public:
    AdvertisingIdService();
    ~AdvertisingIdService() override;

    Engine::Event<Privacy::ConsentStatus>& ConsentStatusChanged() override { return _consentStatusChanged; }
    Engine::Awaitable<AdvertisingIdInfo> GetAdvertisingIdInfoAsync() override;
    Privacy::ConsentStatus GetCachedConsentStatus() const override;

    // A platform answer; any thread.
    void OnAdvertisingIdInfoReceived(const AdvertisingIdInfo& info);

    // How the platform's answer finds its service: shared with the listeners a request hands out, and
    // emptied when the service goes, so a late answer reaches nothing.
    class Link;
    std::shared_ptr<Link> ServiceLink() const { return _link; }

protected:
    void Initialize() override {}
    void Deinitialize() override {}
    // Asks the platform; a failure is thrown.
    virtual void FetchAdvertisingIdInfo() = 0;
    // The class name the log lines carry.
    virtual const char* ClassName() const = 0;

private:
    using Pending = Engine::CompletionSource<AdvertisingIdInfo>;

    Engine::Event<Privacy::ConsentStatus> _consentStatusChanged;
    std::atomic<bool> _awaitingNativeResponse{false};
    std::atomic<std::shared_ptr<Pending>> _taskCompletionSource;
    std::atomic<std::shared_ptr<const AdvertisingIdInfo>> _cachedAdvertisingIdInfo;
    std::shared_ptr<Link> _link;
};

class AdvertisingIdService::Link {
public:
    explicit Link(AdvertisingIdService* service) : _service(service) {}
    // Hands the answer to the service while it exists; false when it is gone.
    bool Deliver(const AdvertisingIdInfo& info);
    void Clear();

private:
    std::mutex _mutex;
    AdvertisingIdService* _service;
};

// What log lines print instead of the identifier.
const char* IdPresence(const std::string& id);

} // namespace Vantrel::AdvertisingId
