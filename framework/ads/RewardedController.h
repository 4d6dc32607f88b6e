#pragma once

#include "framework/ads/AdUnitController.h"
#include "framework/ads/IAdUnitController.h"

namespace Vantrel::Advertisements::Rewarded {

// The rewarded-video unit. Its shows tell the ads service when a full-screen ad starts and ends.
class RewardedController final : public AdUnitController<IRewardedAdResult>, public IRewardedController {
public:
    using AdUnitController<IRewardedAdResult>::Prepare;
    using AdUnitController<IRewardedAdResult>::Show;

    RewardedController();

    // The service's full-screen events, raised from the unit's own WillShow and Finished.
    static void OnAdShowing();
    static void OnAdFinished(std::shared_ptr<IRewardedAdResult> result);

protected:
    std::shared_ptr<IRewardedAdResult> GetDefaultResult() override;
};

} // namespace Vantrel::Advertisements::Rewarded
