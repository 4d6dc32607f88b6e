// The selector classes of the build's ad-unit kinds, each registered under its definition name.
#include "engine/core/Reflect.h"
#include "framework/ads/selectors/CrossPromoFirstSelector.h"
#include "framework/ads/selectors/CrossPromoLastSelector.h"
#include "framework/ads/selectors/FirstReadySelector.h"

namespace Vantrel::Advertisements {

// The non-generic base that the three ISelector registrations below name in BASES, so it is what
// selectors of different ad kinds have in common.
ENGINE_REFLECT_INTERFACE(ISelectorMarker, "Vantrel.Advertisements.ISelectorMarker");

using InterstitialSelector = ISelector<IInterstitialAdResult>;
using RewardedSelector = ISelector<IRewardedAdResult>;
using BannerSelector = ISelector<IBannerAdResult>;
// The three kinds share one generic name, whose `1 suffix marks a single type parameter;
// GENERIC_ARGS is what tells them apart.
ENGINE_REFLECT_INTERFACE(InterstitialSelector, "Vantrel.Advertisements.ISelector`1", BASES(ISelectorMarker),
                         GENERIC_ARGS(IInterstitialAdResult));
ENGINE_REFLECT_INTERFACE(RewardedSelector, "Vantrel.Advertisements.ISelector`1", BASES(ISelectorMarker),
                         GENERIC_ARGS(IRewardedAdResult));
ENGINE_REFLECT_INTERFACE(BannerSelector, "Vantrel.Advertisements.ISelector`1", BASES(ISelectorMarker),
                         GENERIC_ARGS(IBannerAdResult));

} // namespace Vantrel::Advertisements

namespace Vantrel::Advertisements::Selectors {

// Kind is the result interface and Alias is pasted into the type names: Banner yields
// FirstReadyBanner, CrossPromoFirstBanner and CrossPromoLastBanner. Aliases must differ between
// uses, since all of them land in this namespace. BASES repeats the class hierarchy by hand, so a
// changed base class has to be changed here too. The last line has no semicolon because the use
// supplies it.
#define VANTREL_REGISTER_SELECTORS(Kind, Alias)                                                                   \
    using FirstReady##Alias = FirstReadySelector<Kind>;                                                          \
    using CrossPromoFirst##Alias = CrossPromoFirstSelector<Kind>;                                                \
    using CrossPromoLast##Alias = CrossPromoLastSelector<Kind>;                                                  \
    ENGINE_REFLECT_BASES(FirstReady##Alias, "Vantrel.Advertisements.Selectors.FirstReadySelector`1",            \
                         BASES(ISelector<Kind>), GENERIC_ARGS(Kind));                                            \
    ENGINE_REFLECT_BASES(CrossPromoFirst##Alias, "Vantrel.Advertisements.Selectors.CrossPromoFirstSelector`1",  \
                         BASES(FirstReadySelector<Kind>), GENERIC_ARGS(Kind));                                   \
    ENGINE_REFLECT_BASES(CrossPromoLast##Alias, "Vantrel.Advertisements.Selectors.CrossPromoLastSelector`1",    \
                         BASES(FirstReadySelector<Kind>), GENERIC_ARGS(Kind))

// A further ad kind needs a line here and its own ISelector registration above, because
// FirstReadySelector names ISelector of that kind as its base.
VANTREL_REGISTER_SELECTORS(IInterstitialAdResult, Interstitial);
VANTREL_REGISTER_SELECTORS(IRewardedAdResult, Rewarded);
VANTREL_REGISTER_SELECTORS(IBannerAdResult, Banner);

#undef VANTREL_REGISTER_SELECTORS

} // namespace Vantrel::Advertisements::Selectors
