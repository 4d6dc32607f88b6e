#pragma once

#include "framework/ads/AdResultBase.h"
#include "framework/ads/IAdUnitController.h"

#include <string>
#include <utility>

namespace Vantrel::CrossPromo::AdvertisementsProvider::MoreGames {

// The ads service's kind of the more-games page.
class IMoreGamesAdResult : public virtual Advertisements::IAdResult {};

class MoreGamesResult final : public Advertisements::AdResultBase, public virtual IMoreGamesAdResult {
public:
    explicit MoreGamesResult(std::string placement = {}) : AdResultBase(std::move(placement)) {}
};

// The ads service's unit controller of the more-games kind.
class ICrossPromoMoreGamesController : public virtual Advertisements::IAdUnitController<IMoreGamesAdResult> {};

} // namespace Vantrel::CrossPromo::AdvertisementsProvider::MoreGames
