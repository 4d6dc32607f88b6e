// The more-games kind's sub-page of the ads tester page.
#include "framework/ads/testergui/TesterGUIAdUnitTester.h"
#include "framework/crosspromo/advertisementsprovider/MoreGamesResult.h"

namespace Vantrel::Advertisements {

VANTREL_ADS_REGISTER_AD_UNIT_TESTER(CrossPromo::AdvertisementsProvider::MoreGames::IMoreGamesAdResult, MoreGames);

} // namespace Vantrel::Advertisements
