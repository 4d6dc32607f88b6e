/*
 * Registers two of the ads interfaces for reflection and narrows the controller found for an ad
 * kind to that kind's own interface.
 */
#include "framework/ads/IAdvertisementsService.h"

#include "engine/core/Reflect.h"

namespace Vantrel::Advertisements {

ENGINE_REFLECT_INTERFACE(IAdUnitControllerBase, "Vantrel.Advertisements.IAdUnitControllerBase", BASES(IAdState));
ENGINE_REFLECT_INTERFACE(IAdvertisementsService, "Vantrel.Advertisements.IAdvertisementsService", BASES(ICoreService));

IInterstitialController* AdvertisementsServiceExtensions::GetInterstitialController(IAdvertisementsService& service) {
    // IAdUnitController<T> is a virtual base of the interface wanted here, so static_cast cannot
    // go down to it. dynamic_cast can, and it passes a null lookup through as null.
    return dynamic_cast<IInterstitialController*>(service.GetAdUnitController<IInterstitialAdResult>());
}

IRewardedController* AdvertisementsServiceExtensions::GetRewardedController(IAdvertisementsService& service) {
    return dynamic_cast<IRewardedController*>(service.GetAdUnitController<IRewardedAdResult>());
}

IBannerController* AdvertisementsServiceExtensions::GetBannerController(IAdvertisementsService& service) {
    return dynamic_cast<IBannerController*>(service.GetAdUnitController<IBannerAdResult>());
}

} // namespace Vantrel::Advertisements
