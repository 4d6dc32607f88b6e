/*
 * Drives the IronSource banner through its shared agent and turns the SDK's events into ad states.
 * Loading and showing are separate: `bannerLoaded` tells whether a banner can be displayed,
 * `showAfterLoad` queues a show until the load event, and `hideRequested` keeps a banner hidden
 * that loads after a hide. BindEvents must have run for a queued show to go on, since the load
 * event is what resumes it.
 */
#include "framework/ads/levelplay/LevelPlayBannerProvider.h"

#include "engine/core/Reflect.h"
#include "engine/core/StringFormat.h"

namespace Vantrel::Advertisements::LevelPlay {

ENGINE_REFLECT_BASES(LevelPlayBannerProvider, "Vantrel.Advertisements.LevelPlay.LevelPlayBannerProvider",
                     BASES(IAdUnitProvider<IBannerAdResult>, IHideableAdProvider, IDestroyableAdProvider));

namespace {
using Sdk::Mediation::IronSource;
using Sdk::Mediation::IronSourceAdInfo;
using Sdk::Mediation::IronSourceError;
using Events = Sdk::Mediation::IronSourceBannerEvents;
} // namespace

LevelPlayBannerProvider::~LevelPlayBannerProvider() {
    // The SDK's events are static and hold this object's address, so it must leave them before it
    // goes.
    UnbindEvents();
}

void LevelPlayBannerProvider::Hide() {
    Log::Info("[LevelPlay] Hiding banner");
    IronSource::Agent().hideBanner();
    SetState(AdState::Hidden);
    // Remembered for a load still under way: OnBannerAdLoadedEvent then hides the banner instead
    // of showing it.
    hideRequested = true;
}

void LevelPlayBannerProvider::Destroy() {
    if (bannerLoaded) IronSource::Agent().destroyBanner();
    // With the flag cleared, the next show loads a new banner instead of displaying the destroyed
    // one.
    bannerLoaded = false;
    Log::Info("[LevelPlay] Destroying banner");
    SetState(AdState::Hidden);
}

std::shared_ptr<IBannerAdResult> LevelPlayBannerProvider::CreateResult(const std::string& placement) const {
    return std::make_shared<BannerAdResult>(placement);
}

void LevelPlayBannerProvider::PrepareInternal(const std::string& placement) {
    auto& agent = IronSource::Agent();
    agent.loadBanner(Sdk::Mediation::IronSourceBannerSize::BANNER, Sdk::Mediation::IronSourceBannerPosition::BOTTOM, placement);
    // Hidden at once, so the banner waits for ShowInternal. The agent is called directly because
    // Hide would also report Hidden and set `hideRequested`, and a queued show would then be
    // dropped on load.
    agent.hideBanner();
}

void LevelPlayBannerProvider::ShowInternal(const std::string& placement) {
    hideRequested = false;
    if (bannerLoaded) {
        Log::Info("[LevelPlay] Showing banner with bannerLoaded=true");
        CurrentResult()->SetWasSuccess(true);
        SetState(AdState::Showing);
        IronSource::Agent().displayBanner();
        showAfterLoad = false;
        return;
    }
    // A second show must not start another load: when the controller's cycle asks again after
    // 25000 ms, the first request still stands.
    if (showAfterLoad) {
        Log::Info("[LevelPlay] Banner showing queued already, aborting show (waiting for banner to load)");
        return;
    }
    Log::Info("[LevelPlay] Banner showing queued (preparing first)");
    showAfterLoad = true;
    PrepareInternal(placement);
}

void LevelPlayBannerProvider::BindEvents() {
    Events::onAdLoadedEvent += {this, &LevelPlayBannerProvider::OnBannerAdLoadedEvent};
    Events::onAdLoadFailedEvent += {this, &LevelPlayBannerProvider::OnBannerAdLoadFailedEvent};
    Events::onAdClickedEvent += {this, &LevelPlayBannerProvider::OnBannerAdClickedEvent};
    Events::onAdScreenPresentedEvent += {this, &LevelPlayBannerProvider::OnBannerAdScreenPresentedEvent};
    Events::onAdScreenDismissedEvent += {this, &LevelPlayBannerProvider::OnBannerAdScreenDismissedEvent};
    Events::onAdLeftApplicationEvent += {this, &LevelPlayBannerProvider::OnBannerAdLeftApplicationEvent};
}

// Must mirror BindEvents entry by entry; a handler left behind could be called on a destroyed
// object.
void LevelPlayBannerProvider::UnbindEvents() {
    Events::onAdLoadedEvent -= {this, &LevelPlayBannerProvider::OnBannerAdLoadedEvent};
    Events::onAdLoadFailedEvent -= {this, &LevelPlayBannerProvider::OnBannerAdLoadFailedEvent};
    Events::onAdClickedEvent -= {this, &LevelPlayBannerProvider::OnBannerAdClickedEvent};
    Events::onAdScreenPresentedEvent -= {this, &LevelPlayBannerProvider::OnBannerAdScreenPresentedEvent};
    Events::onAdScreenDismissedEvent -= {this, &LevelPlayBannerProvider::OnBannerAdScreenDismissedEvent};
    Events::onAdLeftApplicationEvent -= {this, &LevelPlayBannerProvider::OnBannerAdLeftApplicationEvent};
}

void LevelPlayBannerProvider::OnBannerAdLoadedEvent(const IronSourceAdInfo& adInfo) {
    LogIronSource(::Engine::Format(" I got BannerAdLoadedEvent {0}", adInfo.ToString()));
    // Set before the queued show below, as ShowInternal would otherwise queue and load again.
    bannerLoaded = true;
    if (adInfo.revenue) expectedRevenue = *adInfo.revenue;
    CurrentResult()->SetWasSuccess(true);
    SetState(AdState::Ready);
    if (hideRequested) {
        Hide();
        // Hide sets the flag itself, so it is cleared only after the call.
        hideRequested = false;
    } else if (showAfterLoad) {
        showAfterLoad = false;
        ShowInternal(currentPlacement);
    }
}

void LevelPlayBannerProvider::OnBannerAdLoadFailedEvent(const IronSourceError& error) {
    LogIronSource(" I got BannerAdLoadFailedEvent, code: " + std::to_string(error.getCode()) +
                  ", description : " + error.getDescription());
    // The next show loads again instead of waiting for a banner that never comes.
    showAfterLoad = false;
    bannerLoaded = false;
    // Also reported when a mere preparation failed; BannerController's ForwardState passes
    // ShowFailed on.
    SetState(AdState::ShowFailed);
}

void LevelPlayBannerProvider::OnBannerAdClickedEvent(const IronSourceAdInfo& adInfo) {
    LogIronSource(::Engine::Format(" I got BannerAdClickedEvent  {0}", adInfo.ToString()));
    SetState(AdState::Clicked);
}

// This event and the two after it are only logged and change no state.
void LevelPlayBannerProvider::OnBannerAdScreenPresentedEvent(const IronSourceAdInfo& adInfo) {
    LogIronSource(::Engine::Format(" I got BannerAdScreenPresentedEvent  {0}", adInfo.ToString()));
}

void LevelPlayBannerProvider::OnBannerAdScreenDismissedEvent(const IronSourceAdInfo&) {
    LogIronSource("I got BannerAdScreenDismissedEvent");
}

void LevelPlayBannerProvider::OnBannerAdLeftApplicationEvent(const IronSourceAdInfo&) {
    LogIronSource(" I got BannerAdLeftApplicationEvent");
}

} // namespace Vantrel::Advertisements::LevelPlay
