/*
 * Connects the rewarded unit to the ads service: static handlers attached in the constructor turn
 * its WillShow and Finished into the service's full-screen shown and hidden events.
 */
#include "framework/ads/RewardedController.h"

#include "engine/core/Reflect.h"
#include "framework/ads/AdResultBase.h"
#include "framework/ads/AdvertisementsService.h"
#include "framework/ads/events/AdEvents.h"

namespace Vantrel::Advertisements::Rewarded {

ENGINE_REFLECT_BASES(RewardedController, "Vantrel.Advertisements.Rewarded.RewardedController",
                     BASES(AdUnitController<IRewardedAdResult>, IRewardedController));

RewardedController::RewardedController() {
    // The first listeners of both events.
    WillShow().Add(&RewardedController::OnAdShowing);
    Finished().Add(&RewardedController::OnAdFinished);
}

void RewardedController::OnAdShowing() {
    if (AdvertisementsService* service = CoreSeam::GetService<AdvertisementsService>())
        service->RaiseEvent<Events::FullscreenAdShownEvent>();
}

void RewardedController::OnAdFinished(std::shared_ptr<IRewardedAdResult>) {
    // The result is not looked at, so the hidden event goes out whether or not the reward was
    // earned. As with the shown event, nothing is raised when no service is found.
    if (AdvertisementsService* service = CoreSeam::GetService<AdvertisementsService>())
        service->RaiseEvent<Events::FullscreenAdHiddenEvent>();
}

std::shared_ptr<IRewardedAdResult> RewardedController::GetDefaultResult() {
    // Each call makes a separate result, so setting the reward flag on one does not affect
    // another.
    return std::make_shared<RewardedAdResult>(currentPlacement);
}

} // namespace Vantrel::Advertisements::Rewarded
