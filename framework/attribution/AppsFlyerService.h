#pragma once

#include "engine/core/Object.h"
#include "framework/attribution/AppsFlyerConfigNode.h"
#include "framework/attribution/IAttributionService.h"
#include "framework/consent/ConsentType.h"
#include "framework/kernel/services/CoreService.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vantrel::Privacy {
class IConsentService;
}

namespace Vantrel::Firebase {
class IFirebaseMessagingService;
}

namespace Vantrel::Attribution::AppsFlyer {

class AppsFlyerListener;

// Starts the attribution SDK once the player has answered the consents, passes its conversion data on
// and reports events, purchases and ad revenue to it. The SDK's start, the listener and the last
// conversion data belong to the process and outlive the service.
class AppsFlyerService final : public CoreService, public IAttributionService {
public:
    ~AppsFlyerService() override;

    Engine::Event<ConversionMap>& ConversionDataReceived() override { return _conversionDataReceived; }
    Engine::Event<std::string>& ConversionDataFailed() override { return _conversionDataFailed; }
    Engine::Event<>& AttributionProviderStarted() override { return _attributionProviderStarted; }
    ConversionStatus ConversionDataStatus() const override { return _conversionDataStatus; }
    bool IsAttributionProviderStarted() const override { return _isAttributionProviderStarted; }
    std::string UniqueDeviceId() const override;
    std::optional<ConversionMap> ConversionData() const override;
    void StartAttributionProvider() override;
    void SetCustomUserId(const std::string& customUserId) override;
    void SendEvent(const std::string& eventName) override;
    void SendEvent(const std::string& eventName, const std::optional<StringMap>& parameters) override;
    void TrackPurchase(double revenue, const std::string& currency, const std::string& contentId) override;
    void LogAdRevenue(const std::string& monetizationNetwork, AdRevenueMediation mediation, double revenue,
                      const std::string& revenueCurrency, const StringMap& revenueParameters) override;
    void SetAdditionalData(const StringMap& additionalData) override;

    void OnConversionDataSuccess(std::string text);
    void OnConversionDataFail(std::string error);

    // The listener of this process, when made.
    static AppsFlyerListener* Listener();
    // Forgets the process-wide start and conversion data and removes the listener object (tests).
    static void ResetProcessState();

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    bool HasRequiredConsents() const;
    void OnConsentChanged(Privacy::ConsentType type);
    void OnTokenReceived(std::string token);
    void InitPurchaseConnector();

    std::shared_ptr<Configuration::AppsFlyerConfigNode> _configNode;
    bool _hasCustomUserId = false;
    bool _isAttributionProviderStarted = false;
    ConversionStatus _conversionDataStatus = ConversionStatus::Unspecified;
    Privacy::IConsentService* _waitingOnConsent = nullptr;
    Firebase::IFirebaseMessagingService* _waitingOnToken = nullptr;
    AppsFlyerListener* _subscribedListener = nullptr;
    Engine::Event<ConversionMap> _conversionDataReceived;
    Engine::Event<std::string> _conversionDataFailed;
    Engine::Event<> _attributionProviderStarted;
};

} // namespace Vantrel::Attribution::AppsFlyer
