/*
 * Declares the interstitial provider and its result class, which carries the SDK's ad record. The
 * base class calls the protected overrides from Prepare and Show, and the private handlers take
 * the SDK's events. Handlers store the ad record through SetAdInto, which relies on CreateResult
 * making this result class.
 */
#pragma once

#include "framework/ads/AdResultBase.h"
#include "framework/ads/levelplay/LevelPlayProviderBase.h"

#include <memory>
#include <string>

namespace Vantrel::Advertisements::LevelPlay {

// An interstitial result with the SDK's record of the shown ad.
class LevelPlayInterstitialAdResult final : public InterstitialAdResult {
public:
    using InterstitialAdResult::InterstitialAdResult;
    // Default until the first event that calls SetAdInto; later ones overwrite it.
    Sdk::Mediation::IronSourceAdInfo adInfo;
};

// Interstitials through the mediation SDK.
class LevelPlayInterstitialProvider final : public LevelPlayProviderBase<IInterstitialAdResult>, public IPlacementCap {
public:
    ~LevelPlayInterstitialProvider() override;

    // Asks the SDK at every call, so it can differ from State().
    bool IsReady() const override;
    bool IsCapped(const std::string& placement) const override;
    // The current result as this provider's result class; null when it is another.
    LevelPlayInterstitialAdResult* ResultAsLevelPlay() const;
    // Logs and stores nothing when the current result is of another class.
    void SetAdInto(const Sdk::Mediation::IronSourceAdInfo& adInfo);

protected:
    // Const because the base's const CurrentResult calls it to create a missing result.
    std::shared_ptr<IInterstitialAdResult> CreateResult(const std::string& placement) const override;
    void PrepareInternal(const std::string& placement) override;
    void ShowInternal(const std::string& placement) override;
    void BindEvents() override;
    void UnbindEvents() override;

private:
    void OnInterstitialAdReadyEvent(const Sdk::Mediation::IronSourceAdInfo& adInfo);
    void OnInterstitialAdLoadFailedEvent(const Sdk::Mediation::IronSourceError& error);
    void OnInterstitialAdOpenedEvent(const Sdk::Mediation::IronSourceAdInfo& adInfo);
    void OnInterstitialAdShowSucceededEvent(const Sdk::Mediation::IronSourceAdInfo& adInfo);
    void OnInterstitialAdShowFailedEvent(const Sdk::Mediation::IronSourceError& error, const Sdk::Mediation::IronSourceAdInfo& adInfo);
    void OnInterstitialAdClickedEvent(const Sdk::Mediation::IronSourceAdInfo& adInfo);
    void OnInterstitialAdClosedEvent(const Sdk::Mediation::IronSourceAdInfo& adInfo);
};

} // namespace Vantrel::Advertisements::LevelPlay
