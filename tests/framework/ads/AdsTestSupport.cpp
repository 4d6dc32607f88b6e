/*
 * Holds the lists in which test controllers and event receivers leave their traces, and registers
 * the test controller with reflection for the three ad result types.
 */
#include "AdsTestSupport.h"

#include "engine/core/Reflect.h"
#include "framework/ads/AdvertisementsTypes.h"

namespace Vantrel::Advertisements::Testing {

// Created on first use and kept until the program ends, so entries carry over between tests unless
// cleared.
std::vector<std::string>& ControllerJournal() {
    static std::vector<std::string> journal;
    return journal;
}

// The pointers do not own the events and must not be followed after an event is gone.
std::vector<const Events::IAdEvent*>& ReceivedEvents() {
    static std::vector<const Events::IAdEvent*> events;
    return events;
}

using InterstitialTestController = TestController<IInterstitialAdResult>;
using RewardedTestController = TestController<IRewardedAdResult>;
using BannerTestController = TestController<IBannerAdResult>;
ENGINE_REFLECT_BASES(InterstitialTestController, "Tests.Ads.TestController`1",
                     BASES(AdUnitController<IInterstitialAdResult>), GENERIC_ARGS(IInterstitialAdResult));
ENGINE_REFLECT_BASES(RewardedTestController, "Tests.Ads.TestController`1", BASES(AdUnitController<IRewardedAdResult>),
                     GENERIC_ARGS(IRewardedAdResult));
ENGINE_REFLECT_BASES(BannerTestController, "Tests.Ads.TestController`1", BASES(AdUnitController<IBannerAdResult>),
                     GENERIC_ARGS(IBannerAdResult));

} // namespace Vantrel::Advertisements::Testing
