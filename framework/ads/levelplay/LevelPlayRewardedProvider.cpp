/*
 * Drives rewarded videos through the mediation SDK, following the base class's Prepare and Show.
 * Whether PrepareInternal requests a load depends on the configuration, since the SDK can also
 * load videos by itself. Both the availability and the ready event end in OnRewardedReadyEvent,
 * which takes over the revenue and the segment. The events of a running show fill the current
 * result, and the closed event ends the cycle with Finished.
 */
#include "framework/ads/levelplay/LevelPlayRewardedProvider.h"

#include "engine/core/Reflect.h"
#include "engine/core/StringFormat.h"

namespace Vantrel::Advertisements::LevelPlay {

ENGINE_REFLECT_BASES(LevelPlayRewardedProvider, "Vantrel.Advertisements.LevelPlay.LevelPlayRewardedProvider",
                     BASES(IAdUnitProvider<IRewardedAdResult>, IPlacementCap));

namespace {
using Sdk::Mediation::IronSource;
using Sdk::Mediation::IronSourceAdInfo;
using Sdk::Mediation::IronSourceError;
using Sdk::Mediation::IronSourcePlacement;
using Events = Sdk::Mediation::IronSourceRewardedVideoEvents;
} // namespace

LevelPlayRewardedProvider::~LevelPlayRewardedProvider() {
    // Leaves no handler with a pointer to this object in the SDK's static events, which live on
    // after it.
    UnbindEvents();
}

bool LevelPlayRewardedProvider::IsReady() const {
    return IronSource::Agent().isRewardedVideoAvailable();
}

bool LevelPlayRewardedProvider::IsCapped(const std::string& placement) const {
    return IronSource::Agent().isRewardedVideoPlacementCapped(placement);
}

LevelPlayRewardedAdResult* LevelPlayRewardedProvider::ResultAsLevelPlay() const {
    // CurrentResult creates a missing result, so null here means a result of another class.
    return dynamic_cast<LevelPlayRewardedAdResult*>(CurrentResult().get());
}

void LevelPlayRewardedProvider::SetAdInto(const IronSourceAdInfo& adInfo) {
    if (LevelPlayRewardedAdResult* result = ResultAsLevelPlay())
        result->adInfo = adInfo;
    else
        Log::Info("[" + ClassName() + ":SetAdInto resultAsIronSource==null!");
}

std::shared_ptr<IRewardedAdResult> LevelPlayRewardedProvider::CreateResult(const std::string& placement) const {
    return std::make_shared<LevelPlayRewardedAdResult>(placement);
}

void LevelPlayRewardedProvider::PrepareInternal(const std::string& placement) {
    // The base has stored it too, but a call that waited for the SDK's start comes later, when
    // another Prepare may have changed it.
    currentPlacement = placement;
    if (IsReady()) {
        SetState(AdState::Ready);
    } else if (!configNode->automaticRewardedLoading) {
        // With automatic loading nothing is requested here, and the state stays Preparing until
        // OnRewardedReadyEvent.
        IronSource::Agent().loadRewardedVideo();
    }
}

void LevelPlayRewardedProvider::ShowInternal(const std::string& placement) {
    if (!IsReady()) Log::Info("[" + ClassName() + ":ShowInternal] IronSource rewarded is not ready while calling show!");
    // Comes before the SDK call, so that events raised inside it find WillShow and can move on
    // from it.
    SetState(AdState::WillShow);
    IronSource::Agent().showRewardedVideo(placement);
}

void LevelPlayRewardedProvider::BindEvents() {
    Events::onAdAvailableEvent += {this, &LevelPlayRewardedProvider::OnRewardedVideoAvailabilityChangedEvent};
    Events::onAdReadyEvent += {this, &LevelPlayRewardedProvider::OnRewardedReadyEvent};
    Events::onAdOpenedEvent += {this, &LevelPlayRewardedProvider::OnRewardedVideoAdOpenedEvent};
    Events::onAdRewardedEvent += {this, &LevelPlayRewardedProvider::OnRewardedVideoAdRewardedEvent};
    Events::onAdShowFailedEvent += {this, &LevelPlayRewardedProvider::OnRewardedVideoAdShowFailedEvent};
    Events::onAdClickedEvent += {this, &LevelPlayRewardedProvider::OnRewardedVideoAdClickedEvent};
    Events::onAdClosedEvent += {this, &LevelPlayRewardedProvider::OnRewardedVideoAdClosedEvent};
}

// Each pair must match one in BindEvents, or the base's unbind and bind after the SDK's start
// would leave that handler bound twice.
void LevelPlayRewardedProvider::UnbindEvents() {
    Events::onAdAvailableEvent -= {this, &LevelPlayRewardedProvider::OnRewardedVideoAvailabilityChangedEvent};
    Events::onAdReadyEvent -= {this, &LevelPlayRewardedProvider::OnRewardedReadyEvent};
    Events::onAdOpenedEvent -= {this, &LevelPlayRewardedProvider::OnRewardedVideoAdOpenedEvent};
    Events::onAdRewardedEvent -= {this, &LevelPlayRewardedProvider::OnRewardedVideoAdRewardedEvent};
    Events::onAdShowFailedEvent -= {this, &LevelPlayRewardedProvider::OnRewardedVideoAdShowFailedEvent};
    Events::onAdClickedEvent -= {this, &LevelPlayRewardedProvider::OnRewardedVideoAdClickedEvent};
    Events::onAdClosedEvent -= {this, &LevelPlayRewardedProvider::OnRewardedVideoAdClosedEvent};
}

void LevelPlayRewardedProvider::OnRewardedVideoAvailabilityChangedEvent(const IronSourceAdInfo& adInfo) {
    LogIronSource(::Engine::Format(" I got {0}, adInfo: {1}", "OnRewardedVideoAvailabilityChangedEvent", adInfo.ToString()));
    // If both events come for one ad, the second finds the state Ready and doesn't set it again.
    OnRewardedReadyEvent(adInfo);
}

void LevelPlayRewardedProvider::OnRewardedReadyEvent(const IronSourceAdInfo& adInfo) {
    LogIronSource(::Engine::Format(" I got {0}, adInfo: {1}", "OnRewardedReadyEvent", adInfo.ToString()));
    if (adInfo.revenue) expectedRevenue = *adInfo.revenue;
    // False picks the rewarded switch of the configuration.
    SetDynamicSegment(adInfo, false);
    // A video that becomes available while another is on screen must not end Showing or Clicked;
    // its revenue and segment are taken over all the same.
    if (State() == AdState::Preparing || State() == AdState::Finished) SetState(AdState::Ready);
}

void LevelPlayRewardedProvider::OnRewardedVideoAdOpenedEvent(const IronSourceAdInfo& adInfo) {
    LogIronSource(::Engine::Format(" I got {0} adInfo: {1}", "OnRewardedVideoAdOpenedEvent", adInfo.ToString()));
    CurrentResult()->SetWasSuccess(true);
    SetAdInto(adInfo);
    SetState(AdState::Showing);
}

void LevelPlayRewardedProvider::OnRewardedVideoAdRewardedEvent(const IronSourcePlacement& placement, const IronSourceAdInfo& adInfo) {
    LogIronSource(" I got OnRewardedVideoAdRewardedEvent, amount = " + std::to_string(placement.getRewardAmount()) +
                  " name = " + placement.getRewardName() + " adInfo = " + adInfo.ToString());
    // The state is left alone, so the reward can come before or after the closed event: the result
    // stays the same until the next Show.
    CurrentResult()->SetWasRewarded(true);
    SetAdInto(adInfo);
}

void LevelPlayRewardedProvider::OnRewardedVideoAdShowFailedEvent(const IronSourceError& error, const IronSourceAdInfo& adInfo) {
    // Serves both the log and the result, so the error text there also holds the code and the ad
    // record: code 5 with "No fill" starts "5 description : No fill".
    const std::string description =
        ::Engine::Format("{0} description : {1} adInfo = {2}", error.getCode(), error.getDescription(), adInfo.ToString());
    LogIronSource(" I got OnRewardedVideoAdShowFailedEvent, code :  " + description);
    CurrentResult()->SetWasSuccess(false);
    SetAdInto(adInfo);
    CurrentResult()->SetErrorDescription(description);
    SetState(AdState::ShowFailed);
}

void LevelPlayRewardedProvider::OnRewardedVideoAdClickedEvent(const IronSourcePlacement& placement, const IronSourceAdInfo& adInfo) {
    LogIronSource("I got OnRewardedVideoAdClickedEvent, name = " + placement.getRewardName() + " adInfo = " + adInfo.ToString());
    CurrentResult()->SetWasClicked(true);
    SetState(AdState::Clicked);
}

void LevelPlayRewardedProvider::OnRewardedVideoAdClosedEvent(const IronSourceAdInfo& adInfo) {
    LogIronSource(::Engine::Format(" I got {0} adInfo revenue: {1}", "OnRewardedVideoAdClosedEvent", RevenueText(adInfo.revenue)));
    SetAdInto(adInfo);
    // No check for a next video here: a Show from Finished runs Prepare, which returns early if
    // the SDK has one, and the show goes on.
    SetState(AdState::Finished);
}

} // namespace Vantrel::Advertisements::LevelPlay
