#pragma once

#include "engine/core/Routine.h"
#include "framework/crosspromo/FullscreenWebViewAd.h"

namespace Vantrel::CrossPromo {

// A cross-promotion interstitial in the Java interstitial web view
// ("com.orvik.crosspromotion.WebViewInterstitial"), closed by the user there.
class Interstitial final : public FullscreenWebViewAd {
public:
    static constexpr const char* JavaClassName = "com.orvik.crosspromotion.WebViewInterstitial";

    Interstitial(std::string identifier, std::string localHostAssetUrl, std::optional<std::string> localContentAssetUrl,
                 CrossPromo::DisplayedAdInfo info);

    // Ends the ad one frame later (Hidden, then destroyed); the web view is not asked to close.
    void Hide() override;

protected:
    void JoinRegistry() override;

private:
    static Engine::Routine HideAfterFrame(std::shared_ptr<Interstitial> self);
};

// The interstitial format's controller.
class InterstitialController final : public FullscreenWebViewController {
public:
    explicit InterstitialController(CrossPromoService& service);
    ~InterstitialController() override;

    void Initialize() override;
    void Deinitialize() override;

    // The interstitial listener's callback.
    static void HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data);
    static InterstitialController* Controller() { return controller; }

protected:
    std::shared_ptr<FullscreenWebViewAd> MakeAd(std::string identifier, std::string host,
                                                std::optional<std::string> content,
                                                CrossPromo::DisplayedAdInfo info) override;
    void EndAd(FullscreenWebViewAd& ad, bool grantReward) override;

private:
    static inline InterstitialController* controller = nullptr;
};

} // namespace Vantrel::CrossPromo
