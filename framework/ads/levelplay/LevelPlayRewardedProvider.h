/*
 * Declares the rewarded provider by joining the shared provider base, typed on IRewardedAdResult,
 * with the per-placement cap query. The SDK's events arrive through private handlers that take SDK
 * types, so users of the class see just the readiness and cap queries and the typed result.
 * CreateResult hands results out under the interface type, and the SDK's ad record travels on the
 * derived result.
 */
#pragma once

#include "framework/ads/AdResultBase.h"
#include "framework/ads/levelplay/LevelPlayProviderBase.h"

#include <memory>
#include <string>

namespace Vantrel::Advertisements::LevelPlay {

// A rewarded result with the SDK's record of the shown ad.
class LevelPlayRewardedAdResult final : public RewardedAdResult {
public:
    using RewardedAdResult::RewardedAdResult;
    // The inherited constructors do not take it, so a new result holds a default record until one
    // is assigned.
    Sdk::Mediation::IronSourceAdInfo adInfo;
};

// Rewarded videos through the mediation SDK. A failed load is not reported: the controller's prepare
// time-out ends the wait.
class LevelPlayRewardedProvider final : public LevelPlayProviderBase<IRewardedAdResult>, public IPlacementCap {
public:
    ~LevelPlayRewardedProvider() override;

    bool IsReady() const override;
    bool IsCapped(const std::string& placement) const override;
    // A raw pointer that passes no ownership: the result belongs to its shared_ptr holders.
    LevelPlayRewardedAdResult* ResultAsLevelPlay() const;
    void SetAdInto(const Sdk::Mediation::IronSourceAdInfo& adInfo);

protected:
    std::shared_ptr<IRewardedAdResult> CreateResult(const std::string& placement) const override;
    void PrepareInternal(const std::string& placement) override;
    void ShowInternal(const std::string& placement) override;
    void BindEvents() override;
    void UnbindEvents() override;

private:
    void OnRewardedVideoAvailabilityChangedEvent(const Sdk::Mediation::IronSourceAdInfo& adInfo);
    void OnRewardedReadyEvent(const Sdk::Mediation::IronSourceAdInfo& adInfo);
    void OnRewardedVideoAdOpenedEvent(const Sdk::Mediation::IronSourceAdInfo& adInfo);
    // Carries the placement beside the ad record, as the click event does.
    void OnRewardedVideoAdRewardedEvent(const Sdk::Mediation::IronSourcePlacement& placement,
                                        const Sdk::Mediation::IronSourceAdInfo& adInfo);
    void OnRewardedVideoAdShowFailedEvent(const Sdk::Mediation::IronSourceError& error, const Sdk::Mediation::IronSourceAdInfo& adInfo);
    void OnRewardedVideoAdClickedEvent(const Sdk::Mediation::IronSourcePlacement& placement,
                                       const Sdk::Mediation::IronSourceAdInfo& adInfo);
    void OnRewardedVideoAdClosedEvent(const Sdk::Mediation::IronSourceAdInfo& adInfo);
};

} // namespace Vantrel::Advertisements::LevelPlay
