#pragma once

#include "framework/crosspromo/IAd.h"
#include "framework/crosspromo/WaterfallEntry.h"
#include "framework/kernel/collections/OrderedMap.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantrel::CrossPromo {

class IClickTarget;

// The controller of one ad format: its queues per placement and the ads made from them.
class IAdUnitController {
public:
    virtual ~IAdUnitController() = default;

    virtual bool IsAvailable() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    // Null when no ad is ready for the placement.
    virtual std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) = 0;
    virtual void SetWaterfallsData(const std::vector<WaterfallEntry>& entries) = 0;
    virtual bool IsAdAvailableForPlacement(const std::string& placement) const = 0;
    virtual void AdvanceQueue(const std::string& placement) = 0;
};

// A controller whose ads cover the screen.
class IFullscreenAdController {
public:
    virtual ~IFullscreenAdController() = default;

    virtual bool IsCurrentlyDisplayingFullscreenAd() const = 0;
};

// The controller of the more-games page.
class IMoreGamesController {
public:
    virtual ~IMoreGamesController() = default;

    // The page address and what is known of each promoted app, by app identifier.
    virtual void SetMoreGamesData(const std::string& contentUrl,
                                  const OrderedMap<std::shared_ptr<IAdInfo>>& adInfos) = 0;
    virtual void SetClickTarget(std::shared_ptr<IClickTarget> clickTarget) = 0;
};

} // namespace Vantrel::CrossPromo
