#pragma once

#include "framework/ads/AdUnitController.h"
#include "framework/ads/IAdUnitController.h"

namespace Vantrel::Advertisements {

// The interstitial unit. Its shows tell the ads service when a full-screen ad starts and ends.
class InterstitialController final : public AdUnitController<IInterstitialAdResult>,
                                     public IInterstitialController {
public:
    using AdUnitController<IInterstitialAdResult>::Prepare;
    using AdUnitController<IInterstitialAdResult>::Show;

    InterstitialController();

    // The service's full-screen events, raised from the unit's own WillShow and Finished.
    static void OnAdShowing();
    static void OnAdFinished(std::shared_ptr<IInterstitialAdResult> result);

protected:
    std::shared_ptr<IInterstitialAdResult> GetDefaultResult() override;
};

} // namespace Vantrel::Advertisements
