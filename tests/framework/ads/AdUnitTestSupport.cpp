/*
 * Registers the two scripted provider families with reflection, once for each of the three ad
 * result types, so that controllers can find them by discovery. It also builds the configuration
 * text that the controller tests hand to Configure.
 */
#include "AdUnitTestSupport.h"

#include "engine/core/Reflect.h"

namespace Vantrel::Advertisements::Testing {

using InterstitialDiscoveredProvider = DiscoveredProvider<IInterstitialAdResult>;
using RewardedDiscoveredProvider = DiscoveredProvider<IRewardedAdResult>;
using BannerDiscoveredProvider = DiscoveredProvider<IBannerAdResult>;
using InterstitialSecondProvider = SecondDiscoveredProvider<IInterstitialAdResult>;
using RewardedSecondProvider = SecondDiscoveredProvider<IRewardedAdResult>;
using BannerSecondProvider = SecondDiscoveredProvider<IBannerAdResult>;
// The three closed types of a family share one reflected name and differ in their generic
// argument. Log and error texts show the short form of this name, so renaming it breaks the
// expected strings in the tests.
ENGINE_REFLECT_BASES(InterstitialDiscoveredProvider, "Tests.Ads.DiscoveredProvider`1",
                     BASES(IAdUnitProvider<IInterstitialAdResult>, IDummyProvider),
                     GENERIC_ARGS(IInterstitialAdResult));
ENGINE_REFLECT_BASES(RewardedDiscoveredProvider, "Tests.Ads.DiscoveredProvider`1",
                     BASES(IAdUnitProvider<IRewardedAdResult>, IDummyProvider),
                     GENERIC_ARGS(IRewardedAdResult));
ENGINE_REFLECT_BASES(BannerDiscoveredProvider, "Tests.Ads.DiscoveredProvider`1",
                     BASES(IAdUnitProvider<IBannerAdResult>, IDummyProvider), GENERIC_ARGS(IBannerAdResult));
// The second family names only the first as its base and gets the provider and dummy interfaces
// through it.
ENGINE_REFLECT_BASES(InterstitialSecondProvider, "Tests.Ads.SecondDiscoveredProvider`1",
                     BASES(DiscoveredProvider<IInterstitialAdResult>), GENERIC_ARGS(IInterstitialAdResult));
ENGINE_REFLECT_BASES(RewardedSecondProvider, "Tests.Ads.SecondDiscoveredProvider`1",
                     BASES(DiscoveredProvider<IRewardedAdResult>), GENERIC_ARGS(IRewardedAdResult));
ENGINE_REFLECT_BASES(BannerSecondProvider, "Tests.Ads.SecondDiscoveredProvider`1",
                     BASES(DiscoveredProvider<IBannerAdResult>), GENERIC_ARGS(IBannerAdResult));

std::string ControllerTestSection(bool autoPrepare, bool useDummyProviders, bool destroyBannersOnFocusLost) {
    constexpr const char* FirstReady = "Vantrel.Advertisements.Selectors.FirstReadySelector`1";
    std::string section = UnitList({UnitEntry("IInterstitialAdResult", FirstReady, autoPrepare),
                                    UnitEntry("IRewardedAdResult", FirstReady, autoPrepare),
                                    UnitEntry("IBannerAdResult", FirstReady, autoPrepare)});
    // Drops the closing brace so that more keys can follow the unit list: text ending in "]}"
    // becomes "]", then takes the three settings and a new "}". The refresh time of 50 ms is short
    // enough for the fixture's one second of teardown frames to outlast it.
    section.pop_back();
    return section + ", \"useDummyProvidersOnDevice\": " + (useDummyProviders ? "true" : "false") +
           ", \"destroyBannersOnFocusLost\": " + (destroyBannersOnFocusLost ? "true" : "false") +
           ", \"bannerRefreshTimeMs\": 50}";
}

} // namespace Vantrel::Advertisements::Testing
