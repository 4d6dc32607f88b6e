#pragma once

#include "framework/ads/AdUnitController.h"
#include "framework/ads/IAdvertisementsService.h"
#include "framework/ads/events/AdEvents.h"
#include "framework/crosspromo/advertisementsprovider/MoreGamesResult.h"

#include <memory>

namespace Vantrel::CrossPromo::AdvertisementsProvider::MoreGames {

// The ads service's more-games unit. While the page shows, another full-screen ad of the service hides
// the page's provider (when it can be hidden), and the page is shown again at its placement when that
// ad has ended.
class MoreGamesController final : public Advertisements::AdUnitController<IMoreGamesAdResult>,
                                  public ICrossPromoMoreGamesController,
                                  public Advertisements::Events::IAdEventHandler<Advertisements::Events::FullscreenAdShownEvent>,
                                  public Advertisements::Events::IAdEventHandler<Advertisements::Events::FullscreenAdHiddenEvent> {
public:
    using Advertisements::AdUnitController<IMoreGamesAdResult>::Prepare;
    using Advertisements::AdUnitController<IMoreGamesAdResult>::Show;

    void OnAdEvent(const Advertisements::Events::FullscreenAdShownEvent& adEvent) override;
    void OnAdEvent(const Advertisements::Events::FullscreenAdHiddenEvent& adEvent) override;

    bool WasShown() const { return wasShown; }

protected:
    std::shared_ptr<IMoreGamesAdResult> GetDefaultResult() override;

private:
    bool wasShown = false;
};

struct MoreGamesAdvertisementServiceExtensions {
    // The service's more-games unit when it is this module's controller; null otherwise.
    static ICrossPromoMoreGamesController* GetCrossPromoMoreGamesController(Advertisements::IAdvertisementsService& service);
};

} // namespace Vantrel::CrossPromo::AdvertisementsProvider::MoreGames
