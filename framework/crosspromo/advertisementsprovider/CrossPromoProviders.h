#pragma once

#include "framework/ads/AdResultBase.h"
#include "framework/crosspromo/advertisementsprovider/CrossPromoProviderBase.h"
#include "framework/crosspromo/advertisementsprovider/MoreGamesResult.h"

#include <memory>
#include <string>

namespace Vantrel::CrossPromo::AdvertisementsProvider {

// The cross-promotion banner. Its show reports Showing at once; a hide asked for before the ad reports
// being shown hides it as soon as it does.
class CrossPromoBannerProvider final : public CrossPromoProviderBase<Advertisements::IBannerAdResult>,
                                       public Advertisements::IHideableAdProvider,
                                       public Advertisements::IDestroyableAdProvider {
public:
    void Show(const std::string& placement) override;
    void Hide() override;
    void Destroy() override;

protected:
    CrossPromo::AdUnit AdUnit() const override { return CrossPromo::AdUnit::Banner; }
    std::shared_ptr<Advertisements::IBannerAdResult> CreateResult(const std::string& placement) const override {
        return std::make_shared<Advertisements::BannerAdResult>(placement);
    }
    void OnAdShownHandler() override;

private:
    bool hideRequested = false;
};

class CrossPromoInterstitialProvider final : public CrossPromoProviderBase<Advertisements::IInterstitialAdResult> {
protected:
    CrossPromo::AdUnit AdUnit() const override { return CrossPromo::AdUnit::Interstitial; }
    std::shared_ptr<Advertisements::IInterstitialAdResult> CreateResult(const std::string& placement) const override {
        return std::make_shared<Advertisements::InterstitialAdResult>(placement);
    }
};

// The cross-promotion rewarded ad: the display's result carries the ad's reward decision.
class CrossPromoRewardedProvider final : public CrossPromoProviderBase<Advertisements::IRewardedAdResult> {
protected:
    CrossPromo::AdUnit AdUnit() const override { return CrossPromo::AdUnit::Rewarded; }
    std::shared_ptr<Advertisements::IRewardedAdResult> CreateResult(const std::string& placement) const override {
        return std::make_shared<Advertisements::RewardedAdResult>(placement);
    }
    void OnHiddenHandler() override;
};

// The more-games page as the ads service's more-games kind.
class CrossPromoMoreGamesProvider final : public CrossPromoProviderBase<MoreGames::IMoreGamesAdResult> {
protected:
    CrossPromo::AdUnit AdUnit() const override { return CrossPromo::AdUnit::MoreGames; }
    std::shared_ptr<MoreGames::IMoreGamesAdResult> CreateResult(const std::string& placement) const override {
        return std::make_shared<MoreGames::MoreGamesResult>(placement);
    }
};

} // namespace Vantrel::CrossPromo::AdvertisementsProvider
