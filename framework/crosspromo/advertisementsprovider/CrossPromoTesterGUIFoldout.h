#pragma once

#include "engine/core/Event.h"
#include "framework/crosspromo/AdUnit.h"
#include "framework/crosspromo/IAd.h"
#include "framework/tester/ITesterGUIFoldout.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantrel::CrossPromo {
class Banner;
}

namespace Vantrel::CrossPromo::AdvertisementsProvider {

// The tester overlay's "Cross-Promotion" page: shows the cross-promotion service's rewarded,
// interstitial, banner and more-games ads at a chosen placement, hides the banner and asks whether an
// ad is available; each ad event adds a line to the page and to the log. A press listens to an ad once,
// until the ad ends or the page is built again.
class CrossPromoTesterGUIFoldout final : public TesterGUI::ITesterGUIFoldout {
public:
    static constexpr const char* Tag = "[CrossPromoTesterGUI]";

    ~CrossPromoTesterGUIFoldout() override;

    std::string Name() const override { return "Cross-Promotion"; }
    void FillContent(TesterGUI::IElementFactory& factory) override;

    const std::string& Placement() const { return placement; }

private:
    struct Listening {
        std::shared_ptr<IAd> ad;
        Engine::Event<>::Handler shown, showFailed, hidden, clicked;
    };

    void LogInfo(const std::string& message);
    void ShowAd(AdUnit unit);
    void ShowBanner();
    void HideBanner();
    void IsAvailable(AdUnit unit);
    void Listen(const std::shared_ptr<IAd>& ad, const std::string& unitName);
    void StopListening(const std::shared_ptr<IAd>& ad);
    void StopListeningToAll();

    std::string placement = "default";
    std::shared_ptr<Banner> banner;
    TesterGUI::IElementFactory* _factory = nullptr;
    std::vector<Listening> _listening;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

} // namespace Vantrel::CrossPromo::AdvertisementsProvider
