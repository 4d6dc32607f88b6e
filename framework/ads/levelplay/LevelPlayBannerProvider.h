/*
 * Declares the banner's side of the shared LevelPlay flow: the base class calls the protected
 * overrides, and the SDK's banner events arrive at the private handlers. IsReady is constantly
 * true, so the base's Prepare returns early in any state but PreInitialization. By then it has
 * stored the placement and bound the events.
 */
#pragma once

#include "framework/ads/AdResultBase.h"
#include "framework/ads/levelplay/LevelPlayProviderBase.h"

#include <memory>
#include <string>

namespace Vantrel::Advertisements::LevelPlay {

// The bottom banner through the mediation SDK: loaded hidden, displayed on Show.
class LevelPlayBannerProvider final : public LevelPlayProviderBase<IBannerAdResult>,
                                      public IHideableAdProvider,
                                      public IDestroyableAdProvider {
public:
    ~LevelPlayBannerProvider() override;

    // A banner can always be asked for.
    bool IsReady() const override { return true; }
    void Hide() override;
    void Destroy() override;

protected:
    std::shared_ptr<IBannerAdResult> CreateResult(const std::string& placement) const override;
    void PrepareInternal(const std::string& placement) override;
    void ShowInternal(const std::string& placement) override;
    void BindEvents() override;
    // May run with nothing bound: the base's first Prepare calls it ahead of BindEvents.
    void UnbindEvents() override;

    bool bannerLoaded = false;
    bool showAfterLoad = false;
    bool hideRequested = false;

private:
    void OnBannerAdLoadedEvent(const Sdk::Mediation::IronSourceAdInfo& adInfo);
    void OnBannerAdLoadFailedEvent(const Sdk::Mediation::IronSourceError& error);
    void OnBannerAdClickedEvent(const Sdk::Mediation::IronSourceAdInfo& adInfo);
    void OnBannerAdScreenPresentedEvent(const Sdk::Mediation::IronSourceAdInfo& adInfo);
    void OnBannerAdScreenDismissedEvent(const Sdk::Mediation::IronSourceAdInfo& adInfo);
    void OnBannerAdLeftApplicationEvent(const Sdk::Mediation::IronSourceAdInfo& adInfo);
};

} // namespace Vantrel::Advertisements::LevelPlay
