#pragma once

#include "framework/crosspromo/AdUnitControllerBase.h"

#include <memory>
#include <string>

namespace Vantrel::CrossPromo {

class CrossPromoService;
class IClickTarget;

// The controller of a format whose own controller is not part of this build: it keeps the format's
// queues and fetches their files like any queue-based controller, but builds no ad from them.
class BaseUnitController final : public AdUnitControllerBase {
public:
    BaseUnitController(AdUnit adUnit, CrossPromoService& service);

    AdUnit SupportedAdUnit() const override { return _adUnit; }
    // The format's configured default placement; empty while no configuration is loaded.
    std::string DefaultPlacement() const override;
    ContentRequirements RequiredContent() const override { return RequiredContentOf(_adUnit); }

    // What each format's ads need: banners both files, interstitials and rewarded ads the host page,
    // the embedded square and the icons the content file.
    static ContentRequirements RequiredContentOf(AdUnit adUnit);

private:
    AdUnit _adUnit;
    CrossPromoService& _service;
};

// The more-games controller of a build without the more-games page: it keeps the click target it is
// given and the page data it is sent, and gives no ad.
class BaseMoreGamesController final : public IAdUnitController,
                                      public IMoreGamesController,
                                      public IFullscreenAdController {
public:
    bool IsAvailable() const override { return false; }
    void Initialize() override {}
    void Deinitialize() override {}
    std::shared_ptr<IAd> GetAdForPlacement(const std::string&) override { return nullptr; }
    void SetWaterfallsData(const std::vector<WaterfallEntry>&) override {}
    bool IsAdAvailableForPlacement(const std::string&) const override { return false; }
    void AdvanceQueue(const std::string&) override {}

    void SetMoreGamesData(const std::string& contentUrl,
                          const OrderedMap<std::shared_ptr<IAdInfo>>& adInfos) override;
    void SetClickTarget(std::shared_ptr<IClickTarget> target) override { clickTarget = std::move(target); }
    bool IsCurrentlyDisplayingFullscreenAd() const override { return false; }

    const std::shared_ptr<IClickTarget>& ClickTarget() const { return clickTarget; }

private:
    std::shared_ptr<IClickTarget> clickTarget;
    std::string _contentUrl;
};

} // namespace Vantrel::CrossPromo
