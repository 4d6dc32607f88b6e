/*
 * Connects the interstitial unit to the ads service: the constructor attaches two static handlers,
 * so that WillShow raises FullscreenAdShownEvent and Finished raises FullscreenAdHiddenEvent on
 * the service.
 */
#include "framework/ads/InterstitialController.h"

#include "engine/core/Reflect.h"
#include "framework/ads/AdResultBase.h"
#include "framework/ads/AdvertisementsService.h"
#include "framework/ads/events/AdEvents.h"

namespace Vantrel::Advertisements {

ENGINE_REFLECT_BASES(InterstitialController, "Vantrel.Advertisements.InterstitialController",
                     BASES(AdUnitController<IInterstitialAdResult>, IInterstitialController));

InterstitialController::InterstitialController() {
    // The first listeners of both events.
    WillShow().Add(&InterstitialController::OnAdShowing);
    Finished().Add(&InterstitialController::OnAdFinished);
}

void InterstitialController::OnAdShowing() {
    // The service is looked up at each call, not held by the controller; when none is found, the
    // event is dropped without a log entry.
    if (AdvertisementsService* service = CoreSeam::GetService<AdvertisementsService>())
        service->RaiseEvent<Events::FullscreenAdShownEvent>();
}

void InterstitialController::OnAdFinished(std::shared_ptr<IInterstitialAdResult>) {
    if (AdvertisementsService* service = CoreSeam::GetService<AdvertisementsService>())
        service->RaiseEvent<Events::FullscreenAdHiddenEvent>();
}

std::shared_ptr<IInterstitialAdResult> InterstitialController::GetDefaultResult() {
    // A new object on each call, built from the value currentPlacement has at that moment.
    return std::make_shared<InterstitialAdResult>(currentPlacement);
}

} // namespace Vantrel::Advertisements
