#pragma once
// The SDK's static event hubs. Every ad event and the start's completion are raised on the main
// thread by the SDK's dispatcher, in its per-frame update; the impression event is raised on the
// SDK's own callback thread.
#include "engine/core/Event.h"
#include "sdk/mediation/IronSourceTypes.h"

namespace Sdk::Mediation {

struct IronSourceEvents {
    static inline Engine::Event<> onSdkInitializationCompletedEvent;
    static inline Engine::Event<const IronSourceImpressionData&> onImpressionDataReadyEvent;
};

struct IronSourceInterstitialEvents {
    static inline Engine::Event<const IronSourceAdInfo&> onAdReadyEvent;
    static inline Engine::Event<const IronSourceError&> onAdLoadFailedEvent;
    static inline Engine::Event<const IronSourceAdInfo&> onAdOpenedEvent;
    static inline Engine::Event<const IronSourceAdInfo&> onAdShowSucceededEvent;
    static inline Engine::Event<const IronSourceError&, const IronSourceAdInfo&> onAdShowFailedEvent;
    static inline Engine::Event<const IronSourceAdInfo&> onAdClickedEvent;
    static inline Engine::Event<const IronSourceAdInfo&> onAdClosedEvent;
};

struct IronSourceRewardedVideoEvents {
    // Automatic loading: an ad became available, or none is any more.
    static inline Engine::Event<const IronSourceAdInfo&> onAdAvailableEvent;
    static inline Engine::Event<> onAdUnavailableEvent;
    // Manual loading: the requested ad is loaded, or could not be.
    static inline Engine::Event<const IronSourceAdInfo&> onAdReadyEvent;
    static inline Engine::Event<const IronSourceError&> onAdLoadFailedEvent;
    static inline Engine::Event<const IronSourceAdInfo&> onAdOpenedEvent;
    static inline Engine::Event<const IronSourceAdInfo&> onAdClosedEvent;
    static inline Engine::Event<const IronSourcePlacement&, const IronSourceAdInfo&> onAdRewardedEvent;
    static inline Engine::Event<const IronSourceError&, const IronSourceAdInfo&> onAdShowFailedEvent;
    static inline Engine::Event<const IronSourcePlacement&, const IronSourceAdInfo&> onAdClickedEvent;
};

struct IronSourceBannerEvents {
    static inline Engine::Event<const IronSourceAdInfo&> onAdLoadedEvent;
    static inline Engine::Event<const IronSourceError&> onAdLoadFailedEvent;
    static inline Engine::Event<const IronSourceAdInfo&> onAdClickedEvent;
    static inline Engine::Event<const IronSourceAdInfo&> onAdScreenPresentedEvent;
    static inline Engine::Event<const IronSourceAdInfo&> onAdScreenDismissedEvent;
    static inline Engine::Event<const IronSourceAdInfo&> onAdLeftApplicationEvent;
};

} // namespace Sdk::Mediation
