/*
 * Drives interstitials through the mediation SDK and turns its events into AdState changes.
 * PrepareInternal asks for a load, and the state becomes Ready at once or through the ready event.
 * ShowInternal sets WillShow, after which the opened, succeeded, failed, clicked and closed events
 * move the state on. Those events write into the one current result, which the base class replaces
 * at each Show. BindEvents and UnbindEvents must name the same handlers, since the base class
 * unbinds before it binds to avoid doubled ones.
 */
#include "framework/ads/levelplay/LevelPlayInterstitialProvider.h"

#include "engine/core/Reflect.h"
#include "engine/core/StringFormat.h"

namespace Vantrel::Advertisements::LevelPlay {

ENGINE_REFLECT_BASES(LevelPlayInterstitialProvider, "Vantrel.Advertisements.LevelPlay.LevelPlayInterstitialProvider",
                     BASES(IAdUnitProvider<IInterstitialAdResult>, IPlacementCap));

namespace {
using Sdk::Mediation::IronSource;
using Sdk::Mediation::IronSourceAdInfo;
using Sdk::Mediation::IronSourceError;
using Events = Sdk::Mediation::IronSourceInterstitialEvents;
} // namespace

LevelPlayInterstitialProvider::~LevelPlayInterstitialProvider() {
    // The SDK's events are static and outlive the provider, so a handler left bound would be
    // called on a destroyed object. The base class can't do this in its own destructor, where
    // UnbindEvents would no longer reach this class.
    UnbindEvents();
}

bool LevelPlayInterstitialProvider::IsReady() const {
    return IronSource::Agent().isInterstitialReady();
}

bool LevelPlayInterstitialProvider::IsCapped(const std::string& placement) const {
    return IronSource::Agent().isInterstitialPlacementCapped(placement);
}

LevelPlayInterstitialAdResult* LevelPlayInterstitialProvider::ResultAsLevelPlay() const {
    // The provider's currentResult owns the object, so don't keep the pointer: the next Show
    // replaces the result.
    return dynamic_cast<LevelPlayInterstitialAdResult*>(CurrentResult().get());
}

void LevelPlayInterstitialProvider::SetAdInto(const IronSourceAdInfo& adInfo) {
    if (LevelPlayInterstitialAdResult* result = ResultAsLevelPlay())
        result->adInfo = adInfo;
    else
        Log::Info("[" + ClassName() + ":SetAdInto resultAsIronSource==null!");
}

std::shared_ptr<IInterstitialAdResult> LevelPlayInterstitialProvider::CreateResult(const std::string& placement) const {
    return std::make_shared<LevelPlayInterstitialAdResult>(placement);
}

void LevelPlayInterstitialProvider::PrepareInternal(const std::string&) {
    IronSource::Agent().loadInterstitial();
    // An interstitial may be loaded already; otherwise the state stays Preparing until the ready
    // or load failed event.
    if (IsReady()) SetState(AdState::Ready);
}

void LevelPlayInterstitialProvider::ShowInternal(const std::string& placement) {
    // Not being ready is only logged; the show request still goes to the SDK.
    if (!IsReady()) Log::Info("[" + ClassName() + ":ShowInternal] IronSource interstitial is not ready while calling show!");
    // Set before the SDK call, so that an event raised during it moves the state on from WillShow
    // instead of being overwritten.
    SetState(AdState::WillShow);
    IronSource::Agent().showInterstitial(placement);
}

void LevelPlayInterstitialProvider::BindEvents() {
    Events::onAdReadyEvent += {this, &LevelPlayInterstitialProvider::OnInterstitialAdReadyEvent};
    Events::onAdLoadFailedEvent += {this, &LevelPlayInterstitialProvider::OnInterstitialAdLoadFailedEvent};
    Events::onAdOpenedEvent += {this, &LevelPlayInterstitialProvider::OnInterstitialAdOpenedEvent};
    Events::onAdShowSucceededEvent += {this, &LevelPlayInterstitialProvider::OnInterstitialAdShowSucceededEvent};
    Events::onAdShowFailedEvent += {this, &LevelPlayInterstitialProvider::OnInterstitialAdShowFailedEvent};
    Events::onAdClickedEvent += {this, &LevelPlayInterstitialProvider::OnInterstitialAdClickedEvent};
    Events::onAdClosedEvent += {this, &LevelPlayInterstitialProvider::OnInterstitialAdClosedEvent};
}

void LevelPlayInterstitialProvider::UnbindEvents() {
    Events::onAdReadyEvent -= {this, &LevelPlayInterstitialProvider::OnInterstitialAdReadyEvent};
    Events::onAdLoadFailedEvent -= {this, &LevelPlayInterstitialProvider::OnInterstitialAdLoadFailedEvent};
    Events::onAdOpenedEvent -= {this, &LevelPlayInterstitialProvider::OnInterstitialAdOpenedEvent};
    Events::onAdShowSucceededEvent -= {this, &LevelPlayInterstitialProvider::OnInterstitialAdShowSucceededEvent};
    Events::onAdShowFailedEvent -= {this, &LevelPlayInterstitialProvider::OnInterstitialAdShowFailedEvent};
    Events::onAdClickedEvent -= {this, &LevelPlayInterstitialProvider::OnInterstitialAdClickedEvent};
    Events::onAdClosedEvent -= {this, &LevelPlayInterstitialProvider::OnInterstitialAdClosedEvent};
}

void LevelPlayInterstitialProvider::OnInterstitialAdReadyEvent(const IronSourceAdInfo& adInfo) {
    LogIronSource(::Engine::Format(" I got {0}, state is {1}", "OnInterstitialAdReadyEvent", ToString(State())));
    // Without a revenue the value of the previous ad stays.
    if (adInfo.revenue) expectedRevenue = *adInfo.revenue;
    // True picks the interstitial switch of the configuration.
    SetDynamicSegment(adInfo, true);
    SetState(AdState::Ready);
}

void LevelPlayInterstitialProvider::OnInterstitialAdLoadFailedEvent(const IronSourceError& error) {
    LogIronSource(::Engine::Format(" I got {0}, code: {1}", "OnInterstitialAdLoadFailedEvent", error.getCode()) +
                  ::Engine::Format(", description : {0} state is {1}", error.getDescription(), ToString(State())));
    SetState(AdState::PrepareFailed);
}

void LevelPlayInterstitialProvider::OnInterstitialAdOpenedEvent(const IronSourceAdInfo& adInfo) {
    LogIronSource(::Engine::Format(" I got {0}, not triggering the response  adInfo: {1}", "OnInterstitialAdOpenedEvent",
                                       adInfo.ToString()));
    SetAdInto(adInfo);
    // Filled in before SetState, so the result is complete when the state turns to Showing.
    CurrentResult()->SetWasSuccess(true);
    SetState(AdState::Showing);
}

void LevelPlayInterstitialProvider::OnInterstitialAdShowSucceededEvent(const IronSourceAdInfo& adInfo) {
    LogIronSource(::Engine::Format(" I got {0}  adInfo: {1} revenue {2}", "OnInterstitialAdShowSucceededEvent",
                                       adInfo.ToString(), RevenueText(adInfo.revenue)));
    CurrentResult()->SetWasSuccess(true);
    SetAdInto(adInfo);
    // The opened event may have set Showing already; the check avoids setting it twice.
    if (State() != AdState::Showing) SetState(AdState::Showing);
}

void LevelPlayInterstitialProvider::OnInterstitialAdShowFailedEvent(const IronSourceError& error, const IronSourceAdInfo& adInfo) {
    LogIronSource(::Engine::Format(" I got {0}, adIndo {1} code :  ", "OnInterstitialAdShowFailedEvent", adInfo.ToString()) +
                  ::Engine::Format("{0}, description : {1}", error.getCode(), error.getDescription()));
    CurrentResult()->SetWasSuccess(false);
    CurrentResult()->SetErrorDescription(error.getDescription());
    SetAdInto(adInfo);
    SetState(AdState::ShowFailed);
}

void LevelPlayInterstitialProvider::OnInterstitialAdClickedEvent(const IronSourceAdInfo& adInfo) {
    LogIronSource(::Engine::Format(" I got {0}  adInfo: {1}", "OnInterstitialAdClickedEvent", adInfo.ToString()));
    CurrentResult()->SetWasClicked(true);
    // The ad record goes to the log only; the result keeps the one from the earlier events.
    SetState(AdState::Clicked);
}

void LevelPlayInterstitialProvider::OnInterstitialAdClosedEvent(const IronSourceAdInfo& adInfo) {
    LogIronSource(::Engine::Format(" I got {0} adInfo: {1}", "OnInterstitialAdClosedEvent", adInfo.ToString()));
    SetAdInto(adInfo);
    SetState(AdState::Finished);
    // When the SDK already holds the next ad, Finished is followed by Ready, and the next Show
    // goes ahead without a Prepare.
    if (IronSource::Agent().isInterstitialReady()) SetState(AdState::Ready);
}

} // namespace Vantrel::Advertisements::LevelPlay
