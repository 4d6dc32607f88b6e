// The controller templates of the build's ad-unit kinds, registered so that the ads service finds the
// classes derived from them.
#include "framework/ads/AdUnitController.h"

#include "engine/core/Reflect.h"

namespace Vantrel::Advertisements {

// Registers one kind's chain from interface to base to controller, each link naming the one before
// it in BASES. The three kinds share the same registered names, so GENERIC_ARGS is what tells them
// apart. Alias is pasted into the using names to keep them distinct, as every expansion lands in
// this namespace. The last registration has no semicolon because the call supplies it.
#define VANTREL_REGISTER_CONTROLLERS(Kind, Alias)                                                                 \
    using IController##Alias = IAdUnitController<Kind>;                                                          \
    using ControllerBase##Alias = AdUnitControllerBase<Kind>;                                                    \
    using Controller##Alias = AdUnitController<Kind>;                                                            \
    ENGINE_REFLECT_INTERFACE(IController##Alias, "Vantrel.Advertisements.IAdUnitController`1",                   \
                             BASES(IAdUnitControllerBase), GENERIC_ARGS(Kind));                                  \
    ENGINE_REFLECT_BASES(ControllerBase##Alias, "Vantrel.Advertisements.AdUnitControllerBase`1",                 \
                         BASES(IAdUnitController<Kind>), GENERIC_ARGS(Kind));                                    \
    ENGINE_REFLECT_BASES(Controller##Alias, "Vantrel.Advertisements.AdUnitController`1",                         \
                         BASES(AdUnitControllerBase<Kind>), GENERIC_ARGS(Kind))

// Here ControllerInterstitial becomes AdUnitController<IInterstitialAdResult>, with
// ControllerBaseInterstitial registered as its base.
VANTREL_REGISTER_CONTROLLERS(IInterstitialAdResult, Interstitial);
VANTREL_REGISTER_CONTROLLERS(IRewardedAdResult, Rewarded);
VANTREL_REGISTER_CONTROLLERS(IBannerAdResult, Banner);

#undef VANTREL_REGISTER_CONTROLLERS

// The named interfaces extend the kind's interface, beside the controller templates rather than
// below them: deriving from AdUnitController<IInterstitialAdResult> alone does not make a class an
// IInterstitialController.
ENGINE_REFLECT_INTERFACE(IInterstitialController, "Vantrel.Advertisements.IInterstitialController",
                         BASES(IAdUnitController<IInterstitialAdResult>));
ENGINE_REFLECT_INTERFACE(IRewardedController, "Vantrel.Advertisements.IRewardedController",
                         BASES(IAdUnitController<IRewardedAdResult>));
ENGINE_REFLECT_INTERFACE(IBannerController, "Vantrel.Advertisements.IBannerController",
                         BASES(IAdUnitController<IBannerAdResult>));

} // namespace Vantrel::Advertisements
