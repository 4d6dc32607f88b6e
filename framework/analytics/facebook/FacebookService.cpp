/*
 * Ties the social SDK to the player's consents. An answer on the advertising identifier lets the
 * automatic start go ahead; when the SDK reports that it is ready, both consents are applied
 * before waiting events are handled and listeners are told. App events and purchases all pass
 * through one gate that delivers, queues or drops them by SDK state and legal consent, and a later
 * change of legal consent settles the queue again. Logins, shares, invites and graph requests are
 * not queued: they need a running SDK at the moment of the call.
 */
#include "framework/analytics/facebook/FacebookService.h"

#include "engine/core/Reflect.h"
#include "framework/advertisingid/IAdvertisingIdService.h"
#include "framework/consent/IConsentService.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"
#include "framework/kernel/services/ServiceIdentifyingTypeAttribute.h"
#include "sdk/social/DesktopFacebook.h"

#include <stdexcept>
#include <utility>

namespace Vantrel::Facebook {

ENGINE_REFLECT_INTERFACE(IFacebookService, "Vantrel.Facebook.IFacebookService", BASES(ICoreService),
                         ATTR(ServiceIdentifyingTypeAttribute()));
// The consent service has to be up first, because Initialize throws without it.
ENGINE_REFLECT_BASES(FacebookService, "Vantrel.Facebook.FacebookService", BASES(CoreService, IFacebookService),
                     ATTR(InitializeAfterServicesAttribute({ServiceTypeName::Of<Privacy::IConsentService>(),
                                                            ServiceTypeName::Of<AdvertisingId::IAdvertisingIdService>()})));

namespace {

constexpr const char* ServiceName = "FacebookService";

using Privacy::ConsentStatus;
using Privacy::ConsentType;

} // namespace

void FacebookService::Initialize() {
    if (std::shared_ptr<Config::Config> config = CoreSeam::Config())
        _configNode = config->GetDeserializedPropertyTree<Configuration::FacebookConfigNode>(Configuration::FacebookConfigNode::ConfigKey);
    // A missing section falls back to the node's defaults, in which the automatic start is on.
    if (!_configNode) _configNode = std::make_shared<Configuration::FacebookConfigNode>();
    Privacy::IConsentService* consent = CoreSeam::GetService<Privacy::IConsentService>();
    // Thrown before any handler is added, so a failed start leaves no subscription behind.
    if (consent == nullptr) throw std::runtime_error("FacebookService needs the consent service, and none runs.");
    // Kept so that Deinitialize removes the handlers from the very object they were added to,
    // whatever the service lookup returns by then.
    _subscribedConsent = consent;
    consent->AskForConsentFailed().Add(Engine::Event<std::string>::Handler(this, &FacebookService::OnConsentFailed));
    consent->ConsentChanged().Add(Engine::Event<ConsentType>::Handler(this, &FacebookService::OnConsentChanged));
    // Checked after subscribing: an answer already given starts the SDK here, a later one through
    // OnConsentChanged. The SDK's state is static rather than held by this object, so it may
    // already be running.
    if (!IsSdkInitialized() && _configNode->initializeAutomatically && HasAdvertisingIdConsents()) InitializeSdk();
}

// Each Remove names the same object and method as its Add in Initialize; the two lists must stay
// in step. Clearing the pointer makes a second call harmless.
void FacebookService::Deinitialize() {
    if (_subscribedConsent != nullptr) {
        _subscribedConsent->AskForConsentFailed().Remove(Engine::Event<std::string>::Handler(this, &FacebookService::OnConsentFailed));
        _subscribedConsent->ConsentChanged().Remove(Engine::Event<ConsentType>::Handler(this, &FacebookService::OnConsentChanged));
        _subscribedConsent = nullptr;
    }
}

bool FacebookService::IsSdkInitialized() const {
    return Sdk::Social::DesktopFacebook::IsInitialized();
}

bool FacebookService::IsLoggedIn() const {
    return Sdk::Social::DesktopFacebook::IsLoggedIn();
}

// Takes the first consent listed for the type. No service and an empty list both read as Unknown,
// which holds the automatic start back.
ConsentStatus FacebookService::AdvertisingIdStatus() const {
    Privacy::IConsentService* consent = CoreSeam::GetService<Privacy::IConsentService>();
    if (consent == nullptr) return ConsentStatus::Unknown;
    const std::vector<Privacy::Consent> consents = consent->GetConsents(ConsentType::AdvertisingIdentifier);
    return consents.empty() ? ConsentStatus::Unknown : consents.front().Status();
}

ConsentStatus FacebookService::LegalStatus() const {
    Privacy::IConsentService* consent = CoreSeam::GetService<Privacy::IConsentService>();
    return consent == nullptr ? ConsentStatus::Unknown : consent->GetConsentStatus(UsercentricsServiceId);
}

// Asks whether the question is settled, not whether the player agreed: Denied also returns true,
// and the refusal reaches the SDK later through SetAdvertisingIdConsent. Unavailable lets the
// start go ahead with a warning, since waiting on it could hold the SDK back for good.
bool FacebookService::HasAdvertisingIdConsents() const {
    switch (AdvertisingIdStatus()) {
    case ConsentStatus::Unknown:
        return false;
    case ConsentStatus::Unavailable:
        Log::WarningFormat("{0} :: {1} :: Advertising ID Consent Status Unavailable. Check Consent Service configuration, "
                           "Facebook required Advertising Id consent for proper working.",
                           ServiceName, "HasAdvertisingIdConsents");
        return true;
    case ConsentStatus::Granted:
    case ConsentStatus::Denied:
        return true;
    }
    // Reached only by a value outside the cases above, which is treated like Unknown.
    return false;
}

// Begins the start and returns; the rest happens in OnInitComplete. The consent check belongs to
// the automatic callers, so a direct call starts the SDK whatever the advertising status.
void FacebookService::InitializeSdk() {
    if (IsSdkInitialized() || _initStarted) return;
    // Set before Init, because OnInitComplete clears it: were the callback to run inside Init,
    // setting it afterwards would leave the flag stuck on. Until then it turns away repeated
    // calls.
    _initStarted = true;
    // Covers a call made before Initialize has loaded the configuration.
    if (!_configNode) _configNode = std::make_shared<Configuration::FacebookConfigNode>();
    const Configuration::FacebookConfigNode& node = *_configNode;
    Sdk::Social::StartOptions options;
    options.appId = node.appId;
    options.clientToken = node.clientToken;
    options.cookie = node.cookie;
    options.logging = Log::CanDisplayLog(FilteredLogger::Severity::Info);
    options.status = node.status;
    options.xfbml = node.xfbml;
    options.frictionlessRequests = true;
    options.javascriptSdkLocale = "en_US";
    // The SDK may call back after this object is gone. The service holds the only strong reference
    // to the flag, so an expired pointer means that "this" must not be touched.
    const std::weak_ptr<bool> alive = _alive;
    Sdk::Social::DesktopFacebook::Init(
        options,
        [this, alive](bool isGameShown) {
            if (!alive.expired()) OnHideUnity(isGameShown);
        },
        [this, alive] {
            if (!alive.expired()) OnInitComplete();
        });
}

// The order matters: consents are set before activation and before any queued event leaves, and
// listeners come last, so events they log follow the ones that were waiting.
void FacebookService::OnInitComplete() {
    Log::InfoFormat("{0} :: {1}", ServiceName, "OnInitComplete");
    // From here on IsSdkInitialized turns repeated starts away instead of this flag.
    _initStarted = false;
    SetConsents();
    Sdk::Social::DesktopFacebook::ActivateApp();
    ResolveEventQueue();
    _sdkInitialized();
}

// The argument tells whether the game is visible, so false means an SDK view is about to cover it
// and true that the view has closed.
void FacebookService::OnHideUnity(bool isGameShown) {
    Log::InfoFormat("{0} :: {1} :: {2}", ServiceName, "OnHideUnity", isGameShown);
    if (!isGameShown) _viewWillShow();
    else _viewClosed();
}

void FacebookService::SetConsents() {
    SetLegalConsent(LegalStatus());
    SetAdvertisingIdConsent(AdvertisingIdStatus());
}

// Automatic event logging is on for Granted alone; Unknown and Unavailable switch it off just as
// Denied does. The data processing options are touched only on Granted, where an empty list is
// passed.
void FacebookService::SetLegalConsent(ConsentStatus status) {
    Log::InfoFormat("{0} :: {1} :: {2}", ServiceName, "SetLegalConsent", status);
    if (status == ConsentStatus::Granted) Sdk::Social::DesktopFacebook::SetDataProcessingOptions({});
    Sdk::Social::DesktopFacebook::SetAutoLogAppEventsEnabled(status == ConsentStatus::Granted);
}

// Unlike the legal consent, an unsettled status changes nothing here: the tracking flag is written
// only for a clear yes or no.
void FacebookService::SetAdvertisingIdConsent(ConsentStatus status) {
    Log::InfoFormat("{0} :: {1} :: {2}", ServiceName, "SetAdvertisingIdConsent", status);
    if (status == ConsentStatus::Granted) Sdk::Social::DesktopFacebook::SetAdvertiserTrackingEnabled(true);
    else if (status == ConsentStatus::Denied) Sdk::Social::DesktopFacebook::SetAdvertiserTrackingEnabled(false);
}

// Before the start only the advertising answer matters, as it may trigger the start. A legal
// change needs no handling then, because OnInitComplete reads the current status itself.
void FacebookService::OnConsentChanged(ConsentType type) {
    if (IsSdkInitialized()) {
        if (type != ConsentType::Legal) return;
        SetLegalConsent(LegalStatus());
        // Events kept while the answer was unknown go now, or are dropped after a denial.
        ResolveEventQueue();
        return;
    }
    if (type == ConsentType::AdvertisingIdentifier && _configNode && _configNode->initializeAutomatically &&
        HasAdvertisingIdConsents())
        InitializeSdk();
}

void FacebookService::OnConsentFailed(const std::string& error) {
    Log::InfoFormat("{0} :: {1} :: {2}", ServiceName, "ConsentFailed", error);
}

// Returns true when the SDK is not running, so callers leave on true. Submit still keeps its
// event; the other callers give the request up.
bool FacebookService::WarnIfNotStarted(std::string_view operation) const {
    if (IsSdkInitialized()) return false;
    Log::WarningFormat("{0} :: {1} :: {2}", ServiceName, std::string(operation), std::string(FacebookNotInitializedMessage));
    return true;
}

// The caller must have checked SDK and consent. For a purchase the name and valueToSum are not
// read; for other events the amount and currency are not.
void FacebookService::Deliver(const FbEvent& event) {
    if (event.isPurchase) Sdk::Social::DesktopFacebook::LogPurchase(event.purchaseAmount, event.currency, event.parameters);
    else Sdk::Social::DesktopFacebook::LogAppEvent(event.name, event.valueToSum, event.parameters);
}

void FacebookService::Drop(std::size_t count) {
    // A denial that finds the queue empty must not use up the single warning line.
    if (count == 0) return;
    // The total keeps growing after the line is written. With 3 events queued at the denial and
    // one more submitted later, the line says 3 and the counter reads 4.
    _droppedEvents += count;
    if (_dropLogged) return;
    _dropLogged = true;
    Log::WarningFormat("{0} :: {1} :: {2} app events dropped: the legal consent is denied. Later ones are dropped "
                       "without a line.",
                       ServiceName, "LogEvent", count);
}

void FacebookService::Enqueue(FbEvent event) {
    // Room is made before the push, so the queue never exceeds the limit: with 1000 waiting, the
    // next event pushes out the oldest and the size stays 1000.
    if (_queue.size() >= MaxQueuedEvents) {
        _queue.pop_front();
        ++_overflowedEvents;
        if (!_overflowLogged) {
            _overflowLogged = true;
            Log::WarningFormat("{0} :: {1} :: More than {2} app events wait for the SDK or the legal consent; the "
                               "oldest are dropped. Later ones are dropped without a line.",
                               ServiceName, "LogEvent", MaxQueuedEvents);
        }
    }
    _queue.push_back(std::move(event));
}

// Before the start, events are queued without looking at the legal consent; ResolveEventQueue
// judges them once the SDK runs, so a denied player's early events are dropped at that point.
void FacebookService::Submit(std::string_view operation, FbEvent event) {
    if (WarnIfNotStarted(operation)) {
        Enqueue(std::move(event));
        return;
    }
    switch (LegalStatus()) {
    case ConsentStatus::Granted:
        // Older events go first to keep the order: with A and B waiting, submitting C delivers A,
        // B, C.
        if (!_queue.empty()) ResolveEventQueue();
        Deliver(event);
        return;
    case ConsentStatus::Denied:
        Drop(1);
        return;
    case ConsentStatus::Unknown:
    // Unavailable waits like Unknown, and so does a missing consent service, which LegalStatus
    // reports as Unknown.
    case ConsentStatus::Unavailable:
        Enqueue(std::move(event));
        return;
    }
}

// Does not check the SDK itself; each caller makes sure that it is running.
void FacebookService::ResolveEventQueue() {
    switch (LegalStatus()) {
    case ConsentStatus::Granted:
        while (!_queue.empty()) {
            FbEvent event = std::move(_queue.front());
            // The event is off the queue before it is delivered, so it cannot be sent twice if
            // Deliver leads back here.
            _queue.pop_front();
            Deliver(event);
        }
        return;
    case ConsentStatus::Denied: {
        // The size is read before clearing, as Drop needs it for the counter and the warning.
        const std::size_t count = _queue.size();
        _queue.clear();
        Drop(count);
        return;
    }
    case ConsentStatus::Unknown:
    case ConsentStatus::Unavailable:
        return;
    }
}

void FacebookService::LogEvent(const std::string& name) {
    Submit("LogEvent", FbEvent{name, std::nullopt, FbParameters::object()});
}

void FacebookService::LogEvent(const std::string& name, std::optional<float> valueToSum, const FbParameters& parameters) {
    // Null parameters become an empty object, so Deliver passes on an object for callers who
    // supply none.
    Submit("LogEvent", FbEvent{name, valueToSum, parameters.is_null() ? FbParameters::object() : parameters});
}

void FacebookService::LogPurchase(float value, const std::string& currency) {
    LogPurchase(value, currency, FbParameters::object());
}

void FacebookService::LogPurchase(float value, const std::string& currency, const FbParameters& parameters) {
    // Filled field by field because the purchase fields come last in the struct; the name stays
    // empty and Deliver ignores it.
    FbEvent event;
    event.isPurchase = true;
    event.purchaseAmount = value;
    event.currency = currency;
    event.parameters = parameters.is_null() ? FbParameters::object() : parameters;
    Submit("LogPurchase", std::move(event));
}

void FacebookService::LogLevelEvent(int level) {
    Submit("LogLevelEvent", FbEvent{"fb_mobile_level_achieved", std::nullopt, FbParameters{{"fb_level", level}}});
}

void FacebookService::LogCompletedTutorial(const std::string& contentId, bool success) {
    // Success is sent as the number 1 or 0, not as a boolean.
    Submit("LogCompletedTutorial", FbEvent{"fb_mobile_tutorial_completion", std::nullopt,
                                           FbParameters{{"fb_content_id", contentId}, {"fb_success", success ? 1 : 0}}});
}

void FacebookService::LogSpentCreditsEvent(const std::string& contentId, const std::string& contentType, float totalValue) {
    // The total travels as the event's sum, outside the parameters: spending 25 gives a valueToSum
    // of 25.
    Submit("LogSpentCreditsEvent", FbEvent{"fb_mobile_spent_credits", totalValue,
                                           FbParameters{{"fb_content_id", contentId}, {"fb_content_type", contentType}}});
}

void FacebookService::FacebookLogin(const std::vector<std::string>& permissions, std::function<void(const LoginResult&)> callback) {
    // The short form asks for read permissions; publish permissions need the longer overload with
    // false.
    FacebookLogin(permissions, true, std::move(callback));
}

void FacebookService::FacebookLogin(const std::vector<std::string>& permissions, bool readPermission,
                                    std::function<void(const LoginResult&)> callback) {
    // Without a running SDK the request ends here and the callback is not called.
    if (WarnIfNotStarted("FacebookLogin")) return;
    // Captures only the callback, not the service, so the answer may arrive after the service is
    // gone. The check inside is needed because calling an empty std::function throws.
    auto answer = [callback = std::move(callback)](const Sdk::Social::Answer& result) {
        if (callback) callback(LoginResult(result));
    };
    if (readPermission) Sdk::Social::DesktopFacebook::LogInWithReadPermissions(permissions, answer);
    else Sdk::Social::DesktopFacebook::LogInWithPublishPermissions(permissions, answer);
}

void FacebookService::FacebookLogout() {
    if (WarnIfNotStarted("FacebookLogout")) return;
    Sdk::Social::DesktopFacebook::LogOut();
}

void FacebookService::GraphApiCall(const std::string& query, Plugins::Social::HttpMethod method,
                                   std::function<void(const GraphApiResult&)> callback) {
    GraphApiCall(query, method, FormMap(), std::move(callback));
}

void FacebookService::GraphApiCall(const std::string& query, Plugins::Social::HttpMethod method, const FormMap& form,
                                   std::function<void(const GraphApiResult&)> callback) {
    if (WarnIfNotStarted("GraphApiCall")) return;
    // The method goes to the SDK as its plain enumerator number, so renumbering HttpMethod would
    // change which request is made.
    Sdk::Social::DesktopFacebook::GraphRequest(query, static_cast<int>(method), form,
                                               [callback = std::move(callback)](const Sdk::Social::Answer& result) {
                                                   if (callback) callback(GraphApiResult(result));
                                               });
}

void FacebookService::ShareLink(const std::string& url, std::function<void(const ShareResult&)> callback) {
    if (WarnIfNotStarted("ShareLink")) return;
    // Only the link is supplied by the caller; the answer is converted to a ShareResult before it
    // is handed on.
    Sdk::Social::DesktopFacebook::ShareLink(url, "", "", "", [callback = std::move(callback)](const Sdk::Social::Answer& result) {
        if (callback) callback(ShareResult(result));
    });
}

void FacebookService::Invite(const std::string& message, std::function<void(const InviteResult&)> callback) {
    if (WarnIfNotStarted("Invite")) return;
    // The callback receives the request id and recipients copied out of the answer, so it can keep
    // them.
    Sdk::Social::DesktopFacebook::AppRequest(message, [callback = std::move(callback)](const Sdk::Social::Answer& result) {
        if (callback) callback(InviteResult(result));
    });
}

} // namespace Vantrel::Facebook
