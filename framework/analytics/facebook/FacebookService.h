#pragma once

#include "framework/analytics/facebook/FacebookConfigNode.h"
#include "framework/analytics/facebook/IFacebookService.h"
#include "framework/consent/ConsentType.h"
#include "framework/kernel/services/CoreService.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vantrel::Privacy {
class IConsentService;
}

namespace Vantrel::Facebook {

// An app event (or purchase) waiting for the SDK's start or for the legal consent's answer.
struct FbEvent {
    std::string name;
    std::optional<float> valueToSum;
    FbParameters parameters;
    bool isPurchase = false;
    float purchaseAmount = 0.0f;
    std::string currency;
};

// Starts the social SDK once the advertising-identifier consent has an answer and hands it the
// player's consents. App events follow the legal consent of the SDK's service: while it is denied they
// are dropped (counted, with one line per run), while it is unknown they wait, once granted they go.
class FacebookService final : public CoreService, public IFacebookService {
public:
    static constexpr std::string_view UsercentricsServiceId = "rk_fbsdk1";
    static constexpr std::string_view FacebookNotInitializedMessage = "Facebook SDK is not initialized yet.";

    Engine::Event<>& SdkInitialized() override { return _sdkInitialized; }
    Engine::Event<>& ViewWillShow() override { return _viewWillShow; }
    Engine::Event<>& ViewClosed() override { return _viewClosed; }
    bool IsSdkInitialized() const override;
    bool IsLoggedIn() const override;
    void InitializeSdk() override;
    void FacebookLogin(const std::vector<std::string>& permissions, std::function<void(const LoginResult&)> callback) override;
    void FacebookLogin(const std::vector<std::string>& permissions, bool readPermission,
                       std::function<void(const LoginResult&)> callback) override;
    void FacebookLogout() override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, std::optional<float> valueToSum, const FbParameters& parameters) override;
    void LogPurchase(float value, const std::string& currency) override;
    void LogPurchase(float value, const std::string& currency, const FbParameters& parameters) override;
    void LogLevelEvent(int level) override;
    void LogCompletedTutorial(const std::string& contentId, bool success) override;
    void LogSpentCreditsEvent(const std::string& contentId, const std::string& contentType, float totalValue) override;
    void GraphApiCall(const std::string& query, Plugins::Social::HttpMethod method,
                      std::function<void(const GraphApiResult&)> callback) override;
    void GraphApiCall(const std::string& query, Plugins::Social::HttpMethod method, const FormMap& form,
                      std::function<void(const GraphApiResult&)> callback) override;
    void ShareLink(const std::string& url, std::function<void(const ShareResult&)> callback) override;
    void Invite(const std::string& message, std::function<void(const InviteResult&)> callback) override;

    // The most app events kept while the SDK has not started or the legal consent is unknown; past it
    // the oldest are dropped.
    static constexpr std::size_t MaxQueuedEvents = 1000;

    bool IsInitStarted() const { return _initStarted; }
    // App events and purchases dropped while the legal consent was denied.
    std::size_t DroppedEventCount() const { return _droppedEvents; }
    std::size_t QueuedEventCount() const { return _queue.size(); }
    // App events and purchases dropped, oldest first, because the queue was full.
    std::size_t OverflowedEventCount() const { return _overflowedEvents; }

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    bool HasAdvertisingIdConsents() const;
    void OnInitComplete();
    void OnHideUnity(bool isGameShown);
    void SetConsents();
    void SetLegalConsent(Privacy::ConsentStatus status);
    void SetAdvertisingIdConsent(Privacy::ConsentStatus status);
    void OnConsentChanged(Privacy::ConsentType type);
    void OnConsentFailed(const std::string& error);
    Privacy::ConsentStatus LegalStatus() const;
    Privacy::ConsentStatus AdvertisingIdStatus() const;
    // Sends, queues or drops one event by the SDK's state and the legal consent.
    void Submit(std::string_view operation, FbEvent event);
    void Deliver(const FbEvent& event);
    void Drop(std::size_t count);
    // Keeps the event for later; a full queue lets go of its oldest.
    void Enqueue(FbEvent event);
    void ResolveEventQueue();
    bool WarnIfNotStarted(std::string_view operation) const;

    std::shared_ptr<Configuration::FacebookConfigNode> _configNode;
    bool _initStarted = false;
    std::deque<FbEvent> _queue;
    std::size_t _droppedEvents = 0;
    bool _dropLogged = false;
    std::size_t _overflowedEvents = 0;
    bool _overflowLogged = false;
    Engine::Event<> _sdkInitialized;
    Engine::Event<> _viewWillShow;
    Engine::Event<> _viewClosed;
    Privacy::IConsentService* _subscribedConsent = nullptr;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Vantrel::Facebook
