/*
 * Registers the more-games kind and the reflection data of the cross-promotion providers, and
 * holds the behaviour that differs from their shared base. A banner show runs through the base's
 * ShowAd and is marked as a success at once, while the base's later event handlers are extended
 * for the banner and the rewarded ad. The more-games controller listens to the service's
 * full-screen events and carries one flag from the shown event to the hidden event.
 */
#include "framework/crosspromo/advertisementsprovider/CrossPromoProviders.h"

#include "engine/core/Reflect.h"
#include "framework/ads/AdUnitKindRegistration.h"
#include "framework/ads/AdUnitNameAttribute.h"
#include "framework/crosspromo/Rewarded.h"
#include "framework/crosspromo/advertisementsprovider/MoreGamesController.h"

namespace Vantrel::Advertisements {

using CrossPromo::AdvertisementsProvider::MoreGames::IMoreGamesAdResult;
VANTREL_ADS_REGISTER_AD_UNIT_KIND(IMoreGamesAdResult, CrossPromoMoreGames);

} // namespace Vantrel::Advertisements

namespace Vantrel::CrossPromo::AdvertisementsProvider {

namespace MoreGames {

ENGINE_REFLECT_INTERFACE(IMoreGamesAdResult, "Vantrel.CrossPromo.AdvertisementsProvider.MoreGames.IMoreGamesAdResult",
                         BASES(Advertisements::IAdResult), ATTR(Advertisements::AdUnitNameAttribute("MoreGames")));
ENGINE_REFLECT_BASES(MoreGamesResult, "Vantrel.CrossPromo.AdvertisementsProvider.MoreGames.MoreGamesResult",
                     BASES(Advertisements::AdResultBase, IMoreGamesAdResult));
ENGINE_REFLECT_INTERFACE(ICrossPromoMoreGamesController,
                         "Vantrel.CrossPromo.AdvertisementsProvider.MoreGames.ICrossPromoMoreGamesController",
                         BASES(Advertisements::IAdUnitController<IMoreGamesAdResult>));
ENGINE_REFLECT_BASES(MoreGamesController, "Vantrel.CrossPromo.AdvertisementsProvider.MoreGames.MoreGamesController",
                     BASES(Advertisements::AdUnitController<IMoreGamesAdResult>, ICrossPromoMoreGamesController));

} // namespace MoreGames

// The reflected bases of the providers are the ads interfaces, not CrossPromoProviderBase, their
// direct C++ base.
ENGINE_REFLECT_BASES(CrossPromoBannerProvider, "Vantrel.CrossPromo.AdvertisementsProvider.CrossPromoBannerProvider",
                     BASES(Advertisements::IAdUnitProvider<Advertisements::IBannerAdResult>,
                           Advertisements::ICrossPromoProvider));
ENGINE_REFLECT_BASES(CrossPromoInterstitialProvider,
                     "Vantrel.CrossPromo.AdvertisementsProvider.CrossPromoInterstitialProvider",
                     BASES(Advertisements::IAdUnitProvider<Advertisements::IInterstitialAdResult>,
                           Advertisements::ICrossPromoProvider));
ENGINE_REFLECT_BASES(CrossPromoRewardedProvider, "Vantrel.CrossPromo.AdvertisementsProvider.CrossPromoRewardedProvider",
                     BASES(Advertisements::IAdUnitProvider<Advertisements::IRewardedAdResult>,
                           Advertisements::ICrossPromoProvider));
ENGINE_REFLECT_BASES(CrossPromoMoreGamesProvider,
                     "Vantrel.CrossPromo.AdvertisementsProvider.CrossPromoMoreGamesProvider",
                     BASES(Advertisements::IAdUnitProvider<MoreGames::IMoreGamesAdResult>,
                           Advertisements::ICrossPromoProvider));

void CrossPromoBannerProvider::Show(const std::string& placement) {
    // A refused show leaves the result, the hide request and the state as they were.
    if (!ShowAd(placement)) return;
    CurrentResult()->SetWasSuccess(true);
    // Drops a request left from an earlier banner. Show, Hide, Show therefore ends with the flag
    // false, and the second banner stays up when it reports being shown.
    hideRequested = false;
    SetState(Advertisements::AdState::Showing);
}

void CrossPromoBannerProvider::OnAdShownHandler() {
    CrossPromoProviderBase::OnAdShownHandler();
    // Runs after the base has handled the event. With Show, then Hide, then this report, the flag
    // is true and the ad is hidden a second time, now that it is up.
    if (hideRequested) Hide();
}

void CrossPromoBannerProvider::Hide() {
    Log::InfoFormat("[{0}] Hiding banner (current ad exists? {1})", ClassName(), currentAd != nullptr);
    if (currentAd) currentAd->Hide();
    // Set even when there is no current ad, and kept until the next successful Show clears it.
    hideRequested = true;
}

void CrossPromoBannerProvider::Destroy() {
    Log::InfoFormat("[{0}] Destroying banner (current ad exists? {1})", ClassName(), currentAd != nullptr);
    if (currentAd) currentAd->Destroy();
}

void CrossPromoRewardedProvider::OnHiddenHandler() {
    // The reward is written before the base handler runs, so the result already carries it when
    // the base deals with the end of the ad. With no current ad the cast gives null and the result
    // is left alone.
    if (const auto* rewarded = dynamic_cast<const CrossPromo::Rewarded*>(currentAd.get()))
        CurrentResult()->SetWasRewarded(rewarded->GrantReward());
    CrossPromoProviderBase::OnHiddenHandler();
}

namespace MoreGames {

std::shared_ptr<IMoreGamesAdResult> MoreGamesController::GetDefaultResult() {
    return std::make_shared<MoreGamesResult>(currentPlacement);
}

void MoreGamesController::OnAdEvent(const Advertisements::Events::FullscreenAdShownEvent&) {
    // Each shown event overwrites the flag, so it tells whether the page was up when the latest
    // full-screen ad appeared.
    wasShown = State() == Advertisements::AdState::Showing;
    if (!wasShown) return;
    // The cast gives null for a provider that cannot be hidden; the flag stays true all the same,
    // so the hidden event still shows the page.
    if (auto* hideable = dynamic_cast<Advertisements::IHideableAdProvider*>(CurrentProvider().get())) hideable->Hide();
}

void MoreGamesController::OnAdEvent(const Advertisements::Events::FullscreenAdHiddenEvent&) {
    if (wasShown) Show(currentPlacement);
}

ICrossPromoMoreGamesController*
MoreGamesAdvertisementServiceExtensions::GetCrossPromoMoreGamesController(Advertisements::IAdvertisementsService& service) {
    // A static_cast cannot go down from a virtual base, so the cast has to be dynamic. It also
    // turns a null controller into null.
    return dynamic_cast<ICrossPromoMoreGamesController*>(service.GetAdUnitController<IMoreGamesAdResult>());
}

} // namespace MoreGames

} // namespace Vantrel::CrossPromo::AdvertisementsProvider
