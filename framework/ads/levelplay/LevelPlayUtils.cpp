/*
 * Starts the mediation SDK behind two gates, consent and attribution, and turns its impression
 * events into the ads service's own type. Each gate sets a flag in the process state, and the one
 * that opens last calls InitIronSource. The SDK's completion event then leads to
 * AfterIronSourceInit, which runs the waiting callbacks and subscribes the impression handler. The
 * handlers of one start share a StartContext, and a reset marks it retired so that those still
 * subscribed do nothing.
 */
#include "framework/ads/levelplay/LevelPlayUtils.h"

#include "engine/core/Delegate.h"
#include "engine/device/JavaClass.h"
#include "engine/device/JavaValue.h"
#include "framework/ads/AdImpressionInfo.h"
#include "framework/ads/IAdvertisementsService.h"
#include "framework/ads/levelplay/LevelPlayConfigNode.h"
#include "framework/ads/userjourney/LevelPlayUserJourneyService.h"
#include "framework/attribution/IAttributionService.h"
#include "framework/consent/IConsentService.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "sdk/mediation/IronSource.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vantrel::Advertisements::LevelPlay {

namespace {

using Sdk::Mediation::IronSource;
using Privacy::ConsentStatus;
using Privacy::ConsentType;

// What the first call's gate handlers share; they keep it alive as long as they stay subscribed.
struct StartContext {
    std::shared_ptr<LevelPlayConfigNode> configNode;
    std::string appKey;
    // Not owned. Null when the program has no consent service; the handlers that use it unchecked
    // are reached only when it is set.
    Privacy::IConsentService* consentService = nullptr;
    Attribution::IAttributionService* attributionService = nullptr;
    std::function<void()> onInitialized;
    // Set when the legal handlers are subscribed, so that one context adds them once.
    bool waitingForLegal = false;
    // Set when init is called, whereas ironSourceInitialized waits for the SDK's completion event.
    // Between the two the SDK is still starting.
    bool sdkInitCalled = false;
    ::Engine::Delegate<void()> afterInit;
    bool retired = false; // the process state was reset: its handlers do nothing any more
};

// initStarted marks the first caller's setup, consentKnown and attributionKnown are the two gates,
// and ironSourceInitialized marks the SDK's own completion.
struct ProcessState {
    bool ironSourceInitialized = false;
    bool consentKnown = false;
    bool attributionKnown = false;
    bool initStarted = false;
    // Callbacks of callers that came after the first but before the SDK's completion, in order of
    // arrival. Empty ones are queued too and skipped when the queue runs.
    std::vector<std::function<void()>> deferredOnInitialized;
    std::shared_ptr<StartContext> context;
};

// Kept until the process ends: SDK events may still arrive while statics are torn down.
ProcessState& Process() {
    static ProcessState* state = new ProcessState();
    return *state;
}

// One delegate for the whole process, so that Remove is given the same object that Add was.
const ::Engine::Delegate<void(const Sdk::Mediation::IronSourceImpressionData&)>& ImpressionHandler() {
    static const ::Engine::Delegate<void(const Sdk::Mediation::IronSourceImpressionData&)> handler(
        [](const Sdk::Mediation::IronSourceImpressionData& data) { LevelPlayUtils::ImpressionDataReadyEvent(data); });
    return handler;
}

void AfterIronSourceInit(const std::shared_ptr<StartContext>& context) {
    if (context->retired) return;
    Sdk::Mediation::IronSourceEvents::onSdkInitializationCompletedEvent.Remove(context->afterInit);
    ProcessState& process = Process();
    // Set before the callbacks run: one that calls EnsureIronSourceIsInitialized again is then
    // served at once instead of joining a queue that is about to be emptied.
    process.ironSourceInitialized = true;
    if (context->onInitialized) context->onInitialized();
    // The queue is moved out first, so the loop walks a vector that no callback can change.
    const std::vector<std::function<void()>> deferred = std::exchange(process.deferredOnInitialized, {});
    for (const auto& callback : deferred) {
        if (callback) callback();
    }
    auto& impressions = Sdk::Mediation::IronSourceEvents::onImpressionDataReadyEvent;
    // Removing first keeps a single subscription when the SDK is started again; a second one would
    // report an impression twice.
    impressions.Remove(ImpressionHandler());
    impressions.Add(ImpressionHandler());
}

void InitIronSource(const std::shared_ptr<StartContext>& context) {
    // One start per process: a consent change while the SDK is starting only updates its flags.
    if (context->sdkInitCalled) return;
    context->sdkInitCalled = true;
    // The context owns this delegate, so a shared pointer in the capture would form a cycle and
    // the context would never be freed.
    context->afterInit = ::Engine::Delegate<void()>([weak = std::weak_ptr<StartContext>(context)] {
        if (const auto alive = weak.lock()) AfterIronSourceInit(alive);
    });
    // Subscribed before init, so that a completion raised during that call is not missed.
    Sdk::Mediation::IronSourceEvents::onSdkInitializationCompletedEvent.Add(context->afterInit);
    // Null when there is no journey service or it is of another class; the SDK then starts without
    // it.
    auto* journey = dynamic_cast<UserJourney::LevelPlay::LevelPlayUserJourneyService*>(
        CoreSeam::GetService<UserJourney::IUserJourneyService>());
    if (journey) {
        // A failing ad-quality start must not keep every ad of the run from loading.
        try {
            journey->StartUserJourney(context->appKey);
        } catch (const std::exception& error) {
            Log::Error(std::string("[LevelPlay] User journey failed to start: ") + error.what());
        } catch (...) {
            Log::Error("[LevelPlay] User journey failed to start: unknown error");
        }
    }
    IronSource::Agent().init(context->appKey);
}

// Passes the decision to the SDK and opens the consent gate. Before the start it may also launch
// the SDK; later calls only update the flags. If consent comes first, attributionKnown is still
// false, nothing starts here, and AttributionInit launches the SDK later.
void ChangeConsent(const std::shared_ptr<StartContext>& context, bool granted) {
    ProcessState& process = Process();
    process.consentKnown = true;
    auto& agent = IronSource::Agent();
    if (granted) {
        LevelPlayUtils::SetFacebookCcpa();
        agent.setMetaData("do_not_sell", "false");
        agent.setMetaData("Moloco_COPPA", "true");
    } else {
        agent.setMetaData("do_not_sell", "true");
        agent.setMetaData("Moloco_COPPA", "false");
    }
    agent.setConsent(granted);
    // Comes last, so that the SDK already has its consent flags when init is called.
    if (process.attributionKnown && !process.ironSourceInitialized) InitIronSource(context);
}

// Unknown counts as not granted, just like a refusal.
bool MediationGranted(const StartContext& context) {
    return context.consentService->GetConsentStatus(context.configNode->serviceId) == ConsentStatus::Granted;
}

// Runs directly when the identifier was decided earlier, otherwise from the consent event, where
// changes of other types are ignored.
void AfterIdfaConsent(const std::shared_ptr<StartContext>& context, ConsentType consentType) {
    if (context->retired || consentType != ConsentType::AdvertisingIdentifier) return;
    Privacy::IConsentService& consent = *context->consentService;
    const ConsentStatus status = consent.GetConsentStatus(context->configNode->serviceId);
    // An Unknown status is passed on, as a refusal, only once the legal question has been asked.
    // Before that nothing is sent and the consent gate stays shut until a legal handler below
    // opens it.
    if (status != ConsentStatus::Unknown || consent.DidAskForConsent(ConsentType::Legal))
        ChangeConsent(context, status == ConsentStatus::Granted);
    // Also after a decision: one taken while the legal answers were still being applied is corrected
    // by the legal change that follows, as every later legal change is.
    if (context->waitingForLegal) return;
    context->waitingForLegal = true;
    consent.ConsentChanged().Add([context](ConsentType changed) {
        if (context->retired || changed != ConsentType::Legal) return;
        ChangeConsent(context, MediationGranted(*context));
    });
    // A failed ask counts as an answer if the legal question was put. Otherwise the gate could
    // stay shut and the SDK would not start in this run.
    consent.AskForConsentFailed().Add([context](std::string) {
        if (context->retired || !context->consentService->DidAskForConsent(ConsentType::Legal)) return;
        ChangeConsent(context, MediationGranted(*context));
    });
}

// Opens the attribution gate. The user id is set before the possible start; without an attribution
// service the gate opens with no id.
void AttributionInit(const std::shared_ptr<StartContext>& context) {
    if (context->retired) return;
    ProcessState& process = Process();
    if (context->attributionService) IronSource::Agent().setUserId(context->attributionService->UniqueDeviceId());
    process.attributionKnown = true;
    if (process.consentKnown && !process.ironSourceInitialized) InitIronSource(context);
}

} // namespace

// A caller meets one of three cases: the SDK is running and the callback runs at once, a start is
// under way and the callback is queued, or this call does the setup itself.
void LevelPlayUtils::EnsureIronSourceIsInitialized(std::function<void()> onInitialized) {
    ProcessState& process = Process();
    if (process.ironSourceInitialized) {
        if (onInitialized) onInitialized();
        return;
    }
    if (process.initStarted) {
        process.deferredOnInitialized.push_back(std::move(onInitialized));
        return;
    }
    // Set before the setup, so that a call made from within it is queued rather than starting a
    // second setup.
    process.initStarted = true;
    auto& agent = IronSource::Agent();
    agent.validateIntegration();
    auto context = std::make_shared<StartContext>();
    context->configNode = LevelPlayConfigNode::Read();
    context->appKey = context->configNode->appKey;
    context->consentService = CoreSeam::GetService<Privacy::IConsentService>();
    context->onInitialized = std::move(onInitialized);
    process.context = context;

    if (Privacy::IConsentService* consent = context->consentService) {
        const std::vector<Privacy::Consent> consents = consent->GetConsents(ConsentType::AdvertisingIdentifier);
        // Stands for a list without an advertising identifier entry: the status stays Unknown and
        // the code below waits for a change.
        Privacy::Consent idfa(ConsentType::AdvertisingIdentifier, ConsentStatus::Unknown);
        for (const Privacy::Consent& candidate : consents) {
            if (candidate.Type() == ConsentType::AdvertisingIdentifier) {
                idfa = candidate;
                break;
            }
        }
        if (idfa.Status() != ConsentStatus::Unknown) {
            AfterIdfaConsent(context, ConsentType::AdvertisingIdentifier);
        } else {
            consent->ConsentChanged().Add([context](ConsentType type) { AfterIdfaConsent(context, type); });
        }
    } else {
        // Without a consent service there is no one to ask, so the gate opens with consent
        // refused.
        ChangeConsent(context, false);
    }

    const LevelPlayConfigNode& node = *context->configNode;
    if (!node.automaticRewardedLoading) agent.setManualLoadRewardedVideo(true);
    agent.setAdaptersDebug(node.enableMediationLogs);
    if (node.enableTestSuite) agent.setMetaData("is_test_suite", "enable");
    Sdk::Mediation::IronSourceSegment segment;
    segment.segmentName = node.segmentName;
    agent.setSegment(segment);
    agent.shouldTrackNetworkState(node.shouldTrackNetworkState);

    context->attributionService = CoreSeam::GetService<Attribution::IAttributionService>();
    // Left until last because AttributionInit may start the SDK at once, and the segment and
    // settings above should be in place by then. A missing service counts as started.
    if (!context->attributionService || context->attributionService->IsAttributionProviderStarted()) {
        AttributionInit(context);
    } else {
        context->attributionService->AttributionProviderStarted().Add([context] { AttributionInit(context); });
    }
}

void LevelPlayUtils::UnbindImpressionReadyEvent() {
    Sdk::Mediation::IronSourceEvents::onImpressionDataReadyEvent.Remove(ImpressionHandler());
    Process().initStarted = false;
    Process().ironSourceInitialized = false;
}

// An impression without revenue is reported with 0.0 rather than dropped. Without an ads service
// it is dropped.
void LevelPlayUtils::ImpressionDataReadyEvent(const Sdk::Mediation::IronSourceImpressionData& impressionData) {
    const AdImpressionInfo info(std::string(MediationName), impressionData.placement, impressionData.revenue.value_or(0.0),
                                impressionData.adNetwork, impressionData.adUnit, impressionData.instanceName);
    IAdvertisementsService* ads = CoreSeam::GetService<IAdvertisementsService>();
    if (!ads) return;
    // Held in a local, so that the test and the call use the same delegate.
    const auto callback = ads->AdImpression();
    if (callback) callback.Invoke(info);
}

void LevelPlayUtils::SetFacebookCcpa() {
    try {
        // The Java call takes a String array, so an empty one is built through reflection: the
        // String class is looked up by name, then Array.newInstance makes an array of length 0.
        const ::Engine::JavaValue stringClass =
            ::Engine::JavaClass("java.lang.Class").CallStatic("forName", ::Engine::JavaArgsOf("java.lang.String"));
        const ::Engine::JavaValue options =
            ::Engine::JavaClass("java.lang.reflect.Array").CallStatic("newInstance", ::Engine::JavaArgsOf(stringClass, 0));
        ::Engine::JavaClass("com.facebook.ads.AdSettings")
            .CallStatic("setDataProcessingOptions", ::Engine::JavaArgsOf(options, 0, 0));
    } catch (const std::exception& error) {
        // A standard exception, such as one for a missing Java class, ends in the log, so the
        // consent change that called this carries on.
        Log::Error(std::string("[IronSourceProvider] Exception in SetFacebookCcpa ") + error.what());
    }
}

bool LevelPlayUtils::ironSourceInitialized() {
    return Process().ironSourceInitialized;
}

bool LevelPlayUtils::consentKnown() {
    return Process().consentKnown;
}

bool LevelPlayUtils::attributionKnown() {
    return Process().attributionKnown;
}

bool LevelPlayUtils::initStarted() {
    return Process().initStarted;
}

void LevelPlayUtils::ResetProcessState() {
    ProcessState& process = Process();
    if (process.context) {
        // Consent and attribution events may still hold handlers that share this context. The flag
        // silences them, and it must be set before the state below lets the context go.
        process.context->retired = true;
        Sdk::Mediation::IronSourceEvents::onSdkInitializationCompletedEvent.Remove(process.context->afterInit);
    }
    Sdk::Mediation::IronSourceEvents::onImpressionDataReadyEvent.Remove(ImpressionHandler());
    process = ProcessState();
}

} // namespace Vantrel::Advertisements::LevelPlay
