/*
 * Supplies what the queue-based base class needs for a format given at construction: the default
 * placement from the service's configuration and the files its ads require.
 */
#include "framework/crosspromo/BaseUnitController.h"

#include "framework/crosspromo/CrossPromoService.h"

namespace Vantrel::CrossPromo {

BaseUnitController::BaseUnitController(AdUnit adUnit, CrossPromoService& service)
    : AdUnitControllerBase(service.QueueServices()), _adUnit(adUnit), _service(service) {}

std::string BaseUnitController::DefaultPlacement() const {
    const AdUnitConfiguration* configuration = _service.GetAdUnitConfiguration(_adUnit);
    return configuration ? configuration->defaultPlacementIdentifier : std::string();
}

// {true, false} means the host page must be present while the content file is not asked for.
// MoreGames, like any value outside the enum, ends at {false, false} and demands neither file.
AdUnitControllerBase::ContentRequirements BaseUnitController::RequiredContentOf(AdUnit adUnit) {
    switch (adUnit) {
    case AdUnit::Banner:
        return {true, true};
    case AdUnit::Interstitial:
    case AdUnit::Rewarded:
        return {true, false};
    case AdUnit::EmbeddedSquare:
    case AdUnit::InteractiveIcon:
        return {false, true};
    case AdUnit::MoreGames:
        break;
    }
    return {false, false};
}

// Each call replaces the address stored before.
void BaseMoreGamesController::SetMoreGamesData(const std::string& contentUrl,
                                               const OrderedMap<std::shared_ptr<IAdInfo>>&) {
    _contentUrl = contentUrl;
}

} // namespace Vantrel::CrossPromo
