#pragma once

#include "engine/math/Vector2.h"
#include "framework/crosspromo/AdUnitControllerBase.h"
#include "framework/crosspromo/Banner.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vantrel::CrossPromo {

class CrossPromoService;

// The banner format's controller: its placement queues (campaigns whose content is an MP4 video are
// left out: banners do not play video), the banners made from them, and the banner web view's events,
// routed by ad id to the banner shown under it.
class BannerController final : public AdUnitControllerBase {
public:
    explicit BannerController(CrossPromoService& service);
    ~BannerController() override;

    AdUnit SupportedAdUnit() const override { return AdUnit::Banner; }
    std::string DefaultPlacement() const override;
    ContentRequirements RequiredContent() const override { return {true, true}; }

    void Initialize() override;
    void Deinitialize() override;
    // A banner of the next ready campaign; it joins `banners` once shown.
    std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;
    void SetWaterfallsData(const std::vector<WaterfallEntry>& entries) override;

    // A shown banner, from now until its "unloaded".
    void Register(const std::shared_ptr<Banner>& banner);
    const std::map<std::string, std::shared_ptr<Banner>>& Banners() const { return banners; }

    // The banner listener's callback.
    static void HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data);
    static Engine::Vector2 GetSupportedBannerSize();
    // The initialized controller; null while none is.
    static BannerController* Controller() { return controller; }

    // Whether a remote address's last path segment ends in ".mp4" (exactly so, letter case counting).
    static bool HasMp4Extension(const std::string& url);

private:
    void OnAdClicked(const std::string& bannerId);
    void OnAdHidden(const std::string& bannerId);
    void OnAdOverriden(const std::string& bannerId);
    void OnBannerUnloaded(const std::string& bannerId);
    void OnAdExecuted(const std::string& bannerId, bool success);
    std::shared_ptr<Banner> Find(const std::string& bannerId) const;

    CrossPromoService& _service;
    std::map<std::string, std::shared_ptr<Banner>> banners;

    static inline BannerController* controller = nullptr;
    static inline Engine::Vector2 supportedBannerSize{0, 0};
};

} // namespace Vantrel::CrossPromo
