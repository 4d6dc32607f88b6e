#pragma once

#include "engine/core/Routine.h"
#include "framework/crosspromo/FullscreenWebViewAd.h"

namespace Vantrel::CrossPromo {

// A cross-promotion rewarded ad in the Java rewarded web view ("com.orvik.crosspromotion.WebViewRewarded"):
// the reward is earned only when the view closes the ad saying so.
class Rewarded final : public FullscreenWebViewAd {
public:
    static constexpr const char* JavaClassName = "com.orvik.crosspromotion.WebViewRewarded";

    Rewarded(std::string identifier, std::string localHostAssetUrl, std::optional<std::string> localContentAssetUrl,
             CrossPromo::DisplayedAdInfo info);

    // Raised as the ad ends, with the reward decision (GrantReward is set by then).
    Engine::Event<bool>& HiddenWithResult() { return _hiddenWithResult; }
    bool GrantReward() const { return grantReward; }

    // Ends the ad unrewarded one frame later; the web view is not asked to close.
    void Hide() override { HideWithResult(false); }
    // One frame later: destroyed, GrantReward set, HiddenWithResult, then Hidden.
    void HideWithResult(bool grant);

protected:
    void JoinRegistry() override;

private:
    static Engine::Routine HideAfterFrame(std::shared_ptr<Rewarded> self, bool grant);

    bool grantReward = false;
    Engine::Event<bool> _hiddenWithResult;
};

// The rewarded format's controller.
class RewardedController final : public FullscreenWebViewController {
public:
    explicit RewardedController(CrossPromoService& service);
    ~RewardedController() override;

    void Initialize() override;
    void Deinitialize() override;

    // The rewarded listener's callback.
    static void HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data);
    static RewardedController* Controller() { return controller; }

protected:
    std::shared_ptr<FullscreenWebViewAd> MakeAd(std::string identifier, std::string host,
                                                std::optional<std::string> content,
                                                CrossPromo::DisplayedAdInfo info) override;
    void EndAd(FullscreenWebViewAd& ad, bool grantReward) override;
    bool IsHiddenEvent(const std::string& eventId) const override {
        return eventId == "OnAdHidden" || eventId == "hidden";
    }
    bool LogsLookup() const override { return true; }

private:
    static inline RewardedController* controller = nullptr;
};

} // namespace Vantrel::CrossPromo
