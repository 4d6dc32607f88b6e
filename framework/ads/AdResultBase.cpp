/*
 * Registers the ad result interfaces and classes for reflection and turns results into readable
 * text. The base supplies the general text and the provider's name; the rewarded result replaces
 * the text but reuses the name.
 */
#include "framework/ads/AdResultBase.h"

#include "engine/core/Reflect.h"
#include "engine/core/StringFormat.h"
#include "framework/ads/AdUnitNameAttribute.h"
#include "framework/ads/AdvertisementsTypes.h"

namespace Vantrel::Advertisements {

ENGINE_REFLECT_INTERFACE(IAdResult, "Vantrel.Advertisements.IAdResult");
// The ad unit name sits on the interface of each format, not on the class that implements it.
ENGINE_REFLECT_INTERFACE(IInterstitialAdResult, "Vantrel.Advertisements.IInterstitialAdResult", BASES(IAdResult),
                         ATTR(AdUnitNameAttribute("Interstitial")));
ENGINE_REFLECT_INTERFACE(IRewardedAdResult, "Vantrel.Advertisements.IRewardedAdResult", BASES(IAdResult),
                         ATTR(AdUnitNameAttribute("Rewarded")));
ENGINE_REFLECT_INTERFACE(IBannerAdResult, "Vantrel.Advertisements.IBannerAdResult", BASES(IAdResult),
                         ATTR(AdUnitNameAttribute("Banner")));
ENGINE_REFLECT_BASES(AdResultBase, "Vantrel.Advertisements.AdResultBase", BASES(IAdResult));
ENGINE_REFLECT_BASES(InterstitialAdResult, "Vantrel.Advertisements.InterstitialAdResult",
                     BASES(AdResultBase, IInterstitialAdResult));
ENGINE_REFLECT_BASES(RewardedAdResult, "Vantrel.Advertisements.RewardedAdResult",
                     BASES(AdResultBase, IRewardedAdResult));
ENGINE_REFLECT_BASES(BannerAdResult, "Vantrel.Advertisements.BannerAdResult", BASES(AdResultBase, IBannerAdResult));

// The placeholders are numbered by argument, not by position, so {1} is printed before {0}.
// Without an error the last one is empty and the text ends in two spaces.
std::string AdResultBase::ToString() const {
    const std::string error = ErrorDescription().empty() ? std::string() : "Error: " + ErrorDescription();
    return Engine::Format("Result: WasSuccess: {1} Type: {0} Provider: {2} {3} ", ClassNameOf(*this), WasSuccess(),
                          ProviderName(), error);
}

// A result may have no provider type; the text then says "null" instead of passing a null type to
// SimpleName.
std::string AdResultBase::ProviderName() const {
    return ProviderType() ? SimpleName(ProviderType()) : std::string("null");
}

// Reports WasRewarded where the base text carries the error.
std::string RewardedAdResult::ToString() const {
    return Engine::Format("Result: WasSuccess: {1} WasRewarded: {2} Type: {0} Provider: {3}  ", ClassNameOf(*this),
                          WasSuccess(), WasRewarded(), ProviderName());
}

} // namespace Vantrel::Advertisements
