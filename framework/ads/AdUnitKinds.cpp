// The ad-unit kinds of this module, registered with their controller templates and selectors.
#include "framework/ads/AdUnitKindRegistration.h"

namespace Vantrel::Advertisements {

ENGINE_REFLECT_INTERFACE(ISelectorMarker, "Vantrel.Advertisements.ISelectorMarker");
ENGINE_REFLECT_INTERFACE(IDummyProvider, "Vantrel.Advertisements.IDummyProvider");
// Selectors tell a result served by cross-promotion by its provider class implementing this.
ENGINE_REFLECT_INTERFACE(ICrossPromoProvider, "Vantrel.Advertisements.ICrossPromoProvider");

VANTREL_ADS_REGISTER_AD_UNIT_KIND(IInterstitialAdResult, Interstitial);
VANTREL_ADS_REGISTER_AD_UNIT_KIND(IRewardedAdResult, Rewarded);
VANTREL_ADS_REGISTER_AD_UNIT_KIND(IBannerAdResult, Banner);

ENGINE_REFLECT_INTERFACE(IInterstitialController, "Vantrel.Advertisements.IInterstitialController",
                         BASES(IAdUnitController<IInterstitialAdResult>));
ENGINE_REFLECT_INTERFACE(IRewardedController, "Vantrel.Advertisements.IRewardedController",
                         BASES(IAdUnitController<IRewardedAdResult>));
ENGINE_REFLECT_INTERFACE(IBannerController, "Vantrel.Advertisements.IBannerController",
                         BASES(IAdUnitController<IBannerAdResult>));

} // namespace Vantrel::Advertisements
