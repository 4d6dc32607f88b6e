/*
 * Runs the attribution SDK for the framework. Initialize loads the settings, attaches to a
 * listener object and sets the SDK up; StartAttributionProvider then starts it, at once or after
 * the consent service reports a change that settles consent. Callback texts travel from the SDK
 * through the listener to the OnConversionData... methods, which update the status and raise
 * events. The listener, the parsed conversion data and the started flag belong to the process, not
 * to one service object, so a service created later finds them as they were.
 */
#include "framework/attribution/AppsFlyerService.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/device/JavaClass.h"
#include "framework/advertisingid/IAdvertisingIdService.h"
#include "framework/analytics/firebase/IFirebaseService.h"
#include "framework/analytics/messaging/IFirebaseMessagingService.h"
#include "framework/attribution/AppsFlyerListener.h"
#include "framework/consent/IConsentService.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/metadata/IApplicationMetadataService.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"
#include "framework/kernel/services/ServiceIdentifyingTypeAttribute.h"
#include "sdk/attribution/DesktopAppsFlyer.h"

#include <charconv>
#include <exception>
#include <stdexcept>

namespace Vantrel::Attribution {

ENGINE_REFLECT_ENUM(ConversionStatus, "Vantrel.Attribution.ConversionStatus", VALUE(Unspecified), VALUE(Received), VALUE(Failed));
ENGINE_REFLECT_ENUM(AdRevenueMediation, "Vantrel.Attribution.AdRevenueMediation", VALUE(LevelPlay), VALUE(AppLovinMax),
                    VALUE(Custom), VALUE(Direct), VALUE(Other));
ENGINE_REFLECT_INTERFACE(IAttributionService, "Vantrel.Attribution.IAttributionService", BASES(ICoreService),
                         ATTR(ServiceIdentifyingTypeAttribute()));

namespace AppsFlyer {

// The Firebase services are named for order only, and the code checks each for null. Coming after
// them gives their app instance id and push token a chance to be there when the SDK starts.
ENGINE_REFLECT_BASES(AppsFlyerService, "Vantrel.Attribution.AppsFlyer.AppsFlyerService", BASES(CoreService, IAttributionService),
                     ATTR(RequiredServicesAttribute({ServiceTypeName::Of<Privacy::IConsentService>(),
                                                     ServiceTypeName::Of<AdvertisingId::IAdvertisingIdService>(),
                                                     ServiceTypeName::Of<Metadata::IApplicationMetadataService>()}),
                          InitializeAfterServicesAttribute({ServiceTypeName::Of<Firebase::IFirebaseService>(),
                                                            ServiceTypeName::Of<Firebase::IFirebaseMessagingService>()})));

namespace {

constexpr const char* ServiceName = "AppsFlyerService";
using Sdk = ::Sdk::Attribution::AppsFlyer;
using Connector = ::Sdk::Attribution::AppsFlyerPurchaseConnector;
constexpr std::string_view BillingListenerClass = "com.android.billingclient.api.BillingClientStateListener";

// State shared by successive service objects. The flag stops a second one from starting the SDK
// again, and the conversion data stays readable after the service that received it is gone.
struct ProcessState {
    Engine::Ref<AppsFlyerListener> listener;
    std::optional<ConversionMap> conversionData;
    bool appsFlyerStarted = false;
};

// Kept until the process ends: services and the listener object may still be torn down after the
// statics.
ProcessState& Process() {
    static ProcessState* state = new ProcessState();
    return *state;
}

// Without a precision, std::to_chars writes the shortest text that reads back as the same double,
// with a dot in any locale: 4.99 gives "4.99" and 5.0 gives "5". That is at most 24 characters, so
// the buffer is large enough.
std::string InvariantShortest(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

AppsFlyerListener* AppsFlyerService::Listener() {
    return Process().listener.get();
}

// Returns the process to its state before the first Initialize. A service that is still subscribed
// loses its listener here; the next Initialize creates a new one.
void AppsFlyerService::ResetProcessState() {
    ProcessState& process = Process();
    if (AppsFlyerListener* listener = process.listener.get()) Engine::Object::DestroyImmediate(listener->gameObject());
    process.listener = nullptr;
    process.conversionData.reset();
    process.appsFlyerStarted = false;
    Sdk::Reset();
}

// The listener outlives the service: it must not call a service that is gone. The other services were
// let go in Deinitialize (they may be gone before this runs).
AppsFlyerService::~AppsFlyerService() {
    // Both tests are needed: the listener may be gone, or be a new one made after
    // ResetProcessState that this service never joined. _subscribedListener is only compared, not
    // followed, as it may point to a destroyed object.
    if (AppsFlyerListener* listener = Process().listener.get(); listener && listener == _subscribedListener) {
        listener->ConversionDataSuccess.Remove(Engine::Event<std::string>::Handler(this, &AppsFlyerService::OnConversionDataSuccess));
        listener->ConversionDataFail.Remove(Engine::Event<std::string>::Handler(this, &AppsFlyerService::OnConversionDataFail));
    }
}

// The order matters: settings first, then the listener and its handlers, then the SDK, and the
// start last. StartAttributionProvider relies on _configNode being set.
void AppsFlyerService::Initialize() {
    if (std::shared_ptr<Config::Config> config = CoreSeam::Config())
        _configNode = config->GetDeserializedPropertyTree<Configuration::AppsFlyerConfigNode>(Configuration::AppsFlyerConfigNode::ConfigKey);
    // Without a stored section the node's defaults apply, which include an automatic start. From
    // here on _configNode is not null.
    if (!_configNode) _configNode = std::make_shared<Configuration::AppsFlyerConfigNode>();
    Metadata::IApplicationMetadataService* metadata = CoreSeam::GetService<Metadata::IApplicationMetadataService>();
    // The SDK cannot be set up without the store's application identifier, so the method stops
    // before it creates or subscribes to anything.
    if (metadata == nullptr) throw std::runtime_error("AppsFlyerService needs the application metadata service, and none runs.");

    ProcessState& process = Process();
    // A listener left by an earlier service object is used again, so the SDK's target object stays
    // the same.
    if (!process.listener) {
        Engine::GameObject* object = Engine::GameObject::Create(std::string(AppsFlyerListener::ObjectName));
        // Keeps the object through scene loads; otherwise the SDK's callbacks would lose their
        // target.
        Engine::Object::DontDestroyOnLoad(object);
        process.listener = object->AddComponent<AppsFlyerListener>();
    }
    _subscribedListener = process.listener.get();
    // Subscribed before initSDK, so that no conversion callback can come before its handlers.
    _subscribedListener->ConversionDataSuccess.Add(Engine::Event<std::string>::Handler(this, &AppsFlyerService::OnConversionDataSuccess));
    _subscribedListener->ConversionDataFail.Add(Engine::Event<std::string>::Handler(this, &AppsFlyerService::OnConversionDataFail));

    Sdk::initSDK(_configNode->devKey, metadata->StoreApplicationIdentifier(), std::string(AppsFlyerListener::ObjectName));
    Sdk::setIsDebug(_configNode->debugMode);
    Sdk::enableTCFDataCollection(true);
    InitPurchaseConnector();
    // When a custom user id is required, the start is left to SetCustomUserId. With
    // startAutomatically off, neither of the two starts the SDK.
    if (_configNode->startAutomatically && !_configNode->startRequiresCustomUserId) StartAttributionProvider();
}

// Sets up automatic purchase reporting. It does nothing but log when the connector is switched off
// or the billing library's listener class is absent.
void AppsFlyerService::InitPurchaseConnector() {
    if (!_configNode->usePurchaseConnector) {
        Log::WarningFormat("{0} :: {1} :: Purchase Connector will not be initialized, because Purchase Connector is turned "
                           "off in Config Node.",
                           ServiceName, "InitAppsFlyerPurchaseConnector");
        return;
    }
    // The connector observes purchases through the billing library, so a build without that class
    // must not go on to the calls below.
    if (!Engine::JavaClass(std::string(BillingListenerClass)).exists()) {
        Log::InfoFormat("{0} :: {1} :: BillingClientStateListener Not Exist, tracking In App Purchases will not be possible.",
                        ServiceName, "InitAppsFlyerPurchaseConnector");
        return;
    }
    // The sandbox, logging and validation options are set between init and build; observing starts
    // only once the connector is built.
    Connector::init(std::string(AppsFlyerListener::ObjectName), Connector::Store::GOOGLE);
    Connector::setIsSandbox(_configNode->purchaseConnectorSandbox);
    Connector::setAutoLogPurchaseRevenue(
        {Connector::AutoLogPurchaseRevenueOptions::AutoLogPurchaseRevenueOptionsAutoRenewableSubscriptions,
         Connector::AutoLogPurchaseRevenueOptions::AutoLogPurchaseRevenueOptionsInAppPurchases});
    Connector::setPurchaseRevenueValidationListeners(true);
    Connector::build();
    Connector::startObservingTransactions();
}

// Detaches from the listener and from the services this one waits on, while those can still be
// called. Each pointer is set to null afterwards, so a second call finds nothing to remove.
void AppsFlyerService::Deinitialize() {
    if (AppsFlyerListener* listener = Process().listener.get(); listener && listener == _subscribedListener) {
        listener->ConversionDataSuccess.Remove(Engine::Event<std::string>::Handler(this, &AppsFlyerService::OnConversionDataSuccess));
        listener->ConversionDataFail.Remove(Engine::Event<std::string>::Handler(this, &AppsFlyerService::OnConversionDataFail));
    }
    _subscribedListener = nullptr;
    if (_waitingOnConsent)
        _waitingOnConsent->ConsentChanged().Remove(Engine::Event<Privacy::ConsentType>::Handler(this, &AppsFlyerService::OnConsentChanged));
    _waitingOnConsent = nullptr;
    if (_waitingOnToken)
        _waitingOnToken->TokenReceived().Remove(Engine::Event<std::string>::Handler(this, &AppsFlyerService::OnTokenReceived));
    _waitingOnToken = nullptr;
}

// Tells whether consent is settled, not what the answer was: any status other than Unknown lets
// the SDK start. No consent service, or a user who has not been asked yet, counts as not settled.
bool AppsFlyerService::HasRequiredConsents() const {
    Privacy::IConsentService* consent = CoreSeam::GetService<Privacy::IConsentService>();
    if (consent == nullptr || !consent->DidAskForConsent(Privacy::ConsentType::All)) return false;
    const std::vector<Privacy::Consent> consents = consent->GetConsents(Privacy::ConsentType::AdvertisingIdentifier);
    // Only the first entry for the advertising identifier is read; an empty list counts as
    // Unknown.
    const Privacy::ConsentStatus status = consents.empty() ? Privacy::ConsentStatus::Unknown : consents.front().Status();
    if (status == Privacy::ConsentStatus::Unknown) return false;
    // Unavailable is let through with a warning, because waiting for an answer could hold the
    // start back for good.
    if (status == Privacy::ConsentStatus::Unavailable)
        Log::WarningFormat("{0} :: {1} :: Advertising ID Consent Status Unavailable. Check Consent Service configuration "
                           "AppsFlyer required Advertising Id consent for proper working.",
                           ServiceName, "HasRequiredConsents");
    return true;
}

// The changed type is ignored and everything is checked anew, since the start depends on more than
// one consent. While something is still open, the subscription stays for the next change.
void AppsFlyerService::OnConsentChanged(Privacy::ConsentType) {
    if (!HasRequiredConsents()) return;
    if (_waitingOnConsent)
        _waitingOnConsent->ConsentChanged().Remove(Engine::Event<Privacy::ConsentType>::Handler(this, &AppsFlyerService::OnConsentChanged));
    // Cleared before the start, so that StartAttributionProvider could subscribe again if it had
    // to wait once more.
    _waitingOnConsent = nullptr;
    StartAttributionProvider();
}

// Starts the SDK at most once per process, unless ResetProcessState clears the flag. Without
// settled consent it subscribes to consent changes and returns; OnConsentChanged then calls it
// again.
void AppsFlyerService::StartAttributionProvider() {
    ProcessState& process = Process();
    if (process.appsFlyerStarted) return;
    if (!HasRequiredConsents()) {
        Privacy::IConsentService* consent = CoreSeam::GetService<Privacy::IConsentService>();
        // A set _waitingOnConsent means the handler is already attached, so repeated start
        // requests do not add it twice.
        if (consent != nullptr && _waitingOnConsent == nullptr) {
            _waitingOnConsent = consent;
            consent->ConsentChanged().Add(Engine::Event<Privacy::ConsentType>::Handler(this, &AppsFlyerService::OnConsentChanged));
        }
        return;
    }
    Log::InfoFormat("{0} :: {1}", ServiceName, "StartAttributionProvider");
    // Set ahead of the SDK calls and the event, so a call made from a subscriber returns at once.
    process.appsFlyerStarted = true;
    // The Firebase app instance id stands in as user id when the application gave none and the
    // settings do not demand one. It is set before startSDK, so the SDK starts with it; a missing
    // or empty id is skipped.
    if (!_hasCustomUserId && !_configNode->startRequiresCustomUserId)
        if (Firebase::IFirebaseService* firebase = CoreSeam::GetService<Firebase::IFirebaseService>())
            if (std::optional<std::string> id = firebase->AppInstanceId(); id && !id->empty()) Sdk::setCustomerUserId(*id);
    _isAttributionProviderStarted = true;
    if (_configNode->userInviteAttribution && !_configNode->oneLinkId.empty()) {
        Log::InfoFormat("{0} :: {1} :: {2}", ServiceName, "SetUserInviteAttribution", _configNode->oneLinkId);
        Sdk::setAppInviteOneLinkID(_configNode->oneLinkId);
    }
    Sdk::startSDK();
    // A token that is already known goes to the SDK now; otherwise OnTokenReceived delivers it
    // later.
    if (Firebase::IFirebaseMessagingService* messaging = CoreSeam::GetService<Firebase::IFirebaseMessagingService>()) {
        if (messaging->PushToken()) {
            Sdk::updateServerUninstallToken(*messaging->PushToken());
        } else {
            // The subscription is kept until Deinitialize, so tokens that arrive after the first
            // are passed on too.
            _waitingOnToken = messaging;
            messaging->TokenReceived().Add(Engine::Event<std::string>::Handler(this, &AppsFlyerService::OnTokenReceived));
        }
    }
    // Raised last: subscribers find the SDK started and the ids and link set.
    _attributionProviderStarted();
}

void AppsFlyerService::OnTokenReceived(std::string token) {
    Sdk::updateServerUninstallToken(token);
}

// May be called before Initialize; the id then goes to the SDK, and with no settings loaded
// nothing is started.
void AppsFlyerService::SetCustomUserId(const std::string& customUserId) {
    // Set before a possible start, and kept if that start has to wait for consent, so the Firebase
    // id does not replace this one later.
    _hasCustomUserId = true;
    Sdk::setCustomerUserId(customUserId);
    if (_configNode && _configNode->startAutomatically && _configNode->startRequiresCustomUserId) StartAttributionProvider();
}

std::string AppsFlyerService::UniqueDeviceId() const {
    return Sdk::getAppsFlyerId();
}

// Returns a copy of the data last parsed in this process, possibly received by an earlier service
// object; none until a parse has succeeded.
std::optional<ConversionMap> AppsFlyerService::ConversionData() const {
    return Process().conversionData;
}

void AppsFlyerService::SendEvent(const std::string& eventName) {
    SendEvent(eventName, std::nullopt);
}

void AppsFlyerService::SendEvent(const std::string& eventName, const std::optional<StringMap>& parameters) {
    Sdk::sendEvent(eventName, parameters);
}

// Sends a purchase event unless the connector covers the purchase. With the connector on, an
// Android build sends only for amazon, samsung, huawei and xiaomi: a 4.99 purchase with
// google_play returns early, while with amazon it is sent with af_revenue "4.99".
void AppsFlyerService::TrackPurchase(double revenue, const std::string& currency, const std::string& contentId) {
    const bool connector = _configNode && _configNode->usePurchaseConnector;
    if (connector && Engine::Application::platform() == Engine::RuntimePlatform::Android) {
        using StoreVariants::Store;
        const Store store = _configNode->storeVariant;
        // Any other store value returns here, so a connector purchase is not counted a second time
        // by this event.
        if (store != Store::amazon && store != Store::samsung && store != Store::huawei && store != Store::xiaomi) return;
    }
    // Sent in this order: currency, revenue, quantity, content id.
    Sdk::sendEvent("af_purchase", StringMap{{"af_currency", currency},
                                            {"af_revenue", InvariantShortest(revenue)},
                                            {"af_quantity", "1"},
                                            {"af_content_id", contentId}});
}

// Translates the framework's mediation value to the SDK's and forwards the revenue. Other has no
// counterpart, so it is logged as a warning and not sent.
void AppsFlyerService::LogAdRevenue(const std::string& monetizationNetwork, AdRevenueMediation mediation, double revenue,
                                    const std::string& revenueCurrency, const StringMap& revenueParameters) {
    using ::Sdk::Attribution::MediationNetwork;
    // This start value remains only for a number outside the enum, which no case handles.
    MediationNetwork network = MediationNetwork::Custom;
    switch (mediation) {
    case AdRevenueMediation::LevelPlay: network = MediationNetwork::IronSource; break;
    case AdRevenueMediation::AppLovinMax: network = MediationNetwork::ApplovinMax; break;
    case AdRevenueMediation::Custom: network = MediationNetwork::Custom; break;
    case AdRevenueMediation::Direct: network = MediationNetwork::DirectMonetization; break;
    case AdRevenueMediation::Other:
        Log::WarningFormat("{0} :: {1} :: AppsFlyer will not log ad revenue for mediation type other.", ServiceName, "LogAdRevenue");
        return;
    }
    Sdk::logAdRevenue(::Sdk::Attribution::AFAdRevenueData(monetizationNetwork, network, revenueCurrency, revenue), revenueParameters);
}

void AppsFlyerService::SetAdditionalData(const StringMap& additionalData) {
    // An empty map does not reach the SDK, so it cannot be used to clear data set earlier.
    if (additionalData.empty()) {
        Log::WarningFormat("{0} :: {1} :: Additional data is empty.", ServiceName, "SetAdditionalData");
        return;
    }
    Sdk::setAdditionalData(additionalData);
}

// Parses the callback text, stores the result for the process and reports it. Exactly one of the
// two conversion events is raised per call.
void AppsFlyerService::OnConversionDataSuccess(std::string text) {
    Log::InfoFormat("{0} :: {1} :: conversionData={2}", ServiceName, "OnConversionDataSuccess", text);
    ProcessState& process = Process();
    try {
        // If parsing throws, the assignment does not happen and the earlier data stays whole.
        process.conversionData = Sdk::CallbackStringToDictionary(text);
    } catch (const std::exception& e) {
        Log::WarningFormat("{0} :: {1} :: Exception while parsing conversion data={2}", ServiceName, "OnConversionDataSuccess",
                           std::string(e.what()));
        // Earlier data outweighs a bad text: if one callback parsed and the next does not,
        // Received is reported again with the first data. Failed is reported only when nothing has
        // been parsed in this process.
        if (process.conversionData) {
            _conversionDataStatus = ConversionStatus::Received;
            _conversionDataReceived(*process.conversionData);
        } else {
            _conversionDataStatus = ConversionStatus::Failed;
            _conversionDataFailed(std::string(e.what()));
        }
        return;
    }
    // The status is set before the event, so a subscriber that reads it sees the new value.
    _conversionDataStatus = ConversionStatus::Received;
    _conversionDataReceived(*process.conversionData);
}

// Reports the SDK's own failure. The stored data is left alone, so ConversionData may still return
// an earlier result while the status is Failed.
void AppsFlyerService::OnConversionDataFail(std::string error) {
    Log::InfoFormat("{0} :: {1} :: error={2}", ServiceName, "OnConversionDataFail", error);
    _conversionDataStatus = ConversionStatus::Failed;
    _conversionDataFailed(error);
}

} // namespace AppsFlyer
} // namespace Vantrel::Attribution
